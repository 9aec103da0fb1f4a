#include "accounts/StatisticsCommands.h"

#include "accounts/StatisticsReportWindows.h"
#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::accounts {

namespace {

template <class Window>
void registerWindow(const char* item)
{
    registerMenuCommand(QString::fromLatin1(item),
                        [](const MenuPass&) { vouchers::openModalWindow<Window>([](Window&) {}); });
}

}  // namespace

void registerStatisticsCommands()
{
    registerWindow<TForm_tjbb_xstjbb>("T7_1");
    registerWindow<TForm_tjbb_rktjbb>("T7_2");
    registerWindow<TForm_tjbb_crkdzd>("T7_3");
    registerWindow<TForm_tjbb_kczzc>("T7_4");
    registerWindow<TForm_tjbb_zjlsz>("T7_5");
    registerWindow<TForm_tjbb_khphb>("T7_6");
    registerWindow<TForm_tjbb_pjphb>("T7_7");
}

}  // namespace axle::accounts
