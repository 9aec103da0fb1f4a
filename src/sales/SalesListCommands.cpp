#include "sales/SalesListCommands.h"

#include "stock/StockPopups.h"
#include "vouchers/VoucherWindowCommand.h"
#include "sales/TForm_xsgl_xsd_lscx.h"
#include "sales/TForm_xsgl_xslscx_dsh.h"
#include "sales/TForm_xsgl_xslscx_zc.h"
#include "sales/TForm_xsgl_xszkcx.h"
#include "sales/TForm_xsgl_xslscx.h"

#include <QPushButton>

namespace axle::sales {

void registerSalesListCommands()
{
    for (const char* key : {"X4_2_2", "X4_4_2", "X4_6_2", "X4_8_2"})
        vouchers::registerListWindowCommand<TForm_xsgl_xslscx_dsh>(QString::fromLatin1(key));
    for (const char* key : {"X4_2_3", "X4_4_3", "X4_6_3", "X4_8_3"})
        vouchers::registerListWindowCommand<TForm_xsgl_xslscx_zc>(QString::fromLatin1(key));
    registerMenuCommand(QStringLiteral("X4_9"), [](const MenuPass& pass) {
        vouchers::openModalWindow<TForm_xsgl_xszkcx>([&](TForm_xsgl_xszkcx& window) {
            window.ChaseCondition = pass.ChaseCondition;
            if (pass.QueryFirst) window.Btn_cx->click();
        });
    });
    stock::salesHistoryOpener.install(showSalesHistory);
    registerSalesHistoryCommands();
}

}  // namespace axle::sales
