#pragma once

namespace axle::purchasing {

// Registers the main-menu opener of the purchase receipt window (J3_1).
void registerReceiptCommands();

}  // namespace axle::purchasing
