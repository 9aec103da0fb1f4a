#pragma once

namespace axle::purchasing {

// Installs the part-name lookup and the purchase-history pop-up as the
// openers the windows of the stock module use (stock/PurchasePopups.h).
void registerPurchasePopups();

}  // namespace axle::purchasing
