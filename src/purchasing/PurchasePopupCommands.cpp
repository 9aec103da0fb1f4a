#include "purchasing/PurchasePopupCommands.h"

#include "masterdata/PurchasePopups.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

namespace axle::purchasing {

void registerPurchasePopups()
{
    masterdata::installPurchasePopups({showPartNameLookup, showPurchaseHistory});
}

}  // namespace axle::purchasing
