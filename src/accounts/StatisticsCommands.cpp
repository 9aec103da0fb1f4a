#include "accounts/StatisticsCommands.h"

#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "purchasing/VoucherWindowCommand.h"

namespace axle::accounts {

void registerStatisticsCommands()
{
    registerMenuCommand(QStringLiteral("T7_1"), [](const MenuPass&) {
        purchasing::openModalWindow<TForm_tjbb_xstjbb>([](TForm_tjbb_xstjbb&) {});
    });
    registerMenuCommand(QStringLiteral("T7_2"), [](const MenuPass&) {
        purchasing::openModalWindow<TForm_tjbb_rktjbb>([](TForm_tjbb_rktjbb&) {});
    });
}

}  // namespace axle::accounts
