#pragma once

// "库存查询": the filtered stock list, the shortage and overstock rows of
// every tenant, and the purchase and sales history of the current row's
// part. It changes no data.

#include "stock/StockPopups.h"
#include "stock/StockListWindow.h"
#include "stock/StockQueries.h"

#include <QAction>
#include <QToolButton>

namespace axle::stock {

class TForm_kcgl_kccx : public StockListWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_kccx(QWidget* parent = nullptr);

    QToolButton* BtnQhjy;  // "缺货积压"
    QAction* N_qh;         // "- 配件缺货"
    QAction* N_jy;         // "- 配件积压"
    QToolButton* BtnLscx;  // "历史查询"
    QAction* N_rkls;       // "- 入库历史"
    QAction* N_xsls;       // "- 销售历史"
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;

    void FormShow();
    void N_qhClick();
    void N_jyClick();
    void N_rklsClick();
    void N_xslsClick();
    void BtnXlsClick();
    void BtnPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLimitRows(StockLimit limit);
    // The current row's part, its store only when the marker column is "0".
    std::optional<HistoryPresets> historyPresets(const QString& storeMarker) const;
};

}  // namespace axle::stock
