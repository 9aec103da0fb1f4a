#pragma once

namespace axle::purchasing {

// Registers the main-menu openers of the purchase voucher windows: receipt
// (J3_1), order inquiry (J3_3) and inbound transfer (J3_5).
void registerReceiptCommands();

}  // namespace axle::purchasing
