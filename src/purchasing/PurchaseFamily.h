#pragma once

// The purchase family described for every module (common/VoucherFamily.h):
// JHGL001 / JHGL002 (archive JHGL004 / JHGL005) with the supplier, its kinds
// from the purchase kind table. registerPurchaseFamily() is called at start.

#include "common/VoucherFamily.h"

namespace axle::purchasing {

const FamilyDescription& purchaseFamily();
void registerPurchaseFamily();

}  // namespace axle::purchasing
