#include "catalogue/DictionaryCommands.h"

#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_jcda_ygzldy.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::catalogue {

void registerDictionaryCommands()
{
    // From the menu no voucher window reloads after the dictionary closes.
    registerMenuCommand(QStringLiteral("D2_3"), [](const MenuPass&) {
        TForm_jcda_jbxxsz window;
        Platform::instance().execModal(&window);
    });
    registerMenuCommand(QStringLiteral("D2_4"), [](const MenuPass&) {
        TForm_jcda_ygzldy window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::catalogue
