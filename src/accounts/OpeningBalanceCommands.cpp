/*
 * Binds the menu commands D2_6, D2_7 and D2_8 to the opening balance windows. Each handler builds
 * its window on the stack when the command runs and shows it modally, so no window state survives
 * between two openings.
 */
#include "accounts/OpeningBalanceCommands.h"

#include "accounts/TForm_jcda_qcsjcsh.h"
#include "accounts/TForm_jcda_qcyfkdj.h"
#include "accounts/TForm_jcda_qcyskdj.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::accounts {

void registerOpeningBalanceCommands()
{
    registerMenuCommand(QStringLiteral("D2_6"), [](const MenuPass&) {
        TForm_jcda_qcyskdj window;
        Platform::instance().execModal(&window);
    });
    registerMenuCommand(QStringLiteral("D2_7"), [](const MenuPass&) {
        TForm_jcda_qcyfkdj window;
        Platform::instance().execModal(&window);
    });
    registerMenuCommand(QStringLiteral("D2_8"), [](const MenuPass&) {
        TForm_jcda_qcsjcsh window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::accounts
