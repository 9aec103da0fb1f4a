#pragma once

namespace axle::accounts {

// Registers the main-menu openers of the wage windows (Z6_7_1, Z6_7_2) and
// the fixed-asset windows (Z6_8_1, Z6_8_2).
void registerWageAssetCommands();

}  // namespace axle::accounts
