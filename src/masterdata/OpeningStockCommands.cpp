/*
 * Ties menu code D2_5 to a handler that builds a new window on each call and runs it modally.
 */
#include "masterdata/OpeningStockCommands.h"

#include "masterdata/TForm_jcda_qckcdj.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::masterdata {

void registerOpeningStockCommands()
{
    registerMenuCommand(QStringLiteral("D2_5"), [](const MenuPass&) {
        TForm_jcda_qckcdj window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::masterdata
