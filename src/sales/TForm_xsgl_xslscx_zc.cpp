/*
 * Sets up the sales pending list for parked vouchers, giving SalesPendingList its names, state and
 * window title.
 */
#include "sales/TForm_xsgl_xslscx_zc.h"

namespace axle::sales {

TForm_xsgl_xslscx_zc::TForm_xsgl_xslscx_zc(QWidget* parent)
    : SalesPendingList(QStringLiteral("TForm_xsgl_xslscx_zc"), QStringLiteral("xslscx_zc_khmc"),
                       vouchers::PendingState::Parked, parent)
{
    setWindowTitle(QStringLiteral("暂存未出库单据"));
}

}  // namespace axle::sales
