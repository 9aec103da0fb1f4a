#pragma once

// The main-menu openers of the settlement windows: Z6_3 "应收款结算" and
// Z6_4 "应付款结算".

namespace axle::accounts {

void registerSettlementCommands();

}  // namespace axle::accounts
