#pragma once

// The voucher families registered for tests as the program registers them at
// start (common/VoucherFamily.h): the purchase and the sales family, so that
// tests read the tables, partners and kinds from the families instead of
// describing them again.

namespace axle::test {

void registerVoucherFamilies();

}  // namespace axle::test
