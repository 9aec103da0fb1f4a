#pragma once

// The receipt's take-over dialog "旧单转入": the purchase take-over dialog
// with the page "订单转入" between its two pages, which carries an ordered
// order inquiry's lines into the receipt being written, wholly or partly.

#include "purchasing/PurchaseTakeOverDialog.h"
#include "vouchers/CarrySourcePage.h"

namespace axle::purchasing {

class TForm_jhgl_rkd_jd : public PurchaseTakeOverDialog {
    Q_OBJECT
public:
    TForm_jhgl_rkd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);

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

    void FormShow() override;
    void Btn_ddzrClick();
    void Btn_6Click();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void orderRowChanged();

protected:
    void searchShownPage() override;

private:
    vouchers::CarrySourcePage* orders_;
};

}  // namespace axle::purchasing
