// The main-menu commands of the part catalogue, the part names, the customer
// and the supplier files.

#include "catalogue/PartnerCommands.h"

#include "catalogue/TForm_jcda_pjmcdy.h"
#include "catalogue/TForm_jcda_pjzldy.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_khda.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::catalogue {

namespace {

template <class Window>
void registerWindow(const QString& itemName)
{
    registerMenuCommand(itemName, [](const MenuPass&) {
        Window window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace

void registerPartAndPartnerCommands()
{
    registerWindow<TForm_jcda_pjzldy>(QStringLiteral("D2_1"));
    registerWindow<TForm_jcda_pjmcdy>(QStringLiteral("D2_2"));
    registerWindow<TForm_khgl_khda>(QStringLiteral("U8_1"));
    registerWindow<TForm_khgl_gysda>(QStringLiteral("U8_2"));
}

}  // namespace axle::catalogue
