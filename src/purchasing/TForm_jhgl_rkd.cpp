#include "purchasing/TForm_jhgl_rkd.h"

#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_rkd_jd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"

#include <memory>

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

void TForm_jhgl_rkd::openIssueDialog()
{
    // The dialog presets its amounts from this window's header.
    std::unique_ptr<TForm_jhgl_rkd_js> dialog;
    if (!runShowingErrors([&] { dialog = std::make_unique<TForm_jhgl_rkd_js>(*this, this); })) return;
    Platform::instance().execModal(dialog.get());
}

void TForm_jhgl_rkd::openTakeOverDialog()
{
    TForm_jhgl_rkd_jd dialog(*this, this);
    showTakeOver(dialog);
}

}  // namespace axle::purchasing
