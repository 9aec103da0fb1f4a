/*
 * Sets up the purchase voucher window for receipts: the base class receives the kind, and the two
 * overrides choose the receipt's own issue and take-over dialogs for the base's templates to open.
 */
#include "purchasing/TForm_jhgl_rkd.h"

#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_rkd_jd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"

#include <memory>

namespace axle::purchasing {

TForm_jhgl_rkd::TForm_jhgl_rkd(QWidget* parent) : PurchaseVoucherWindow(receiptKind(), parent)
{
    setObjectName(QStringLiteral("Form_jhgl_rkd"));
}

void TForm_jhgl_rkd::openIssueDialog() { showIssueDialog<TForm_jhgl_rkd_js>(); }

void TForm_jhgl_rkd::openTakeOverDialog() { showTakeOver<TForm_jhgl_rkd_jd>(kind()); }

}  // namespace axle::purchasing
