#pragma once

namespace axle::stock {

// Registers the main-menu openers of the stock windows: stock query (K5_1),
// correction (K5_2), month-end balance (K5_3), transfer history (K5_6), loss
// history (K5_7), shortage (K5_8) and overstock (K5_9).
void registerStockCommands();

}  // namespace axle::stock
