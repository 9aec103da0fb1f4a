#include "purchasing/TForm_jhgl_rkd.h"

namespace axle::purchasing {

namespace {
TForm_jhgl_rkd* openReceipt = nullptr;
}

TForm_jhgl_rkd::TForm_jhgl_rkd(QWidget* parent) : PurchaseVoucherWindow(receiptKind(), parent)
{
    setObjectName(QStringLiteral("Form_jhgl_rkd"));
    openReceipt = this;
}

TForm_jhgl_rkd::~TForm_jhgl_rkd()
{
    if (openReceipt == this) openReceipt = nullptr;
}

TForm_jhgl_rkd* TForm_jhgl_rkd::instance() { return openReceipt; }

void TForm_jhgl_rkd::openIssueDialog(const PurchaseIssuePresets&)
{
    // The issue dialog TForm_jhgl_rkd_js opens here with the presets once it exists.
}

void TForm_jhgl_rkd::openTakeOverDialog()
{
    // The take-over dialog TForm_jhgl_rkd_jd opens here once it exists.
}

}  // namespace axle::purchasing
