#include "purchasing/ReceiptCommands.h"

#include "masterdata/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "shell/MenuCommands.h"

#include <memory>

namespace axle::purchasing {

void registerReceiptCommands()
{
    registerMenuCommand(QStringLiteral("J3_1"), [](const MenuPass&) {
        // Creating the window reserves its number; a failing statement there
        // shows its error and opens nothing.
        std::unique_ptr<TForm_jhgl_rkd> window;
        if (!masterdata::runShowingErrors([&] { window = std::make_unique<TForm_jhgl_rkd>(); })) return;
        placeVoucherWindow(window.get());
        Platform::instance().execModal(window.get());
    });
}

}  // namespace axle::purchasing
