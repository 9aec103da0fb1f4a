/*
 * Ties menu codes K5_4 and K5_5 to their windows; each handler builds its window on the stack, so
 * it lives until the modal run returns and starts afresh next time.
 */
#include "masterdata/StocktakeCommands.h"

#include "masterdata/TForm_kcgl_pdd.h"
#include "masterdata/TForm_kcgl_pdlscx.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::masterdata {

void registerStocktakeCommands()
{
    registerMenuCommand(QStringLiteral("K5_4"), [](const MenuPass&) {
        TForm_kcgl_pdd window;
        Platform::instance().execModal(&window);
    });
    registerMenuCommand(QStringLiteral("K5_5"), [](const MenuPass&) {
        TForm_kcgl_pdlscx window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace axle::masterdata
