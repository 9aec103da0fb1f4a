#pragma once

// The main-menu openers of the purchase and sales windows: each creates its
// window, sets it up, shows it modally and frees it.

#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

#include <functional>
#include <memory>

namespace axle::vouchers {

// Creates the window, lets prepare set it up and shows it modally. A failing
// statement at creation shows its error and opens nothing.
template <class Window>
void openModalWindow(const std::function<void(Window&)>& prepare)
{
    std::unique_ptr<Window> window;
    if (!runShowingErrors([&] { window = std::make_unique<Window>(); })) return;
    prepare(*window);
    Platform::instance().execModal(window.get());
}

// A list window whose menu item hands over the voucher kind and the caption.
template <class Window>
void registerListWindowCommand(const QString& menuKey)
{
    registerMenuCommand(menuKey, [](const MenuPass& pass) {
        openModalWindow<Window>([&](Window& window) {
            window.VoucherKind = pass.VoucherKind;
            window.setWindowTitle(pass.Caption);
        });
    });
}

// A purchase voucher window (which reserves its number at creation), placed
// before it is shown.
template <class Window>
void registerVoucherWindowCommand(const QString& menuKey)
{
    registerMenuCommand(menuKey, [](const MenuPass&) {
        openModalWindow<Window>([](Window& window) { placeVoucherWindow(&window); });
    });
}

}  // namespace axle::vouchers
