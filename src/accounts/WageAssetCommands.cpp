#include "accounts/WageAssetCommands.h"

#include "accounts/TForm_zwgl_gdzc.h"
#include "accounts/TForm_zwgl_gzhs.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::accounts {

namespace {

template <class Window>
void registerWindowCommand(const QString& item)
{
    registerMenuCommand(item, [](const MenuPass&) {
        Window window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace

void registerWageAssetCommands()
{
    registerWindowCommand<TForm_zwgl_gzhs_zfgz>(QStringLiteral("Z6_7_1"));
    registerWindowCommand<TForm_zwgl_gzhs_gzzfcx>(QStringLiteral("Z6_7_2"));
    registerWindowCommand<TForm_zwgl_gdzc_zclb>(QStringLiteral("Z6_8_1"));
    registerWindowCommand<TForm_zwgl_gdzc_zcjscx>(QStringLiteral("Z6_8_2"));
}

}  // namespace axle::accounts
