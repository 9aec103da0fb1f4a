#pragma once

// The stock-back posting of a sales return, window-free: the direct issue of
// the refund dialog and the finance audit run it with the return's number
// and tax rate. A return line names the sold line it returns (glth_id, in
// the sale ywdh_bj), the stock row that line was sold from (glkc_id) and the
// store it goes back to with that store's kind (ck_dd "0" parts store, "1"
// defective "CCK", "2" warranty "SBK"):
//
//  - every sold line loses what the unposted lines return from it (sl_kt);
//    only a posted line of a booked sale or transfer takes a return, and
//    never more than it still allows;
//  - a parts-store line goes back onto the stock row it was sold from, or
//    makes a stock row of its own in the chosen store when that row is gone;
//  - a defective or warranty line joins a stock row of its store kind by the
//    stock match terms (a store term comparing the row's store with the store
//    the part was sold from) and the price rule, as a receipt line does, else
//    makes a stock row of its own in the chosen store with that kind;
//  - every line is posted with the rate.
//
// One transaction (a savepoint inside the caller's): a refusal or a failure
// writes nothing. Lines already posted move nothing again.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/ReturnLineParts.h"
#include "vouchers/ReturnableQuantity.h"

namespace axle::sales {

using vouchers::ReturnRefused;
using vouchers::returnStoreKind;

// Posts the return's unposted lines as above; a sale moved to history is
// lowered in the archive, one deleted there too is passed over. Throws
// ReturnRefused (a quantity not above zero, more than a sold line allows, a
// sold line that is no posted line of a booked sale or transfer) or DbError (also
// when a defective or warranty line meets a stock match parameter that is
// not made of known terms); nothing is written then.
void SalesReturnPosting(Database& db, const UserContext& context, const QString& ywdh, Money taxRate);

}  // namespace axle::sales
