#pragma once

// Moving the lines of one purchase voucher into or out of stock. Purchase
// lines do not point at stock rows: they join rows by the stock match terms
// and the price rule (vouchers/StockLineMove.h); lines that join no row
// become stock rows of their own. The receipt posting brings lines in
// (joining rows of ordinary stores only), the purchase return takes them out.

#include "common/StockMatch.h"
#include "vouchers/StockLineMove.h"
#include "common/UserContext.h"
#include "platform/Database.h"

namespace axle {
class LaterWubiInitials;
}

namespace axle::purchasing {

// Moves the voucher's unposted lines (tenant, number, rk_bs "0"): each group
// changes one joined stock row, lines of groups that joined none become stock
// rows (of negative quantity when going out), and every line is marked posted
// with the tax rate. Under the moving average a row left with nothing (or
// less) keeps a cost: going in it takes the voucher's own price, going out
// its cost stays. Runs inside the caller's transaction.
void moveVoucherLines(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                      const StockMatchTerms& terms, PriceRule rule, StockDirection direction);

// PR_KHGL002_RK for the supplier with its initials computed afresh (or read
// ahead, wubi: of the trimmed name); nothing for an empty name.
void registerPurchaseSupplier(Database& db, const UserContext& context, const QString& supplierName,
                              const LaterWubiInitials* wubi = nullptr);

}  // namespace axle::purchasing
