/*
 * Ties menu item D2_5 to a window built for each opening and destroyed when its modal run returns.
 */
#include "stock/OpeningStockCommands.h"

#include "stock/TForm_jcda_qckcdj.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::stock {

void registerOpeningStockCommands()
{
    registerMenuCommand(QStringLiteral("D2_5"), [](const MenuPass&) {
        TForm_jcda_qckcdj window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::stock
