#pragma once

// Both voucher families registered, as the program does at start: every
// benchmark that posts, lists or opens a voucher window reads them.

namespace axle::bench {

void registerVoucherFamilies();

}  // namespace axle::bench
