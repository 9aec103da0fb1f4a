#pragma once

namespace axle::accounts {

// Registers the main-menu openers of the expense ledger (Z6_9) and the
// other-income ledger (Z6_10).
void registerExpenseCommands();

}  // namespace axle::accounts
