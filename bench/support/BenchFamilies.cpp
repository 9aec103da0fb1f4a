#include "support/BenchFamilies.h"

#include "purchasing/PurchaseFamily.h"
#include "sales/SalesFamily.h"

namespace axle::bench {

void registerVoucherFamilies()
{
    purchasing::registerPurchaseFamily();
    sales::registerSalesFamily();
}

}  // namespace axle::bench
