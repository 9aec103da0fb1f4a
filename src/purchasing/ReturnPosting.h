#pragma once

// Purchase return posting: takes the unposted lines of one return out of
// stock and lowers the returnable quantity sl_kt of the purchase lines they
// were returned from.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "purchasing/PurchaseIssue.h"
#include "vouchers/ReturnableQuantity.h"

namespace axle::purchasing {

using vouchers::nonPositiveReturnText;
using vouchers::overReturnText;
using vouchers::ReturnRefused;

// Posts the return's unposted lines (tenant, number, rk_bs "0") in the
// caller's transaction, or in one of its own when none is open:
// - each source line (ywdh = ywdh_dh, id = glth_id) loses the quantities of
//   the lines returned from it; one that would fall below zero refuses the
//   whole return (ReturnRefused); a source line moved to history loses them
//   in the archive, one deleted there too is left;
// - the lines leave stock by the receipt's match terms, always with the store,
//   and its price rule (PurchaseStockMove.h); lines that find no stock row
//   become stock rows of negative quantity;
// - every line is posted with the tax rate, and the supplier registered when a
//   name is given.
// Lines already posted are neither lowered nor taken out again. The header is
// the caller's. Throws DbError, also when the stock match parameter is not
// made of known terms.
void th_stock_js(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                 const QString& supplierName = QString());

}  // namespace axle::purchasing
