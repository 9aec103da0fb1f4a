/*
 * Ties three main-menu codes to their windows, which open modally and take no setup from the menu.
 */
#include "sales/UrgentAndLendingCommands.h"

#include "sales/ShopLendingLists.h"
#include "sales/TForm_xsgl_jjcl.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::sales {

namespace {

// The window type is fixed at registration, but a window is created just when the menu item runs.
template <class Window>
void registerPlainWindow(const char* menuKey)
{
    registerMenuCommand(QString::fromLatin1(menuKey),
                        [](const MenuPass&) { vouchers::openModalWindow<Window>([](Window&) {}); });
}

}  // namespace

void registerUrgentAndLendingCommands()
{
    registerPlainWindow<TForm_xsgl_jjcl>("X4_12");
    registerPlainWindow<TForm_xsgl_pjjrcx>("X4_10");
    registerPlainWindow<TForm_xsgl_pjjccx>("X4_11");
}

}  // namespace axle::sales
