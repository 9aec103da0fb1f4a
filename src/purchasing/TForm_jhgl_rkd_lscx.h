#pragma once

// The purchase history of a part "入库历史": the purchase lines, current and
// archived, matching the presets, an optional supplier and date range. The
// opener sets PurchaseHistoryPresets, presses Btn_cx, then shows the window.

#include "stock/StockPopups.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle::purchasing {

class TForm_jhgl_rkd_lscx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_lscx(QWidget* parent = nullptr);

    stock::HistoryPresets PurchaseHistoryPresets;

    QCheckBox* CheckBox_ywrq1;  // "业务日期:" ticked
    QDateEdit* ywrq1;
    QCheckBox* CheckBox_ywrq2;  // "日期至:" ticked
    QDateEdit* ywrq2;
    QLineEdit* gysmc;           // "供应商名称:"
    QPushButton* Btn_cx;        // "查询[F1]"
    DataGrid* GridEh_lscx;

    void FormShow();
    void Btn_cxClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the pop-up on the presets, queried, modally.
void showPurchaseHistory(const stock::HistoryPresets& presets);

}  // namespace axle::purchasing
