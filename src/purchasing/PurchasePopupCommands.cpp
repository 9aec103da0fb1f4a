#include "purchasing/PurchasePopupCommands.h"

#include "stock/StockPopups.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

namespace axle::purchasing {

void registerPurchasePopups()
{
    stock::partNameLookupOpener.install(pickPartName);
    stock::purchaseHistoryOpener.install(showPurchaseHistory);
}

}  // namespace axle::purchasing
