#pragma once

namespace axle::accounts {

// The menu items "1.销售统计报表" (T7_1) and "2.入库统计报表" (T7_2).
void registerStatisticsCommands();

}  // namespace axle::accounts
