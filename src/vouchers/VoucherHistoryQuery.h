#pragma once

// The searches of the history queries of both sides (purchases and order
// inquiries, sales and quotations): booked headers and lines of one voucher
// kind, from the current tables, the archive or both. Only the signed-in tenant's rows are listed; every typed
// value is bound.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"

#include <QDate>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace axle::vouchers {

// The radios "当前记录", "历史记录", "关联查询".
enum class HistorySourceChoice { Current, Archive, Both };

// The table or view a list reads under the source choice.
const QString& sourceOf(const FamilySources& sources, HistorySourceChoice source);

// The two ticked date pickers: both a range, only "from" that one day,
// only "to" everything up to it.
struct HistoryDates {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The filters every list of voucher headers has.
struct HeaderFilter {
    VoucherFamily family = VoucherFamily::Purchase;  // the family listed
    QString kind;  // "RK", "RD", "RT", "DH", "XS", ...: the vouchers whose number holds it; empty lists nothing
    bool exact = false;
    QString gysmc, ywdh, zdy, ywy;  // gysmc: the partner (the family's partner), also by its initials
    HistoryDates dates;
};

struct HistoryHeaderSearch : HeaderFilter {
    HistorySourceChoice source = HistorySourceChoice::Current;
    QString fkfs, fplx;
    QString paymentState;   // fkzt: the items of the family's paymentStates; anything else no condition
    QString takeOverState;  // djzt: "全部未入", "部分转入", "全部己入" on the family's carryColumn; anything else no condition
};

struct HistoryLineSearch {
    VoucherFamily family = VoucherFamily::Purchase;  // the family listed; gysmc is its partner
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

// Narrows a condition to the vouchers whose number holds the kind, or with
// holding false to those whose number does not; an empty kind lists nothing
// (the engines disagree on whether an empty text is inside every other).
void addVoucherKind(BoundCondition& condition, const QString& kind, bool holding = true);

// One fixed condition for the item of a state combo (item, condition); any
// other text adds none.
void addStateChoice(BoundCondition& condition, const QString& state, const QList<std::pair<QString, QString>>& items);

// The items of a payment-state combo (fully paid, partly paid, not paid) as
// conditions on what is still owed (sqje) against the amount due, both
// compared to the cent and by magnitude, so that a return signed negative
// (the statistics views) is in the same state as stored.
QList<std::pair<QString, QString>> paymentStateItems(const QStringList& states, const QString& dueColumn);

// Under "关联查询" a voucher found both current and archived (a transfer to
// the archive cut short) counts once: its archived rows are left out. The
// source carries ls_bs; currentHeaders is the current header table.
void addSingleCopy(BoundCondition& condition, HistorySourceChoice source, const QString& currentHeaders,
                   const QString& tenantCode);

// The condition of the filter on the tenant's headers, narrowed further by
// more fields (column, text) compared in the filter's mode.
BoundCondition headerFilterCondition(const UserContext& context, const HeaderFilter& filter,
                                     std::initializer_list<std::pair<QString, QString>> more = {});

// The condition of the line filter on the tenant's lines, without the kind;
// the partner text (gysmc) is compared with the partner column and its
// initials (partner + "_jm").
BoundCondition lineFilterCondition(const UserContext& context, const HistoryLineSearch& search,
                                   const QString& partner = QStringLiteral("gysmc"));

// Booked headers ("2" posted, "4" audited), newest first.
HistoryQuery historyHeaderQuery(const UserContext& context, const HistoryHeaderSearch& search);

// Lines of vouchers in any state, by number, newest line first.
HistoryQuery historyLineQuery(const UserContext& context, const HistoryLineSearch& search);

}  // namespace axle::vouchers
