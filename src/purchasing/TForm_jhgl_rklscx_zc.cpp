/*
 * Fixes the shared pending list to parked vouchers; the opener still chooses the voucher kind.
 */
#include "purchasing/TForm_jhgl_rklscx_zc.h"

namespace axle::purchasing {

TForm_jhgl_rklscx_zc::TForm_jhgl_rklscx_zc(QWidget* parent)
    : PurchasePendingList(QStringLiteral("TForm_jhgl_rklscx_zc"), QStringLiteral("rklscx_zc_gysmc"),
                          vouchers::PendingState::Parked, parent)
{
}

}  // namespace axle::purchasing
