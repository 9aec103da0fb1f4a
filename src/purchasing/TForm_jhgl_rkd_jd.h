#pragma once

// The receipt's take-over dialog "旧单转入": reopens a parked or
// awaiting-audit receipt in the receipt window, or carries an ordered order
// inquiry's lines into the receipt being written, wholly or partly. It works
// on the receipt window it is opened from.

#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace axle::purchasing {

class ExcelImportPage;
class TForm_jhgl_rkd;
struct TakeOverFilter;

class TForm_jhgl_rkd_jd : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_jd(TForm_jhgl_rkd& receipt, QWidget* parent = nullptr);

    QTabWidget* PageControl;

    // ---- "暂存转入"
    QLineEdit* gysmc;
    QLineEdit* ywdh;
    QCheckBox* rq1_check;
    QDateEdit* rq1;
    QCheckBox* rq2_check;
    QDateEdit* rq2;
    QRadioButton* R_zc;   // "暂存"
    QRadioButton* R_wsh;  // "未审核"
    QPushButton* Btn_save;
    DataGrid* GridEh_zc;

    // ---- "订单转入"
    QLineEdit* gysmc_dd;
    QLineEdit* ywdh_dd;
    QCheckBox* rq1_dd_check;
    QDateEdit* rq1_dd;
    QCheckBox* rq2_dd_check;
    QDateEdit* rq2_dd;
    QPushButton* Btn_ddzr;
    DataGrid* GridEh_dd;
    QPushButton* Btn_6;      // "整单转入"
    QPushButton* RzBitBtn1;  // "部分转入"
    QPushButton* RzBitBtn2;  // "订单明细"

    // ---- "Excel转入"
    ExcelImportPage* Page_excel;

    void FormShow();
    void Btn_saveClick();
    void Btn_ddzrClick();
    void GridEh_zcDblClick();
    void Btn_6Click();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void orderRowChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Supplier, kinds, salesman, note and lines of a taken header into the
    // receipt window, with the caption "取消转入".
    void loadHeader(const QVariantMap& header);

    TForm_jhgl_rkd& receipt_;
};

}  // namespace axle::purchasing
