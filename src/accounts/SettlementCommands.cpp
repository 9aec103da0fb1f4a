#include "accounts/SettlementCommands.h"

#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::accounts {

namespace {

template <class Window>
void registerWindow(const QString& menuKey)
{
    registerMenuCommand(menuKey, [](const MenuPass&) { vouchers::openModalWindow<Window>([](Window&) {}); });
}

}  // namespace

void registerSettlementCommands()
{
    registerWindow<TForm_zwgl_yskjs>(QStringLiteral("Z6_3"));
    registerWindow<TForm_zwgl_yfkjs>(QStringLiteral("Z6_4"));
}

}  // namespace axle::accounts
