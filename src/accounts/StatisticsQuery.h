#pragma once

// The searches of the sales and receipt statistics: booked vouchers and the
// lines of booked vouchers of one kind choice, from the current, archived or
// both statistics views (returns count negative there). Only the signed-in
// tenant's rows are listed; every typed value is bound.

#include "common/VoucherFamily.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <QStringList>

namespace axle::accounts {

using vouchers::HistoryDates;
using vouchers::HistoryQuery;
using vouchers::HistorySourceChoice;

// The kind radios: the side's own vouchers ("销售" or "入库"), "调拨", "全部".
enum class StatisticsKind { Own, Transfer, All };

// What the sales and receipt statistics read differently.
// A family as the statistics read it: its partner, owed column, payment
// states and views, and the kinds its choices name.
struct StatisticsSide {
    const FamilyDescription& family;
    QString ownKind;        // "XS" or "RK"
    QString transferKind;   // "DB" or "RD"
    QString excludedKind;   // left out under "全部": "BJ" quotations or "DH" order inquiries
};

const StatisticsSide& salesStatisticsSide();
const StatisticsSide& receiptStatisticsSide();

struct StatisticsHeaderSearch {
    HistorySourceChoice source = HistorySourceChoice::Current;
    StatisticsKind kind = StatisticsKind::All;
    bool exact = false;
    QString partner, ywdh, fkfs, fplx, zdy, ywy;
    QString paymentState;  // one of the side's paymentStates; anything else no condition
    HistoryDates dates;
};

// The line filter of the purchase history (its gysmc the partner, its kind
// text unused) under a kind choice.
struct StatisticsLineSearch : vouchers::HistoryLineSearch {
    StatisticsKind choice = StatisticsKind::All;
};

// Booked vouchers ("2" posted, "4" audited), newest first.
HistoryQuery statisticsHeaderQuery(const UserContext& context, const StatisticsSide& side,
                                   const StatisticsHeaderSearch& search);

// Lines by number, newest line first.
HistoryQuery statisticsLineQuery(const UserContext& context, const StatisticsSide& side,
                                 const StatisticsLineSearch& search);

}  // namespace axle::accounts
