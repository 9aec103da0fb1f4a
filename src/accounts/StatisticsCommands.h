#pragma once

namespace axle::accounts {

// The statistics menu items T7_1 to T7_7: sales and receipt statistics,
// partner statement, stock value, cash journal, customer and part rankings.
void registerStatisticsCommands();

}  // namespace axle::accounts
