/*
 * Fixes the purchase take-over dialog's options for order inquiries: the Excel page is on and the
 * parked list is not striped.
 */
#include "purchasing/TForm_jhgl_dhd_jd.h"

namespace axle::purchasing {

TForm_jhgl_dhd_jd::TForm_jhgl_dhd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : PurchaseTakeOverDialog(kind, voucher, QStringLiteral("Form_jhgl_dhd_jd"),
                             {.excel = true, .stripedParked = false}, parent)
{
}

}  // namespace axle::purchasing
