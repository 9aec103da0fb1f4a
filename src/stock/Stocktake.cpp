/*
 * Keeps stocktakes in the database: headers in KCGL004, their lines in KCGL005, both found by
 * tenant and ywdh. Lines start as copies of stock rows from KCGL001, typed counts go to sl_pd_s,
 * taking over copies them to sl_pd, and the audit may write sl_pd back to the stock rows. Header
 * changes of state carry their claim condition in the UPDATE itself. The operations that change
 * lines each hold a transaction, while the query builders at the end only return SQL text with its
 * binds.
 */
#include "stock/Stocktake.h"

#include "common/LikePattern.h"
#include "common/SearchCondition.h"
#include "common/StoredRange.h"
#include "common/VoucherStates.h"
#include "stock/StockQueries.h"
#include "stock/StockRows.h"

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// The binds the statements here start from; their text must use the names :tenant and :ywdh, and
// further values are inserted into the returned set.
Binds stocktakeKey(const UserContext& context, const QString& number)
{
    return {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, number}};
}

// A reserved header becomes a stocktake in the works with its first line.
void markStarted(Database& db, const UserContext& context, const QString& number, const QString& clerk)
{
    Binds binds = stocktakeKey(context, number);
    binds.insert(u"clerk"_s, clerk);
    // The number of rows changed is not looked at: a header that the claim condition does not
    // match keeps its state and its zdy, without an error.
    db.exec(u"UPDATE KCGL004 SET "_s + targetAssignment(kStocktakeStart)
                + u", zdy = :clerk WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND "_s + claimCondition(kStocktakeStart),
            binds);
}

// Copies stock rows of the condition into lines of the stocktake; a
// stocktake without a number takes none.
int insertLines(Database& db, const UserContext& context, const QString& number, const QString& condition,
                Binds binds)
{
    if (number.trimmed().isEmpty()) throw StocktakeRefused(kStocktakeNoNumberText);
    // The st_ prefix keeps these binds apart from those the condition brings along, such as
    // :stock_id or :pick_ck.
    binds.insert(u"st_ywdh"_s, number);
    binds.insert(u"st_tenant"_s, context.TenantCode);
    binds.insert(u"st_code"_s, context.CurrentUserCode);
    binds.insert(u"st_name"_s, context.CurrentUserName);
    // sl and jhdj are copied as they stand now, so the line keeps the book quantity and cost of
    // this moment even if the stock row changes later. The condition stands in parentheses so that
    // an OR inside it cannot reach beyond the tenant. Inserting in the order of the row ids gives
    // the lines that order too, and sl_pd_s is left out, so a line starts without a typed count.
    return db.execAffected(
        u"INSERT INTO KCGL005 (glkc_id, ywdh, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, ck, dw, sl, jhdj, "
        "SOFT_ZFDMC, sys_Code, sys_Name) "
        "SELECT id, :st_ywdh, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, ck, dw, sl, jhdj, :st_tenant, :st_code, "
        ":st_name FROM KCGL001 WHERE SOFT_ZFDMC = :st_tenant AND ("_s
            + condition + u") ORDER BY id"_s,
        binds);
}

