#include "accounts/ExpenseCommands.h"

#include "accounts/TForm_zwgl_fykz.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::accounts {

namespace {

template <class Window>
void registerLedgerCommand(const QString& item)
{
    registerMenuCommand(item, [](const MenuPass&) {
        Window window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace

void registerExpenseCommands()
{
    registerLedgerCommand<TForm_zwgl_fykz>(QStringLiteral("Z6_9"));
    registerLedgerCommand<TForm_zwgl_qtsr>(QStringLiteral("Z6_10"));
}

}  // namespace axle::accounts
