#pragma once

namespace axle::stock {

// Registers the main-menu openers of the stocktake window (K5_4 "4.库存盘点")
// and the stocktake history (K5_5 "5.库存盘点查询").
void registerStocktakeCommands();

}  // namespace axle::stock
