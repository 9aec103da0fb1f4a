#include "sales/SalesCommands.h"

#include "vouchers/VoucherWindowCommand.h"
#include "sales/TForm_xsgl_bjd.h"
#include "sales/TForm_xsgl_dbd.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_xsd.h"

namespace axle::sales {

void registerSalesVoucherCommands()
{
    vouchers::registerVoucherWindowCommand<TForm_xsgl_xsd>(QStringLiteral("X4_1"));
    vouchers::registerVoucherWindowCommand<TForm_xsgl_bjd>(QStringLiteral("X4_3"));
    vouchers::registerVoucherWindowCommand<TForm_xsgl_dbd>(QStringLiteral("X4_5"));
    vouchers::registerVoucherWindowCommand<TForm_xsgl_thd>(QStringLiteral("X4_7"));
}

}  // namespace axle::sales
