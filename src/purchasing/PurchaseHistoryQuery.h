#pragma once

// The searches of the purchase and order-inquiry history queries: booked
// headers and lines of one voucher kind, from the current tables, the
// archive or both. Only the signed-in tenant's rows are listed; every typed
// value is bound.

#include "common/UserContext.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace axle::purchasing {

// The radios "当前记录", "历史记录", "关联查询".
enum class HistorySourceChoice { Current, Archive, Both };

// The two ticked date pickers: both a range, only "from" that one day,
// only "to" everything up to it.
struct HistoryDates {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The filters every list of purchase headers has.
struct HeaderFilter {
    QString kind;  // "RK", "RD", "RT", "DH": the vouchers whose number holds it; empty lists nothing
    bool exact = false;
    QString gysmc, ywdh, zdy, ywy;  // the supplier also by its initials
    HistoryDates dates;
};

struct HistoryHeaderSearch : HeaderFilter {
    HistorySourceChoice source = HistorySourceChoice::Current;
    QString fkfs, fplx;
    QString paymentState;   // fkzt: "全部付清", "部分付款", "尚未付款"; anything else no condition
    QString takeOverState;  // djzt: "全部未入", "部分转入", "全部己入"; anything else no condition
};

struct HistoryLineSearch {
    QString kind;
    HistorySourceChoice source = HistorySourceChoice::Current;
    bool exact = false;
    QString pjbm, pjmc, gysmc, cx, cd, ck;
    HistoryDates dates;
};

struct HistoryQuery {
    QString sql;
    Binds binds;
};

// The condition of the filter on the tenant's headers, narrowed further by
// more fields (column, text) compared in the filter's mode.
BoundCondition headerFilterCondition(const UserContext& context, const HeaderFilter& filter,
                                     std::initializer_list<std::pair<QString, QString>> more = {});

// Booked headers ("2" posted, "4" audited), newest first.
HistoryQuery historyHeaderQuery(const UserContext& context, const HistoryHeaderSearch& search);

// Lines of vouchers in any state, by number, newest line first.
HistoryQuery historyLineQuery(const UserContext& context, const HistoryLineSearch& search);

}  // namespace axle::purchasing
