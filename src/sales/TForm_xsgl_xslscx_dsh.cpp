/*
 * Sets up the sales pending list for vouchers awaiting audit, giving SalesPendingList its names,
 * state and window title.
 */
#include "sales/TForm_xsgl_xslscx_dsh.h"

namespace axle::sales {

TForm_xsgl_xslscx_dsh::TForm_xsgl_xslscx_dsh(QWidget* parent)
    : SalesPendingList(QStringLiteral("TForm_xsgl_xslscx_dsh"), QStringLiteral("xslscx_dsh_khmc"),
                       vouchers::PendingState::AwaitingAudit, parent)
{
    setWindowTitle(QStringLiteral("未审核出库单据"));
}

}  // namespace axle::sales
