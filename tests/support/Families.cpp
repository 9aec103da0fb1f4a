#include "support/Families.h"

#include "purchasing/PurchaseFamily.h"
#include "sales/SalesFamily.h"

namespace axle::test {

void registerVoucherFamilies()
{
    purchasing::registerPurchaseFamily();
    sales::registerSalesFamily();
}

}  // namespace axle::test
