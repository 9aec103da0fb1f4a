/*
 * Fixes the purchase take-over dialog's options for inbound transfers: the Excel page is on and
 * the parked list is not striped.
 */
#include "purchasing/TForm_jhgl_dbd_jd.h"

namespace axle::purchasing {

TForm_jhgl_dbd_jd::TForm_jhgl_dbd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : PurchaseTakeOverDialog(kind, voucher, QStringLiteral("Form_jhgl_dbd_jd"),
                             {.excel = true, .stripedParked = false}, parent)
{
}

}  // namespace axle::purchasing
