#pragma once

// The small statistics of current data: the partner statement of booked
// sales-side and purchase-side vouchers, the customer and part rankings, the
// stock value and the cash journal. Only the signed-in tenant's rows count;
// every typed value is bound. Each date filter follows the ticked pickers:
// both a range, only the first that day, only the second up to it.

#include "common/Money.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <array>

namespace axle::accounts {

using vouchers::HistoryDates;

// Booked sales, outbound transfers and sales returns of a customer, and
// booked receipts, inbound transfers and purchase returns of a supplier of
// that name (every partner when the name is empty), newest first.
struct StatementQueries {
    BoundCondition sales;
    BoundCondition purchases;
};
StatementQueries partnerStatementQueries(const UserContext& context, const QString& name, bool exact,
                                         const HistoryDates& dates);

// Customers by the amount of their booked vouchers (ysje less hxje, as xsje),
// quotations left out, largest first.
BoundCondition customerRankingQuery(const UserContext& context, const HistoryDates& dates);

// Sold parts grouped by code and name and, when asked, model, origin and
// store: quantity, average prices, amounts and profit; largest quantity
// first, parts whose quantities sum to 0 left out.
struct PartGrouping {
    bool cx = true, cd = true, ck = true;
};
BoundCondition partRankingQuery(const UserContext& context, const PartGrouping& grouping, const HistoryDates& dates);

// The cost value of the tenant's whole stock. Throws DbError.
Money stockValue(Database& db, const UserContext& context);

// The cash journal: money in and out in four sections (sales income,
// purchase spending, other income, expenses), as text, with each section's
// sum and statement (for the print).
struct CashJournal {
    QString text;
    std::array<Money, 4> sums{};
    std::array<BoundCondition, 4> sections;
    Money profit() const { return sums[0] + sums[2] - (sums[1] + sums[3]); }
};
// Throws DbError.
CashJournal cashJournal(Database& db, const UserContext& context, const HistoryDates& dates);


}  // namespace axle::accounts
