#pragma once

// The take-over dialog "旧单转入" of a sales voucher window
// (vouchers/TakeOverDialog.h): its page "暂存转入" lists the kind's earlier
// vouchers by the state radios of the kind (parked, awaiting audit, booked;
// the last two by right). The dialogs the system names (TForm_xsgl_xsd_jd,
// TForm_xsgl_bjd_jd, TForm_xsgl_dbd_jd, TForm_xsgl_thd_jd) are thin classes
// over it; the sale's adds the page of the quotation conversion.

#include "sales/SalesTakeOver.h"
#include "vouchers/TakeOverDialog.h"

namespace axle::sales {

class SalesTakeOverDialog : public vouchers::TakeOverDialog {
    Q_OBJECT
public:
    QLineEdit* khmc{partnerName};

protected:
    // Over the window's kind and its open voucher.
    SalesTakeOverDialog(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, const QString& name,
                        QWidget* parent);

    BoundCondition parkedCondition(const TakeOverFilter& filter,
                                   const std::vector<VoucherState>& states) const override;

    const SalesVoucherKind& kind_;
};

// The quotation's take-over: parked, submitted and quoted quotations.
class TForm_xsgl_bjd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_bjd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

// The outbound transfer's take-over: parked, submitted and booked transfers.
class TForm_xsgl_dbd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_dbd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

// The sales return's take-over: parked and submitted returns only; a booked
// return is never reopened. A return taken over brings its return reason.
class TForm_xsgl_thd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_thd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

}  // namespace axle::sales