// The header as the window holds it, with the book value of its lines,
// claimed by the move: an audited (or vanished) stocktake is refused.
void writeHeader(Database& db, const UserContext& context, const StocktakeHeader& header, const StocktakeMove& move,
                 const QTime& now, const StocktakeAudit* audit, const QString& refusal)
{
    Binds binds = stocktakeKey(context, header.number);
    binds.insert(u"ywrq"_s, header.date.toString(Qt::ISODate));
    binds.insert(u"ywsj"_s, now.toString(u"hh:mm:ss"_s));
    binds.insert(u"zdy"_s, header.clerk);
    binds.insert(u"pdy"_s, header.counter);
    binds.insert(u"zy"_s, header.summary);
    // Stays empty when parking (audit is null), so the four audit columns are then not touched.
    QString auditColumns;
    if (audit) {
        auditColumns = u", shy = :shy, shrq = :shrq, shbz = :shbz, gxkc = :gxkc"_s;
        binds.insert(u"shy"_s, audit->auditor);
        binds.insert(u"shrq"_s, audit->date.toString(Qt::ISODate));
        binds.insert(u"shbz"_s, audit->remark);
        binds.insert(u"gxkc"_s, audit->updateStock ? u"1"_s : u"0"_s);
    }
    // Test and change are one statement, so when two workstations make the same move, the claim
    // decides for each at the moment of its write. zmzje is summed from the lines as they are now,
    // which is why callers write their line changes first; a stocktake without lines gets 0.
    const int claimed = db.execAffected(
        u"UPDATE KCGL004 SET "_s + targetAssignment(move)
            + u", ywrq = :ywrq, ywsj = :ywsj, "
              "zmzje = (SELECT COALESCE(SUM(jhje), 0) FROM KCGL005 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh), "
              "zdy = :zdy, pdy = :pdy, zy = :zy"_s
            + auditColumns + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND "_s + claimCondition(move),
        binds);
    // The exception leaves the caller before its commit, so the line changes written ahead of the
    // header do not stand without it.
    if (claimed == 0) throw StocktakeRefused(refusal);
}

// The counts as typed become the counts taken over. A count cleared after
// an earlier print is cleared here too, so no stale count stays behind.
// A count whose gain (the computed columns) could not be stored is refused
// before anything is copied.
void copyCounts(Database& db, const UserContext& context, const QString& number)
{
    // A line without a typed count falls back to sl and so gains nothing. With sl 10, sl_pd_s 7
    // and jhdj 2.50 the gain is -3 and its amount -7.50; with no count it is 10 - 10 = 0.
    const QString gain = u"COALESCE(sl_pd_s, sl, 0) - COALESCE(sl, 0)"_s;
    const std::pair<QString, QString> gains[] = {{gain, u"盈亏数量"_s},
                                                 {u"("_s + gain + u") * COALESCE(jhdj, 0)"_s, u"盈亏金额"_s}};
    for (const auto& [value, name] : gains) {
        if (db.scalar(u"SELECT count(*) FROM KCGL005 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND NOT "_s
                          + inStoredRangeSql(value),
                      stocktakeKey(context, number))
                .toInt()
            > 0)
            throw DbError(outOfStoredRangeText(name));
    }
    // Runs over all lines of the stocktake, not only the counted ones; a null in sl_pd_s is what
    // clears an older sl_pd.
    db.exec(u"UPDATE KCGL005 SET sl_pd = sl_pd_s WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
            stocktakeKey(context, number));
}

// search comes by reference because the date range is added to it here, after the caller's own
// fields. The newest headers come first.
BoundCondition headersQuery(SearchCondition& search, StocktakeState state, const DateFilter& dates)
{
    search.dates(u"ywrq"_s, dates.from, dates.to);
    BoundCondition condition = search.condition();
    condition.text += u" AND rk_bs = :state"_s;
    condition.binds.insert(u"state"_s, storedText(state));
    return {u"SELECT * FROM KCGL004 WHERE "_s + condition.text + u" ORDER BY id DESC"_s, condition.binds};
}

}  // namespace

