/*
 * Reduces the shared take-over dialog for returns by switching off its excel and stripedParked
 * options; the base does the rest.
 */
#include "purchasing/TForm_jhgl_thd_jd.h"

namespace axle::purchasing {

TForm_jhgl_thd_jd::TForm_jhgl_thd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : PurchaseTakeOverDialog(kind, voucher, QStringLiteral("Form_jhgl_thd_jd"),
                             {.excel = false, .stripedParked = false}, parent)
{
}

}  // namespace axle::purchasing
