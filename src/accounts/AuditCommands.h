#pragma once

namespace axle::accounts {

// The openers of the finance audit windows: the main menu passes the
// condition "1=1", the navigation panel one voucher kind and asks for the
// list to be searched before the window shows.
void registerAuditCommands();

}  // namespace axle::accounts
