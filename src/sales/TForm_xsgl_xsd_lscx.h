#pragma once

// The sales history of a part "出库历史": every sales-family line, current
// and archived, of any kind and state, matching the opener's part fields,
// customer and store and an optional date range, oldest first. The opener
// sets the History fields, presses Btn_cx, then shows the window. Space in
// the grid shows or hides the cost columns.

#include "common/CostColumnToggle.h"
#include "stock/StockPopups.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace axle::sales {

class TForm_xsgl_xsd_lscx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_lscx(QWidget* parent = nullptr);

    // Set by the opener; an empty one adds no condition.
    QString HistoryCustomer;
    QString HistoryPartCode;
    QString HistoryPartName;
    QString HistoryModel;
    QString HistoryOrigin;
    QString HistoryStore;

    QCheckBox* rq1_bs;  // "业务日期:" ticked
    QDateEdit* rq1;
    QCheckBox* rq2_bs;  // "日期至:" ticked
    QDateEdit* rq2;
    QLineEdit* khmc;    // "客户名称:"; shows the opener's customer
    QPushButton* Btn_cx;
    DataGrid* GridEh_pjmx;
    CostColumnToggle* costColumns;

    void FormShow();
    void Btn_cxClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Opens the pop-up on the presets (gysmc standing for the customer), queried, modally.
void showSalesHistory(const stock::HistoryPresets& presets);

}  // namespace axle::sales
