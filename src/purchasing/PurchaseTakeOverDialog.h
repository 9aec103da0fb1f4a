#pragma once

// The take-over dialog "旧单转入" of a purchase voucher window
// (vouchers/TakeOverDialog.h): its page "暂存转入" reopens a parked or
// awaiting-audit voucher of the window's kind, its optional page "Excel转入"
// imports lines into the open voucher. The dialogs the system names
// (TForm_jhgl_rkd_jd, TForm_jhgl_dbd_jd, ...) are thin classes over it; the
// receipt's adds the order page.

#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "vouchers/TakeOverDialog.h"

namespace axle::purchasing {

class ExcelImportPage;

struct PurchaseTakeOverPages {
    bool excel = true;           // the page "Excel转入"
    bool stripedParked = false;  // the parked list drawn in the stripe colours
};

class PurchaseTakeOverDialog : public vouchers::TakeOverDialog {
    Q_OBJECT
public:
    QLineEdit* gysmc{partnerName};

    // ---- "Excel转入" (null when the kind has none)
    ExcelImportPage* Page_excel = nullptr;

protected:
    // Over the window's kind and its open voucher.
    PurchaseTakeOverDialog(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher, const QString& name,
                           PurchaseTakeOverPages pages, QWidget* parent);

    BoundCondition parkedCondition(const TakeOverFilter& filter,
                                   const std::vector<VoucherState>& states) const override;
    // Whichever radio listed it, a voucher still parked or awaiting audit.
    std::vector<VoucherState> reopenStates() const override;

    const PurchaseVoucherKind& kind_;
};

}  // namespace axle::purchasing
