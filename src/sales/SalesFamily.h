#pragma once

// The sales family described for every module (common/VoucherFamily.h):
// XSGL001 / XSGL002 (archive XSGL006 / XSGL007) with the customer, its kinds
// from the sales kind table. registerSalesFamily() is called at start.

#include "common/VoucherFamily.h"

namespace axle::sales {

const FamilyDescription& salesFamily();
void registerSalesFamily();

}  // namespace axle::sales
