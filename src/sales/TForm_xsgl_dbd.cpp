#include "sales/TForm_xsgl_dbd.h"

#include "sales/SalesKindDialogs.h"
#include "sales/SalesLineEntry.h"
#include "sales/SalesTakeOverDialog.h"

namespace axle::sales {

TForm_xsgl_dbd::TForm_xsgl_dbd(QWidget* parent) : SalesVoucherWindow(outboundTransferKind(), parent)
{
    setObjectName(QStringLiteral("Form_xsgl_dbd"));
    lineEntry().setDialogs(lineDialogsOf<TForm_xsgl_dbd_pjcx, TForm_xsgl_dbd_add, TForm_xsgl_dbd_edit>());
}

void TForm_xsgl_dbd::openIssueDialog() { showIssueDialog<TForm_xsgl_dbd_js>(); }

void TForm_xsgl_dbd::openTakeOverDialog() { showTakeOver<TForm_xsgl_dbd_jd>(kind()); }

}  // namespace axle::sales
