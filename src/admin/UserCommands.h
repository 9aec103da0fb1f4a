#pragma once

namespace axle {

// Registers the main-menu openers of the users window (W1_3), the change of
// own password (W1_4) and the system log viewer (W1_5).
void registerUserCommands();

}  // namespace axle
