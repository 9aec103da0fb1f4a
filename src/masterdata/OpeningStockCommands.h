#pragma once

namespace axle::masterdata {

// Registers the main-menu opener of the opening-stock window (D2_5).
void registerOpeningStockCommands();

}  // namespace axle::masterdata
