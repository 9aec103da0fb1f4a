/*
 * Ties four menu keys to modal windows: for each side, one that settles and one that lists past
 * settlements.
 */
#include "accounts/SettlementCommands.h"

#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "accounts/TForm_zwgl_ysklscx.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::accounts {

namespace {

template <class Window>
void registerWindow(const QString& menuKey)
{
    // The prepare step is empty because a window opened from the menu has no preset voucher
    // number, unlike in openSettlementHistory.
    registerMenuCommand(menuKey, [](const MenuPass&) { vouchers::openModalWindow<Window>([](Window&) {}); });
}

}  // namespace

void registerSettlementCommands()
{
    registerWindow<TForm_zwgl_yskjs>(QStringLiteral("Z6_3"));
    registerWindow<TForm_zwgl_yfkjs>(QStringLiteral("Z6_4"));
    registerWindow<TForm_zwgl_ysklscx>(QStringLiteral("Z6_5"));
    registerWindow<TForm_zwgl_yfklscx>(QStringLiteral("Z6_6"));
}

}  // namespace axle::accounts
