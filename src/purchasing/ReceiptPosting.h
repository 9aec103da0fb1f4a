#pragma once

// Receipt stock posting: brings the unposted lines of one purchase voucher
// (receipt or inbound transfer) into stock by the stock match parameter and
// the price rule (PurchaseStockMove.h).

#include "common/UserContext.h"
#include "platform/Database.h"
#include "purchasing/PurchaseStockMove.h"

namespace axle::purchasing {

// Posts the voucher's unposted lines (tenant, number, rk_bs "0"): stock rows
// changed or added, each line marked posted with the tax rate exactly when
// its quantity reached stock, and the supplier registered when a name is
// given. Runs in the caller's transaction, or in one of its own when none is
// open: a failure leaves nothing half-posted. The header is the caller's. Throws DbError, also when
// the stock match parameter is not made of known terms.
void rk_stock_js(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                 const QString& supplierName = QString());

}  // namespace axle::purchasing
