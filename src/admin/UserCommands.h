#pragma once

namespace axle {

// Registers the main-menu openers of the system maintenance windows: account
// sets (W1_1), users (W1_3), change of own password (W1_4), system log viewer
// (W1_5), backup (W1_6), backup list (W1_7), history transfer (W1_8_1) and
// clearing of business data (W1_8_2).
void registerUserCommands();

}  // namespace axle
