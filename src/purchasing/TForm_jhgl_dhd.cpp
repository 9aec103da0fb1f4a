/*
 * Sets up the purchase voucher window for order inquiries: the base class receives the kind, and
 * the two overrides choose the issue and take-over dialogs its templates open.
 */
#include "purchasing/TForm_jhgl_dhd.h"

#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_dhd_jd.h"
#include "purchasing/TForm_jhgl_dhd_js.h"

namespace axle::purchasing {

TForm_jhgl_dhd::TForm_jhgl_dhd(QWidget* parent) : PurchaseVoucherWindow(orderInquiryKind(), parent)
{
    setObjectName(QStringLiteral("Form_jhgl_dhd"));
}

void TForm_jhgl_dhd::openIssueDialog() { showIssueDialog<TForm_jhgl_dhd_js>(); }

void TForm_jhgl_dhd::openTakeOverDialog() { showTakeOver<TForm_jhgl_dhd_jd>(kind()); }

}  // namespace axle::purchasing
