/*
 * Ties menu item names to the system maintenance windows. registerUserCommands hands the menu one
 * opener per name, and no window exists until its opener runs. The names must match those the menu
 * uses.
 */
#include "admin/UserCommands.h"

#include "admin/TForm_sjwh_backdata.h"
#include "admin/TForm_sjwh_backdata_list.h"
#include "admin/TForm_sjwh_qcywsj.h"
#include "admin/TForm_sjwh_xgmm.h"
#include "admin/TForm_sjwh_xtrz.h"
#include "admin/TForm_sjwh_xtyh.h"
#include "admin/TForm_sjwh_xtzt.h"
#include "admin/TForm_sjwh_zylsjl.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle {

namespace {

// The lambda captures nothing and builds a fresh window on its own stack at each opening, so no
// input carries over from the last one. The window is destroyed as soon as execModal returns.
template <class Window>
MenuOpener modalOpener()
{
    return [](const MenuPass&) {
        Window window;
        Platform::instance().execModal(&window);
    };
}

}  // namespace

void registerUserCommands()
{
    registerMenuCommand(QStringLiteral("W1_1"), modalOpener<TForm_sjwh_xtzt>());
    registerMenuCommand(QStringLiteral("W1_3"), modalOpener<TForm_sjwh_xtyh>());
    registerMenuCommand(QStringLiteral("W1_4"), modalOpener<TForm_sjwh_xgmm>());
    registerMenuCommand(QStringLiteral("W1_5"), modalOpener<TForm_sjwh_xtrz>());
    registerMenuCommand(QStringLiteral("W1_6"), modalOpener<TForm_sjwh_backdata>());
    registerMenuCommand(QStringLiteral("W1_7"), modalOpener<TForm_sjwh_backdata_list>());
    registerMenuCommand(QStringLiteral("W1_8_1"), modalOpener<TForm_sjwh_zylsjl>());
    registerMenuCommand(QStringLiteral("W1_8_2"), modalOpener<TForm_sjwh_qcywsj>());
}

}  // namespace axle
