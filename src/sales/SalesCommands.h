#pragma once

namespace axle::sales {

// Registers the main-menu opener of the sales voucher window (X4_1) and the sales return window (X4_7).
void registerSalesVoucherCommands();

}  // namespace axle::sales
