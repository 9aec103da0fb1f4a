#include "accounts/AuditCommands.h"

#include "accounts/TForm_zwgl_rkcwsh.h"
#include "vouchers/VoucherWindowCommand.h"

#include <QPushButton>

namespace axle::accounts {

void registerAuditCommands()
{
    registerMenuCommand(QStringLiteral("Z6_2"), [](const MenuPass& pass) {
        vouchers::openModalWindow<TForm_zwgl_rkcwsh>([&](TForm_zwgl_rkcwsh& window) {
            window.AuditFilter = pass.AuditFilter;
            if (pass.QueryFirst) window.Btn_search->click();
        });
    });
}

}  // namespace axle::accounts
