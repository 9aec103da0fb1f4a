#pragma once

// The main-menu opener of a purchase voucher window: creates the window
// (which reserves its number), places it, shows it modally and frees it.

#include "masterdata/ListWindowKit.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

#include <memory>

namespace axle::purchasing {

template <class Window>
void registerVoucherWindowCommand(const QString& menuKey)
{
    registerMenuCommand(menuKey, [](const MenuPass&) {
        // A failing statement at creation shows its error and opens nothing.
        std::unique_ptr<Window> window;
        if (!masterdata::runShowingErrors([&] { window = std::make_unique<Window>(); })) return;
        placeVoucherWindow(window.get());
        Platform::instance().execModal(window.get());
    });
}

}  // namespace axle::purchasing
