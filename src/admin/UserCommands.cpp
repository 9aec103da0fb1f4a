#include "admin/UserCommands.h"

#include "admin/TForm_sjwh_xgmm.h"
#include "admin/TForm_sjwh_xtrz.h"
#include "admin/TForm_sjwh_xtyh.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle {

namespace {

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
    registerMenuCommand(QStringLiteral("W1_3"), modalOpener<TForm_sjwh_xtyh>());
    registerMenuCommand(QStringLiteral("W1_4"), modalOpener<TForm_sjwh_xgmm>());
    registerMenuCommand(QStringLiteral("W1_5"), modalOpener<TForm_sjwh_xtrz>());
}

}  // namespace axle
