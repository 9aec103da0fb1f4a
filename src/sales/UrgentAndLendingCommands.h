#pragma once

namespace axle::sales {

// Registers the main-menu openers of the urgent-part register (X4_12) and of
// the borrow and lend lists (X4_10, X4_11).
void registerUrgentAndLendingCommands();

}  // namespace axle::sales
