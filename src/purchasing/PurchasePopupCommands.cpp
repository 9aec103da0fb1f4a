#include "purchasing/PurchasePopupCommands.h"

#include "stock/PurchasePopups.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

namespace axle::purchasing {

void registerPurchasePopups()
{
    stock::installPurchasePopups({showPartNameLookup, showPurchaseHistory});
}

}  // namespace axle::purchasing
