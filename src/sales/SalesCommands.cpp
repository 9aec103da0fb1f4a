#include "sales/SalesCommands.h"

#include "purchasing/VoucherWindowCommand.h"
#include "sales/TForm_xsgl_xsd.h"

namespace axle::sales {

void registerSalesVoucherCommands()
{
    purchasing::registerVoucherWindowCommand<TForm_xsgl_xsd>(QStringLiteral("X4_1"));
}

}  // namespace axle::sales
