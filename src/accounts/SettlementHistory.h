#pragma once

// The settlement histories without their windows: the list of the history
// rows one settlement side wrote (XSGL005, JHGL003) under the search fields,
// and the delete of one row with its log line. Both read and delete only the
// signed-in tenant's rows.

#include "accounts/Settlement.h"

#include <QDate>

#include <optional>

namespace axle::accounts {

struct SettlementHistorySearch {
    QString voucherNo;  // HistoryVoucherNo: one number among the settled ones; empty: every row
    bool exact = false;
    QString partner;    // the name or its initials
    QString ywdh;       // "结款单号:"
    QString person;     // skr / fkr
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The statement of the list: date, partner, amount booked, settlement kind,
// person, voucher list and memo (with the row's id), newest first. A voucher
// number matches a whole element of the settled list; a day matches rows
// written with or without a trailing blank after the date.
SettlementQuery settlementHistoryQuery(const UserContext& context, const SettlementSide& side,
                                       const SettlementHistorySearch& search);

// Deletes the tenant's history row by id and logs it whole ("删除"); false
// when there is no such row of the tenant. Throws DbError; nothing is
// written then.
bool deleteSettlementHistory(Database& db, const UserContext& context, const SettlementSide& side, qint64 id);

// The log line of a deleted row: partner, amount booked, vouchers and date.
QString settlementHistoryLogText(const SettlementSide& side, const Row& row);

}  // namespace axle::accounts
