#pragma once

namespace axle::stock {

// Registers the main-menu opener of the opening-stock window (D2_5).
void registerOpeningStockCommands();

}  // namespace axle::stock
