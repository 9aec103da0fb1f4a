/*
 * Fixes the shared pending list to vouchers awaiting audit; searching, display and clearing are
 * left to the base.
 */
#include "purchasing/TForm_jhgl_rklscx_dsh.h"

namespace axle::purchasing {

TForm_jhgl_rklscx_dsh::TForm_jhgl_rklscx_dsh(QWidget* parent)
    : PurchasePendingList(QStringLiteral("TForm_jhgl_rklscx_dsh"), QStringLiteral("rklscx_dsh_gysmc"),
                          vouchers::PendingState::AwaitingAudit, parent)
{
}

}  // namespace axle::purchasing
