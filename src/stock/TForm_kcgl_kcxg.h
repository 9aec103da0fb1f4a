#pragma once

// "库存修改": the filtered stock list in which a row is edited in one of six
// modes, deleted, moved in part into another store, written off in part,
// and every listed row repriced; the list is exported and printed. It opens
// empty; the query button fills it.

#include "stock/StockCorrections.h"
#include "stock/StockListWindow.h"

#include <QAction>
#include <QToolButton>

namespace axle::stock {

class TForm_kcgl_kcxg : public StockListWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg(QWidget* parent = nullptr);

    QToolButton* BtnEdit;  // "修改", a drop-down of the six modes
    QAction* N_all;        // "- 修改全部"
    QAction* N_sl;         // "- 修改数量"
    QAction* N_jg;         // "- 修改价格"
    QAction* N_cx;         // "- 修改车型"
    QAction* N_cd;         // "- 修改产地"
    QAction* N_hw;         // "- 修改货位"
    QToolButton* BtnDelete;
    QToolButton* BtnTc;     // "配件调仓"
    QToolButton* BtnBs;     // "配件报损"
    QToolButton* BtnTj;     // "整批调价"
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;

    // Reopens the list with the same statement, back on the same row number
    // (the last row when the list got shorter).
    void pjzl_fresh();

    void FormShow();
    void EditClick(StockEditMode mode);
    void DBGridDblClick();
    void BtnDeleteClick();
    void BtnTcClick();
    void BtnBsClick();
    void BtnTjClick();
    void BtnXlsClick();
    void BtnPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The current stock row as stored, or nothing (no row, or gone).
    std::optional<Row> currentStockRow();
    QList<qint64> listedRowIds();
};

}  // namespace axle::stock
