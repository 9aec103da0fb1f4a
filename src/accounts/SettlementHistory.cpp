/*
 * Builds the SQL that lists one side's settlement history and deletes single rows of it. Table and
 * column names come from the side's family, so receivables and payables share the code, while
 * search values travel as binds. A delete reads the row, removes it and logs it in one
 * transaction.
 */
#include "accounts/SettlementHistory.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/SearchCondition.h"
#include "common/SystemLog.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// Shared by the list and the delete, so a row read for deletion carries the columns
// settlementHistoryLogText needs.
QString listColumns(const SettlementSide& side)
{
    return u"id, "_s + side.family.settlementDate + u", "_s + side.family.partner + u", bcjk, jsfs, "_s + side.family.settlementPerson
        + u", ywdh, "_s + side.family.settlementMemo;
}

}  // namespace

SettlementQuery settlementHistoryQuery(const UserContext& context, const SettlementSide& side,
                                       const SettlementHistorySearch& search)
{
    SearchCondition condition(context.TenantCode, search.exact);
    condition.field({side.family.partner, side.family.partner + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({side.family.settlementPerson}, search.person)
        .days(side.family.settlementDate, search.from, search.to);
    BoundCondition where = condition.condition();
    // With voucherNo "XS1", a stored "XS1,XS12" is compared as ",XS1,XS12," and matches "%,XS1,%";
    // a stored "XS12" becomes ",XS12," and does not.
    if (!search.voucherNo.isEmpty()) {
        // A whole element of the comma-joined list, not a part of a longer number.
        where.text += u" AND (',' || ywdh || ',') LIKE :element"_s + likeEscape();
        where.binds.insert(u"element"_s, QString(u"%,"_s + likeLiteral(search.voucherNo) + u",%"_s));
    }
    return {u"SELECT "_s + listColumns(side) + u" FROM "_s + side.family.settlementTable + u" WHERE "_s + where.text
                + u" ORDER BY id DESC"_s,
            where.binds};
}

// keepsPrepaid doubles as the mark of the receivable side here. Taking ten characters of the date
// drops a trailing blank.
QString settlementHistoryLogText(const SettlementSide& side, const Row& row)
{
    const bool receivable = side.keepsPrepaid;
    return (receivable ? u"删除应收款历史客户名称为["_s : u"删除应付款历史供应商名称为["_s)
        + row.value(side.family.partner).toString() + u"]金额为["_s
        + Money::fromVariant(row.value(u"bcjk"_s)).text(Money::kCents) + u"]单号为["_s + row.value(u"ywdh"_s).toString()
        + u"]日期为["_s + row.value(side.family.settlementDate).toString().left(10) + u"]的记录"_s;
}

bool deleteSettlementHistory(Database& db, const UserContext& context, const SettlementSide& side, qint64 id)
{
    bool deleted = false;
    runInTransaction(db, [&] {
        const Binds binds{{u"id"_s, id}, {u"tenant"_s, context.TenantCode}};
        const std::vector<Row> rows = db.rows(u"SELECT "_s + listColumns(side) + u" FROM "_s + side.family.settlementTable
                                                  + u" WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                                              binds);
        // The row is read first because its contents are gone after the DELETE. If it vanishes in
        // between, the affected count is 0, so nothing is logged and the result is false.
        deleted = !rows.empty()
            && db.execAffected(u"DELETE FROM "_s + side.family.settlementTable + u" WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                               binds)
                == 1;
        if (deleted) WriteSystemLog(db, context, settlementHistoryLogText(side, rows.front()), u"删除"_s);
    });
    return deleted;
}

}  // namespace axle::accounts
