#pragma once

// The searches of the sales and receipt statistics: booked vouchers and the
// lines of booked vouchers of one kind choice, from the current, archived or
// both statistics views (returns count negative there). Only the signed-in
// tenant's rows are listed; every typed value is bound.

#include "vouchers/VoucherHistoryQuery.h"

#include <QStringList>

namespace axle::accounts {

using vouchers::HistoryDates;
using vouchers::HistoryQuery;
using vouchers::HistorySourceChoice;

// The kind radios: the side's own vouchers ("销售" or "入库"), "调拨", "全部".
enum class StatisticsKind { Own, Transfer, All };

// What the sales and receipt statistics read differently.
struct StatisticsSide {
    QString partner;        // "khmc" or "gysmc", with its initials partner + "_jm"
    QString ownKind;        // "XS" or "RK"
    QString transferKind;   // "DB" or "RD"
    QString excludedKind;   // left out under "全部": "BJ" quotations or "DH" order inquiries
    QString owedColumn;     // the amount owed the payment state compares: "ysje" or "yfje"
    QStringList paymentStates;  // settled, partly settled, open
    QString currentHeaders;     // the current header table
    vouchers::HistorySources headerViews;
    vouchers::HistorySources lineViews;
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
