#pragma once

// Receipt stock posting: brings the unposted lines of one purchase voucher
// (receipt or inbound transfer) into stock. Lines do not point at stock rows:
// each group of lines of one part joins a stock row by the stock match
// parameter and changes its quantity and cost by the price rule; lines that
// join no row become stock rows of their own.

#include "common/UserContext.h"
#include "platform/Database.h"

namespace axle {

// The price rules of rkjgbz.
enum class PriceRule {
    MovingAverage,  // "JJRK"
    FirstStays,     // "XRWZ"
    LastWins,       // "HRWZ"
    RowPerCost,     // "FJJRK" and any other value
};

PriceRule priceRuleFromCode(const QString& rkjgbz);

// Posts the voucher's unposted lines (tenant, number, rk_bs "0"): stock rows
// changed or added, each line marked posted with the tax rate exactly when
// its quantity reached stock, and the supplier registered when a name is
// given. One transaction (a savepoint inside the caller's): a failure leaves
// nothing half-posted. The header is the caller's. Throws DbError, also when
// the stock match parameter is not made of known terms.
void rk_stock_js(Database& db, const UserContext& context, const QString& ywdh, double taxRate,
                 const QString& supplierName = QString());

}  // namespace axle
