#pragma once

namespace axle::purchasing {

// Installs the part-name lookup and the purchase-history pop-up as the
// openers the windows of the master-data module use (masterdata/PurchasePopups.h).
void registerPurchasePopups();

}  // namespace axle::purchasing
