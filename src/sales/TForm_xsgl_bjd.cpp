#include "sales/TForm_xsgl_bjd.h"

#include "sales/SalesKindDialogs.h"
#include "sales/SalesLineEntry.h"
#include "sales/SalesTakeOverDialog.h"

namespace axle::sales {

TForm_xsgl_bjd::TForm_xsgl_bjd(QWidget* parent) : SalesVoucherWindow(quotationKind(), parent)
{
    setObjectName(QStringLiteral("Form_xsgl_bjd"));
    lineEntry().setDialogs(lineDialogsOf<TForm_xsgl_bjd_pjcx, TForm_xsgl_bjd_add, TForm_xsgl_bjd_edit>());
}

void TForm_xsgl_bjd::openIssueDialog() { showIssueDialog<TForm_xsgl_bjd_js>(); }

void TForm_xsgl_bjd::openTakeOverDialog() { showTakeOver<TForm_xsgl_bjd_jd>(kind()); }

}  // namespace axle::sales
