#pragma once

namespace axle::purchasing {

// Registers the main-menu opener of the purchase return window (J3_7).
void registerReturnCommands();

}  // namespace axle::purchasing
