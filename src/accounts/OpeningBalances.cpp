/*
 * Stores, edits, deletes, settles and queries opening receivables and payables with one set of
 * functions, the side choosing the table and column names. Those names are spliced into the SQL
 * text, while typed values travel as named binds together with the tenant code. Insert and update
 * share one set of binds. A settlement is a single guarded UPDATE, and a second read finds the
 * reason when it changes nothing. The list and search queries are only built here, as text and
 * binds for the caller to run.
 */
#include "accounts/OpeningBalances.h"

#include "common/TextRoutines.h"
#include "accounts/OpeningCloseOut.h"
#include "common/SearchCondition.h"
#include "common/StoredRange.h"
#include "common/TenantRows.h"

namespace axle::accounts {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The bind names must match the placeholders of both the INSERT and the UPDATE. Both sets of
// initials are derived from the name on each call, so renaming an entry also renews what the
// initials search matches. The creator is left out because only the INSERT writes it.
Binds entryBinds(Database& db, const UserContext& context, const OpeningEntry& entry)
{
    return {{QStringLiteral("code"), entry.code},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("name_jm"), PinyinInitials(entry.name)},
            {QStringLiteral("name_wbjm"), WubiInitials(db, entry.name)},
            {QStringLiteral("amount"), entry.amount.bound()},
            {QStringLiteral("fsrq"), entry.fsrq.toString(kDateFormat)},
            {QStringLiteral("ywy"), entry.ywy},
            {QStringLiteral("bz"), entry.bz},
            {QStringLiteral("tenant"), context.TenantCode}};
}

}  // namespace

// The initialisers are positional and follow the field order of BalanceColumns, so a new field
// needs its value at the same place in both sides. Both objects are static, so the returned
// reference stays valid for callers that keep it.
const BalanceColumns& balanceColumns(BalanceSide side)
{
    static const BalanceColumns receivable{QStringLiteral("JCDA005"),   QStringLiteral("khbm"),    QStringLiteral("khmc"),
                                           QStringLiteral("khmc_jm"),   QStringLiteral("khmc_wbjm"), QStringLiteral("yszk"),
                                           QStringLiteral("ssje"),      QStringLiteral("jkrq"),    QStringLiteral("skr"),
                                           QStringLiteral("KHGL001")};
    static const BalanceColumns payable{QStringLiteral("JCDA006"),    QStringLiteral("gysbm"),    QStringLiteral("gysmc"),
                                        QStringLiteral("gysmc_jm"),   QStringLiteral("gysmc_wbjm"), QStringLiteral("yfzk"),
                                        QStringLiteral("sfje"),       QStringLiteral("fkrq"),     QStringLiteral("fkr"),
                                        QStringLiteral("KHGL002")};
    return side == BalanceSide::Receivable ? receivable : payable;
}

bool openingClosedOut(BalanceSide side, const SystemParameters& parameters)
{
    return openingPartClosed(side == BalanceSide::Receivable ? OpeningPart::Receivables : OpeningPart::Payables, parameters);
}

EntryProblem checkOpeningEntry(const OpeningEntry& entry)
{
    // The name is tested first, so an entry with neither name nor amount reports NameEmpty.
    // Trimming serves the test alone: a name of blanks is refused, but an accepted name is stored
    // as typed, with its outer blanks.
    if (entry.name.trimmed().isEmpty()) return EntryProblem::NameEmpty;
    if (entry.amount.isZero()) return EntryProblem::AmountZero;
    return EntryProblem::None;
}

QString entryProblemText(BalanceSide side, EntryProblem problem)
{
    const bool receivable = side == BalanceSide::Receivable;
    switch (problem) {
    case EntryProblem::NameEmpty:
        return receivable ? QStringLiteral("[客户名称]不能为空!") : QStringLiteral("[供应商名称]不能为空!");
    case EntryProblem::AmountZero:
        return receivable ? QStringLiteral("[应收帐款]不能为零!") : QStringLiteral("[应付帐款]不能为零!");
    case EntryProblem::None: break;
    }
    return {};
}

// Does not run checkOpeningEntry itself; an entry has to pass that check before it gets here.
void addOpeningEntry(Database& db, const UserContext& context, BalanceSide side, const OpeningEntry& entry)
{
    const BalanceColumns& c = balanceColumns(side);
    Binds binds = entryBinds(db, context, entry);
    binds.insert(QStringLiteral("user_code"), context.CurrentUserCode);
    binds.insert(QStringLiteral("user_name"), context.CurrentUserName);
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, fsrq, ywy, bz, SOFT_ZFDMC, sys_Code, sys_Name) "
                           "VALUES (:code, :name, :name_jm, :name_wbjm, :amount, :fsrq, :ywy, :bz, :tenant, :user_code, "
                           ":user_name)")
                .arg(c.table, c.code, c.name, c.nameJm, c.nameWbjm, c.amount),
            binds);
}

void updateOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id, const OpeningEntry& entry)
{
    const BalanceColumns& c = balanceColumns(side);
    Binds binds = entryBinds(db, context, entry);
    binds.insert(QStringLiteral("id"), id);
    // The creator columns and the settlement columns are not in the SET list, so an edit keeps who
    // entered the row and any discount, payment, date and settler already recorded.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = :code, %3 = :name, %4 = :name_jm, %5 = :name_wbjm, %6 = :amount, "
                           "fsrq = :fsrq, ywy = :ywy, bz = :bz WHERE id = :id AND SOFT_ZFDMC = :tenant")
                .arg(c.table, c.code, c.name, c.nameJm, c.nameWbjm, c.amount),
            binds);
}

bool deleteOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id)
{
    const BalanceColumns& c = balanceColumns(side);
    const bool receivable = side == BalanceSide::Receivable;
    // The helper is given the name column and a function that turns the deleted row's name into
    // the log text, so the log can still name the entry after it is gone.
    return deleteTenantRowLogged(db, context, c.table, id, c.name, [receivable](const QString& name) -> QString {
        return (receivable ? QStringLiteral("删除期初应收款,客户名称为[") : QStringLiteral("删除期初应付款,供应商名称为["))
               + name + QLatin1Char(']');
    });
}

void settleOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id,
                        const OpeningSettlement& settlement)
{
    const BalanceColumns& c = balanceColumns(side);
    // Both amounts are checked before the database is touched, each under its own label, so the
    // message names the amount at fault.
    requireInStoredRange(settlement.discount, QStringLiteral("优惠金额"));
    requireInStoredRange(settlement.paid,
                         side == BalanceSide::Receivable ? QStringLiteral("实收金额") : QStringLiteral("实付金额"));
    // The key is kept apart from the full binds because the count query further down uses just
    // these two placeholders.
    const Binds key{{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}};
    Binds binds = key;
    binds.insert({{QStringLiteral("discount"), settlement.discount.bound()},
                  {QStringLiteral("paid"), settlement.paid.bound()},
                  {QStringLiteral("date"), settlement.date.toString(kDateFormat)},
                  {QStringLiteral("settler"), settlement.settler}});
    // What is still owed (sqje), computed by the database, must be storable too.
    const QString owed = QStringLiteral("COALESCE(%1, 0) - :discount - :paid").arg(c.amount);
    // The condition works out the remaining debt from the original amount, not from the current
    // sqje, because a settlement overwrites the earlier one instead of adding to it. With an
    // amount of 500, a discount of 20 and 300 paid, 180 must fit the stored range, whatever was
    // settled before. Testing it inside the UPDATE means a refused settlement writes nothing.
    if (db.execAffected(QStringLiteral("UPDATE %1 SET yhje = :discount, %2 = :paid, %3 = :date, %4 = :settler "
                                       "WHERE id = :id AND SOFT_ZFDMC = :tenant AND ")
                            .arg(c.table, c.paid, c.settleDate, c.settler)
                            + inStoredRangeSql(owed),
                        binds)
        == 1)
        return;
    // No changed row has two possible causes. If the id no longer exists for the tenant, the entry
    // is gone; if it still exists, only the range condition can have stopped the UPDATE.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id = :id AND SOFT_ZFDMC = :tenant").arg(c.table), key).toInt() == 0)
        throw DbError(kEditedRecordGoneText);
    throw StoredRangeRefused(outOfStoredRangeText(QStringLiteral("未结金额")));
}

BoundCondition openEntriesQuery(BalanceSide side, const UserContext& context)
{
    // Rounding to two places keeps remainders below half a cent off the list: 0.004 counts as
    // settled. A row whose sqje is NULL is not listed either, since the comparison is then not
    // true.
    return {QStringLiteral("SELECT * FROM %1 WHERE SOFT_ZFDMC = :tenant AND ROUND(sqje, 2) <> 0 ORDER BY id DESC")
                .arg(balanceColumns(side).table),
            {{QStringLiteral("tenant"), context.TenantCode}}};
}

BoundCondition openingEntrySearchQuery(BalanceSide side, const UserContext& context, const OpeningEntrySearch& search)
{
    const BalanceColumns& c = balanceColumns(side);
    // The false selects matching by content instead of exact equality. The condition's text is
    // placed directly after WHERE, so it must hold at least one term even when no search field is
    // filled.
    SearchCondition condition(context.TenantCode, false);
    condition.field({c.code}, search.code)
        .field({c.name, c.nameJm}, search.name)
        .field({QStringLiteral("ywy")}, search.ywy)
        .field({QStringLiteral("bz")}, search.bz)
        .dates(QStringLiteral("fsrq"), search.from, search.to);
    return {QStringLiteral("SELECT * FROM %1 WHERE ").arg(c.table) + condition.condition().text
                + QStringLiteral(" ORDER BY id ASC"),
            condition.condition().binds};
}

std::optional<Row> openingPartnerContact(Database& db, const UserContext& context, BalanceSide side, const QString& name)
{
    // Names need not be unique among partners; with duplicates the one with the lowest id is
    // taken, so repeated lookups agree.
    const auto rows = db.rows(QStringLiteral("SELECT xm, dh, cz, dz, yb, bz FROM %1 WHERE SOFT_ZFDMC = :tenant AND mc = :name "
                                             "ORDER BY id LIMIT 1")
                                  .arg(balanceColumns(side).partnerTable),
                              {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("name"), name}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

}  // namespace axle::accounts
