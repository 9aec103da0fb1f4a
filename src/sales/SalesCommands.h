#pragma once

namespace axle::sales {

// Registers the main-menu openers of the sales voucher windows: the sale
// (X4_1), the quotation (X4_3), the outbound transfer (X4_5) and the sales
// return (X4_7).
void registerSalesVoucherCommands();

}  // namespace axle::sales
