#pragma once

namespace axle::sales {

// Registers the main-menu opener of the sales voucher window (X4_1).
void registerSalesVoucherCommands();

}  // namespace axle::sales
