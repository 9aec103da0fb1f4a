#pragma once

namespace axle::accounts {

// Registers the main-menu openers of the opening receivables (D2_6), the
// opening payables (D2_7) and the opening close-out (D2_8).
void registerOpeningBalanceCommands();

}  // namespace axle::accounts