// Used on its own as well as inside the transactions of parkStocktake, takeOverCounts and
// auditStocktake, so Transaction must allow being opened within another. Removals run before
// edits; an edit of a line just removed matches no row and does nothing.
void writeLineChanges(Database& db, const UserContext& context, const QString& number,
                      const StocktakeLineChanges& changes)
{
    Transaction tx(db);
    Binds binds = stocktakeKey(context, number);
    for (qint64 id : changes.removed) {
        binds.insert(u"id"_s, id);
        db.exec(u"DELETE FROM KCGL005 WHERE id = :id AND SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, binds);
    }
    for (const StocktakeLineChanges::Edit& edit : changes.edits) {
        binds.insert(u"id"_s, edit.id);
        // A cleared count is stored as null, bound with the type double so that the parameter
        // still has a type. Null means not counted, which differs from a count of 0: the audit
        // skips the first and sets the stock row to 0 for the second.
        binds.insert(u"count"_s, edit.count.isNull() ? QVariant(QMetaType::fromType<double>()) : edit.count);
        binds.insert(u"remark"_s, edit.remark);
        db.exec(u"UPDATE KCGL005 SET sl_pd_s = :count, bz = :remark WHERE id = :id AND SOFT_ZFDMC = :tenant "
                "AND ywdh = :ywdh"_s,
                binds);
    }
    tx.commit();
}

bool addStocktakeLine(Database& db, const UserContext& context, const QString& number, const QString& clerk,
                      qint64 stockRowId)
{
    Transaction tx(db);
    // When the stock row is gone, the function returns before the header is marked and before the
    // commit. No check is made for a line already on the same stock row; the audit settles such
    // pairs by its order.
    if (insertLines(db, context, number, u"id = :stock_id"_s, {{u"stock_id"_s, stockRowId}}) == 0) return false;
    markStarted(db, context, number, clerk);
    tx.commit();
    return true;
}

// Unlike addStocktakeLine, a condition that finds no stock row still marks the header and commits,
// and the result is 0. The condition is put into a SELECT on KCGL001, so it must name that table's
// columns.
int addStocktakeLinesWhere(Database& db, const UserContext& context, const QString& number, const QString& clerk,
                           const BoundCondition& stockCondition)
{
    Transaction tx(db);
    const int added = insertLines(db, context, number, stockCondition.text, stockCondition.binds);
    markStarted(db, context, number, clerk);
    tx.commit();
    return added;
}

void parkStocktake(Database& db, const UserContext& context, const StocktakeHeader& header,
                   const StocktakeLineChanges& changes, const QTime& now)
{
    Transaction tx(db);
    // Before the header, whose zmzje is summed from the lines left after removals.
    writeLineChanges(db, context, header.number, changes);
    writeHeader(db, context, header, kStocktakePark, now, nullptr,
                u"盘点单据【"_s + header.number + u"】己经审核或己不存在,不能暂存!"_s);
    tx.commit();
}

// Works on the lines alone; the header's state and book value are not written.
void takeOverCounts(Database& db, const UserContext& context, const QString& number,
                    const StocktakeLineChanges& changes)
{
    Transaction tx(db);
    writeLineChanges(db, context, number, changes);
    copyCounts(db, context, number);
    tx.commit();
}

// The steps build on each other: typed counts are saved, copied to sl_pd, the header is claimed,
// and only then is stock changed. A refusal or a DbError at any step ends the whole audit, so a
// stocktake is not marked audited with part of its rows written.
void auditStocktake(Database& db, const UserContext& context, const StocktakeHeader& header,
                    const StocktakeLineChanges& changes, const StocktakeAudit& audit, const QTime& now)
{
    runInTransaction(db, [&] {
        writeLineChanges(db, context, header.number, changes);
        copyCounts(db, context, header.number);
        writeHeader(db, context, header, kStocktakeAudit, now, &audit,
                    u"盘点单据【"_s + header.number + u"】己经审核或己不存在,不能再审核!"_s);
        // Leaves only the lambda: the audit itself still goes through, with gxkc "0" and the stock
        // rows as they were.
        if (!audit.updateStock) return;
        // Rows in the order of their ids (several workstations); of two lines
        // on one row the later one's count stands.
        const auto counted = db.rows(u"SELECT glkc_id, sl_pd FROM KCGL005 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh "
                                     "AND sl_pd IS NOT NULL AND glkc_id IS NOT NULL ORDER BY glkc_id, id"_s,
                                     stocktakeKey(context, header.number));
        // The count replaces the quantity instead of adding the gain: a line copied at 10 and
        // counted as 7 sets the row to 7, even if postings have since brought it to 8. The result
        // is ignored, so a stock row deleted in the meantime is passed over and not made anew.
        for (const Row& line : counted)
            setStockQuantity(db, context, line.value(u"glkc_id"_s).toLongLong(), Money::fromVariant(line.value(u"sl_pd"_s)));
    });
}

// Gives nothing for a number that exists in another state, such as one audited in the meantime,
// just as for an unknown number.
std::optional<Row> parkedStocktake(Database& db, const UserContext& context, const QString& number)
{
    const auto rows = db.rows(u"SELECT * FROM KCGL004 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = "_s
                                  + sqlLiteral(StocktakeState::Parked),
                              stocktakeKey(context, number));
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// The state in the condition protects a stocktake that has been started: its header stays, and the
// call ends without an error.
void dropReservedStocktake(Database& db, const UserContext& context, const QString& number)
{
    db.exec(u"DELETE FROM KCGL004 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = "_s
                + sqlLiteral(StocktakeState::Reserved),
            stocktakeKey(context, number));
}

BoundCondition stocktakeLinesQuery(const UserContext& context, const QString& number)
{
    return {u"SELECT * FROM KCGL005 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id ASC"_s,
            stocktakeKey(context, number)};
}

// Code, name, bin and category go through SearchCondition with its exact flag off, while store,
// model and origin must equal the stored value.
BoundCondition stockLookupCondition(const UserContext& context, const StockLookupFilter& filter)
{
    SearchCondition search(context.TenantCode, false);
    search.field({u"pjbm"_s}, filter.code)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, filter.name)
        .field({u"hw"_s}, filter.bin)
        .field({u"pjfl"_s}, filter.category);
    BoundCondition condition = search.condition();
    const std::pair<const char*, const QString*> picked[] = {
        {"ck", &filter.store}, {"cx", &filter.model}, {"cd", &filter.origin}};
    for (const auto& [column, text] : picked) {
        if (text->trimmed().isEmpty()) continue;
        const QString name = QLatin1String(column);
        // Column names come only from the fixed list above, so joining them into the text is
        // harmless, and the value itself is bound: a store "CCK" adds " AND ck = :pick_ck". The
        // trim only decides whether a value was given; it is bound as it came.
        condition.text += u" AND "_s + name + u" = :pick_"_s + name;
        condition.binds.insert(u"pick_"_s + name, *text);
    }
    return condition;
}

QStringList stockNamesBeginningWith(Database& db, const UserContext& context, const QString& text)
{
    // An empty text would turn into the pattern "%" and list every name of the tenant.
    if (text.isEmpty()) return {};
    QStringList names;
    // The initials are compared in upper case on both sides, the name as typed: "sc" looks for
    // "SC%" in pjmc_jm and pjmc_wbjm and for "sc%" in pjmc. DISTINCT is needed because a part may
    // have several stock rows.
    for (const Row& row : db.rows(u"SELECT DISTINCT pjmc FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND pjmc IS NOT NULL "
                                  "AND (upper(pjmc_jm) LIKE :initials%1 OR upper(pjmc_wbjm) LIKE :initials%1 "
                                  "OR pjmc LIKE :name%1) ORDER BY pjmc"_s.arg(likeEscape()),
                                  {{u"tenant"_s, context.TenantCode},
                                   {u"initials"_s, QString(likeWithWildcards(text.toUpper()) + u"%"_s)},
                                   {u"name"_s, QString(likeWithWildcards(text) + u"%"_s)}}))
        names << row.value(u"pjmc"_s).toString();
    return names;
}

BoundCondition parkedStocktakesQuery(const UserContext& context, const ParkedStocktakeFilter& filter)
{
    SearchCondition search(context.TenantCode, false);
    search.field({u"pdy"_s}, filter.counter).field({u"ywdh"_s}, filter.number);
    return headersQuery(search, StocktakeState::Parked, filter.dates);
}

// Here the caller's filter decides between exact and loose matching; parkedStocktakesQuery always
// passes false.
BoundCondition stocktakeHistoryQuery(const UserContext& context, const StocktakeHistoryFilter& filter)
{
    SearchCondition search(context.TenantCode, filter.exact);
    search.field({u"ywdh"_s}, filter.number).field({u"pdy"_s}, filter.counter).field({u"zdy"_s}, filter.clerk);
    return headersQuery(search, StocktakeState::Audited, filter.dates);
}

}  // namespace axle::stock
