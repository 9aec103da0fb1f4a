/*
 * Ties two main-menu keys to handlers that each build their window on the stack and run it
 * modally, so a window lives only for that one call.
 */
#include "stock/StocktakeCommands.h"

#include "stock/TForm_kcgl_pdd.h"
#include "stock/TForm_kcgl_pdlscx.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::stock {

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

}  // namespace axle::stock
