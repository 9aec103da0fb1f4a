#pragma once

// The sales voucher's take-over "旧单转入": the page "暂存转入" of every sales
// kind's take-over, and the page "报价转入" that carries a booked quotation
// into the window's voucher, whole ("整单转入") or in typed quantities
// ("部分转入"), with the viewer of a quotation's lines ("报价明细"); the
// quotation carried is left behind for the window to show.

#include "sales/SalesTakeOverDialog.h"
#include "vouchers/CarrySourcePage.h"

namespace axle::sales {

class TForm_xsgl_xsd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_xsd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);

    // ---- "报价转入"
    QLineEdit* khmc_bj;
    QLineEdit* ywdh_bj;
    QCheckBox* rq1_bj_check;
    QDateEdit* rq1_bj;
    QCheckBox* rq2_bj_check;
    QDateEdit* rq2_bj;
    QPushButton* Btn_ddzr;   // "查询[F1]"
    DataGrid* GridEh_bj;     // Query_bj: the quotations still to carry
    QPushButton* Btn_6;      // "整单转入"
    QPushButton* RzBitBtn1;  // "部分转入"
    QPushButton* RzBitBtn2;  // "报价明细"

    void FormShow() override;
    void Btn_ddzrClick();
    void Btn_6Click();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

protected:
    void searchShownPage() override;

private:
    vouchers::CarrySourcePage* quotations_;
};

}  // namespace axle::sales
