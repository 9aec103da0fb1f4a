/*
 * Binds the shared sales voucher window to the sales kind and names the issue and take-over
 * dialogs that its templates open.
 */
#include "sales/TForm_xsgl_xsd.h"

#include "sales/TForm_xsgl_xsd_jd.h"
#include "sales/TForm_xsgl_xsd_js.h"

namespace axle::sales {

TForm_xsgl_xsd::TForm_xsgl_xsd(QWidget* parent) : SalesVoucherWindow(salesKind(), parent)
{
    setObjectName(QStringLiteral("Form_xsgl_xsd"));
}

void TForm_xsgl_xsd::openIssueDialog() { showIssueDialog<TForm_xsgl_xsd_js>(); }

void TForm_xsgl_xsd::openTakeOverDialog() { showTakeOver<TForm_xsgl_xsd_jd>(kind()); }

}  // namespace axle::sales
