/*
 * Sets up the purchase voucher window for inbound transfers: the base class receives the kind, and
 * the two overrides name the dialog classes which the base's templates open.
 */
#include "purchasing/TForm_jhgl_dbd.h"

#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_dbd_jd.h"
#include "purchasing/TForm_jhgl_dbd_js.h"

namespace axle::purchasing {

TForm_jhgl_dbd::TForm_jhgl_dbd(QWidget* parent) : PurchaseVoucherWindow(inboundTransferKind(), parent)
{
    setObjectName(QStringLiteral("Form_jhgl_dbd"));
}

void TForm_jhgl_dbd::openIssueDialog() { showIssueDialog<TForm_jhgl_dbd_js>(); }

void TForm_jhgl_dbd::openTakeOverDialog() { showTakeOver<TForm_jhgl_dbd_jd>(kind()); }

}  // namespace axle::purchasing
