#include "sales/SalesCommands.h"

namespace axle::sales {

void registerSalesVoucherCommands()
{
}

}  // namespace axle::sales
