#include "accounts/AuditCommands.h"

#include "accounts/TForm_zwgl_rkcwsh.h"
#include "accounts/TForm_zwgl_xscwsh.h"
#include "vouchers/VoucherWindowCommand.h"

#include <QPushButton>

namespace axle::accounts {

namespace {

template <typename Window>
void registerAuditWindow(const QString& item)
{
    registerMenuCommand(item, [](const MenuPass& pass) {
        vouchers::openModalWindow<Window>([&](Window& window) {
            window.AuditFilter = pass.AuditFilter;
            if (pass.QueryFirst) window.Btn_search->click();
        });
    });
}

}  // namespace

void registerAuditCommands()
{
    registerAuditWindow<TForm_zwgl_xscwsh>(QStringLiteral("Z6_1"));
    registerAuditWindow<TForm_zwgl_rkcwsh>(QStringLiteral("Z6_2"));
}

}  // namespace axle::accounts
