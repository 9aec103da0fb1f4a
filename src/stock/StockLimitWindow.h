#pragma once

// The shortage and overstock windows are twins: the tenant's stock rows below
// their lower or above their upper limit, read at each show, exported and
// printed. The classes the system names (TForm_kcgl_pjqh, TForm_kcgl_pjjy)
// are thin classes over this one.

#include "common/CostColumnToggle.h"
#include "stock/StockQueries.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QToolButton>

namespace axle::stock {

class StockLimitWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    DataGrid* DBGrid;
    CostColumnToggle* CostColumns;

    StockLimit limit() const { return limit_; }

    void FormShow();
    void BtnXlsClick();
    void BtnPrintClick();

protected:
    StockLimitWindow(StockLimit limit, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    StockLimit limit_;
};

}  // namespace axle::stock
