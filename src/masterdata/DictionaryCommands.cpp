#include "masterdata/DictionaryCommands.h"

#include "masterdata/TForm_jcda_jbxxsz.h"
#include "masterdata/TForm_jcda_ygzldy.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::masterdata {

void registerDictionaryCommands()
{
    // From the menu the dictionary has no caller code: closing reloads nothing.
    registerMenuCommand(QStringLiteral("D2_3"), [](const MenuPass&) {
        TForm_jcda_jbxxsz window;
        Platform::instance().execModal(&window);
    });
    registerMenuCommand(QStringLiteral("D2_4"), [](const MenuPass&) {
        TForm_jcda_ygzldy window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::masterdata
