#pragma once

namespace axle::purchasing {

// Registers the main-menu openers of the awaiting-audit lists (J3_2_2,
// J3_6_2, J3_4_2, J3_8_2) and of the parked lists (J3_2_3, J3_6_3, J3_4_3,
// J3_8_3) of receipts, inbound transfers, order inquiries and returns.
void registerPendingListCommands();

}  // namespace axle::purchasing
