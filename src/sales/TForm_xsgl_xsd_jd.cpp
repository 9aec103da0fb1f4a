#include "sales/TForm_xsgl_xsd_jd.h"

namespace axle::sales {

TForm_xsgl_xsd_jd::TForm_xsgl_xsd_jd(SalesVoucherWindow& window)
    : SalesTakeOverDialog(window, QStringLiteral("Form_xsgl_xsd_jd"))
{
}

}  // namespace axle::sales
