#pragma once

namespace axle::sales {

// Registers the main-menu openers of the sales-family awaiting-audit lists
// (X4_2_2, X4_4_2, X4_6_2, X4_8_2), parked lists (X4_2_3, X4_4_3, X4_6_3,
// X4_8_3) and the chase list (X4_9, also run by the navigation panel), and
// installs the sales history of a part for the stock query, and the sales
// and quotation histories (X4_2_1, X4_6_1, X4_8_1, X4_4_1).
void registerSalesListCommands();

}  // namespace axle::sales
