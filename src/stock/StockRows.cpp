#include "stock/StockRows.h"

#include "common/Money.h"
#include "common/StoredRange.h"
#include "common/TextRoutines.h"
#include "platform/JsonRows.h"

#include <QSet>

#include <algorithm>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

Binds rowKey(const UserContext& context, qint64 id)
{
    return {{u"id"_s, id}, {u"tenant"_s, context.TenantCode}};
}

const QString kWhereRow = u" WHERE id = :id AND SOFT_ZFDMC = :tenant"_s;

}  // namespace

const QStringList& stockPriceColumns()
{
    static const QStringList columns{u"jhdj"_s, u"xsdj"_s, u"ycdj"_s, u"pfdj"_s, u"dbdj"_s, u"wbdj"_s};
    return columns;
}

QString knownStockPriceColumn(const QString& name)
{
    for (const QString& column : stockPriceColumns()) {
        if (column.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return column;
    }
    return {};
}

qint64 insertStockRow(Database& db, const UserContext& context, const StockRowValues& v, StockRowOrigin origin,
                      const QString& storeKind)
{
    Binds binds{{u"pjbm"_s, v.pjbm},          {u"pjmc"_s, v.pjmc},   {u"pjmc_jm"_s, v.pjmc_jm},
                {u"pjmc_wbjm"_s, v.pjmc_wbjm}, {u"cx"_s, v.cx},       {u"cx_jm"_s, PinyinInitials(v.cx)},
                {u"tycx"_s, v.tycx},           {u"cd"_s, v.cd},       {u"dw"_s, v.dw},
                {u"pjfl"_s, v.pjfl},           {u"gg"_s, v.gg},       {u"ycbm"_s, v.ycbm},
                {u"hhm"_s, v.hhm},             {u"ck"_s, v.ck},       {u"hw"_s, v.hw},
                {u"kcsx"_s, v.kcsx},           {u"kcxx"_s, v.kcxx},   {u"sl"_s, v.sl.bound()},
                {u"jhdj"_s, v.price.bound()},   {u"xsdj"_s, v.xsdj.bound()}, {u"ycdj"_s, v.ycdj.bound()},
                {u"pfdj"_s, v.pfdj.bound()},   {u"dbdj"_s, v.dbdj.bound()}, {u"wbdj"_s, v.wbdj.bound()},
                {u"bz"_s, v.note},               {u"SOFT_ZFDMC"_s, context.TenantCode},
                {u"sys_Code"_s, context.CurrentUserCode},             {u"sys_Name"_s, context.CurrentUserName}};
    switch (origin) {
    case StockRowOrigin::Ordinary: break;
    case StockRowOrigin::OpeningStock:
        binds.insert(u"qckc_bs"_s, u"1"_s);
        binds.insert(u"qcsl"_s, v.sl.bound());
        break;
    case StockRowOrigin::UrgentSurplus: binds.insert(u"jjkc_bs"_s, u"1"_s); break;
    }
    if (!storeKind.isEmpty()) binds.insert(u"ck_bs"_s, storeKind);
    QStringList columns, marks;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        columns << it.key();
        marks << u":"_s + it.key();
    }
    return db.scalar(u"INSERT INTO KCGL001 ("_s + columns.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s)
                         + u") RETURNING id"_s,
                     binds)
        .toLongLong();
}

std::optional<qint64> insertTransferCopy(Database& db, const UserContext& context, qint64 sourceId,
                                         const QString& targetStore, Money quantity)
{
    // Every column taken from the source as stored; qcsl, ck_bs, qckc_bs and
    // jjkc_bs are left to their defaults.
    static const QString copied = u"pjbm, pjmc, pjmc_jm, pjmc_wbjm, ycbm, hhm, pjfl, gg, cx, cx_jm, tycx, cd, dw, "
                                  u"jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, hw, kcsx, kcxx, bz, SOFT_ZFDMC, sys_Code, "
                                  u"sys_Name"_s;
    Binds binds = rowKey(context, sourceId);
    binds.insert(u"ck"_s, targetStore);
    binds.insert(u"sl"_s, quantity.bound());
    const QVariant id = db.scalar(u"INSERT INTO KCGL001 ("_s + copied + u", ck, sl, glkc_id) SELECT "_s + copied
                                      + u", :ck, :sl, id FROM KCGL001"_s + kWhereRow + u" RETURNING id"_s,
                                  binds);
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

std::optional<Row> stockRow(Database& db, const UserContext& context, qint64 id)
{
    auto rows = db.rows(u"SELECT * FROM KCGL001"_s + kWhereRow, rowKey(context, id));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

namespace {

// Whether the row is there, after refusing (DbError, nothing written) a
// change after which it would hold a quantity or an amount the database
// cannot store: the quantity times each price (computed by the database),
// with the changed columns as bound and the others as stored.
bool storableAfter(Database& db, const UserContext& context, qint64 id, const Binds& changed)
{
    static const std::pair<QString, QString> amounts[] = {{u"jhdj"_s, u"进货金额"_s}, {u"xsdj"_s, u"销售金额"_s},
                                                          {u"ycdj"_s, u"原厂金额"_s}, {u"pfdj"_s, u"批发金额"_s},
                                                          {u"dbdj"_s, u"调拨金额"_s}, {u"wbdj"_s, u"外币金额"_s}};
    const std::optional<Row> row = stockRow(db, context, id);
    if (!row) return false;
    const auto after = [&](const QString& column) {
        return Money::fromVariant(changed.contains(column) ? changed.value(column) : row->value(column));
    };
    const Money sl = after(u"sl"_s);
    requireInStoredRange(sl, u"数量"_s);
    for (const auto& [price, amount] : amounts)
        if (!inStoredRange(after(price)) || !productInStoredRange(sl, after(price))) throw StoredRangeRefused(outOfStoredRangeText(amount));
    return true;
}

}  // namespace

bool addStockQuantity(Database& db, const UserContext& context, qint64 id, Money delta)
{
    Binds binds = rowKey(context, id);
    binds.insert(u"delta"_s, delta.bound());
    return db.execAffected(u"UPDATE KCGL001 SET sl = COALESCE(sl, 0) + :delta"_s + kWhereRow, binds) > 0;
}

bool takeStockQuantity(Database& db, const UserContext& context, qint64 id, Money quantity)
{
    Binds binds = rowKey(context, id);
    binds.insert(u"q"_s, quantity.bound());
    return db.execAffected(u"UPDATE KCGL001 SET sl = sl - :q"_s + kWhereRow + u" AND sl >= :q"_s, binds) > 0;
}

bool setStockQuantity(Database& db, const UserContext& context, qint64 id, Money quantity)
{
    if (!storableAfter(db, context, id, {{u"sl"_s, quantity.bound()}})) return false;
    Binds binds = rowKey(context, id);
    binds.insert(u"q"_s, quantity.bound());
    return db.execAffected(u"UPDATE KCGL001 SET sl = :q"_s + kWhereRow, binds) > 0;
}

bool updateStockRow(Database& db, const UserContext& context, qint64 id, const Binds& columns)
{
    QStringList sets;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!isPlainIdentifier(it.key())) throw DbError(u"invalid stock column "_s + it.key());
        sets << it.key() + u" = :"_s + it.key();
    }
    if (!storableAfter(db, context, id, columns)) return false;
    Binds binds = columns;
    binds.insert(u"row_id"_s, id);
    binds.insert(u"row_tenant"_s, context.TenantCode);
    return db.execAffected(u"UPDATE KCGL001 SET "_s + sets.join(u", "_s) + u" WHERE id = :row_id AND SOFT_ZFDMC = :row_tenant"_s,
                           binds)
        > 0;
}

bool changeStockPrice(Database& db, const UserContext& context, qint64 id, const QString& priceColumn, bool multiply,
                      Money value)
{
    const QString column = knownStockPriceColumn(priceColumn);
    if (column.isEmpty()) throw DbError(u"not a price column: "_s + priceColumn);
    Binds binds = rowKey(context, id);
    binds.insert(u"v"_s, value.bound());
    // Four places and the stored range on both engines: SQLite would keep
    // more places and any magnitude.
    const QString price = u"jhdj "_s + (multiply ? u"*"_s : u"+"_s) + u" CAST(:v AS NUMERIC)"_s;
    // The row's value at the new price too (quantity times price, computed
    // by the database).
    return db.execAffected(u"UPDATE KCGL001 SET "_s + column + u" = ROUND("_s + price + u", 4)"_s + kWhereRow + u" AND "_s
                               + inStoredRangeSql(price) + u" AND "_s
                               + inStoredRangeSql(u"COALESCE(sl, 0) * ROUND("_s + price + u", 4)"_s),
                           binds)
        > 0;
}

bool deleteStockRow(Database& db, const UserContext& context, qint64 id)
{
    return db.execAffected(u"DELETE FROM KCGL001"_s + kWhereRow, rowKey(context, id)) > 0;
}

namespace {

// The names of a change's numbers become the columns of c: plain names only.
void requirePlainValueNames(const QStringList& valueNames)
{
    for (const QString& name : valueNames) {
        if (!isPlainIdentifier(name)) throw DbError(u"invalid value name "_s + name);
    }
}

// The assignments of a change c: the quantity relative to what is stored,
// the cost when an expression is given.
QString changeAssignments(const QString& costExpression)
{
    QString set = u"sl = COALESCE(sl, 0) + c.delta"_s;
    if (!costExpression.isEmpty()) set += u", jhdj = "_s + costExpression;
    return set;
}

// The update of the rows of the changes c with the assignments %1. The tenant
// comes from a one-row table: a condition on the stock rows' own column
// alone makes SQLite build a Bloom filter of the whole table (a scan of every
// row) before it looks up the few.
const QString kChangeFrom = u", t(stock_tenant) AS (SELECT :tenant) UPDATE KCGL001 SET %1 FROM c, t WHERE "
                            u"KCGL001.id = c.row_id AND KCGL001.SOFT_ZFDMC = t.stock_tenant"_s;

// changeStockRows with a condition on each row besides its id (empty: none),
// naming the row's columns and c.delta.
std::vector<qint64> changeStockRowsWhere(Database& db, const UserContext& context, std::vector<StockRowChange> changes,
                                         const QStringList& valueNames, const QString& costExpression, bool rowsLocked,
                                         const QString& rowCondition)
{
    requirePlainValueNames(valueNames);
    if (changes.empty()) return {};
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    const QString set = changeAssignments(costExpression);
    // The changes as one bound value (platform/JsonRows): the statements'
    // texts depend only on the value names, and stay prepared.
    QList<JsonColumn> columns{{u"row_id"_s, JsonType::Integer}, {u"delta"_s, JsonType::Decimal}};
    for (const QString& name : valueNames) columns.append({name, JsonType::Decimal});
    JsonRows rows;
    for (const StockRowChange& change : changes) {
        rows.row().integer(change.id).decimal(change.quantity.trimmedText());
        for (qsizetype v = 0; v < valueNames.size(); ++v) rows.decimal(change.values.value(v).trimmedText());
    }
    const Binds binds{{u"tenant"_s, context.TenantCode}, {u"changes"_s, rows.value()}};
    const QString c = u"WITH c AS ("_s + jsonRowsSelect(db.engine(), u"changes"_s, columns) + u")"_s;
    if (db.engine() == Engine::Postgres && changes.size() > 1 && !rowsLocked) {
        db.execWithNext(c + u" SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND id IN (SELECT row_id FROM c) "
                            u"ORDER BY id FOR UPDATE"_s,
                        binds);
    }
    const auto returned = db.rows(c + kChangeFrom.arg(set)
                                      + (rowCondition.isEmpty() ? QString() : u" AND ("_s + rowCondition + u")"_s)
                                      + u" RETURNING id"_s,
                                  binds);
    std::vector<qint64> changed;
    for (const Row& row : returned) changed.push_back(row.value(u"id"_s).toLongLong());
    std::sort(changed.begin(), changed.end());
    return changed;
}

}  // namespace

std::vector<qint64> addStockQuantities(Database& db, const UserContext& context, const std::map<qint64, Money>& deltas)
{
    std::vector<StockRowChange> changes;
    for (const auto& [id, delta] : deltas) changes.push_back({id, delta, {}});
    return changeStockRows(db, context, std::move(changes));
}

std::vector<qint64> takeStockQuantities(Database& db, const UserContext& context,
                                        const std::map<qint64, Money>& quantities, bool onlyWhileHeld)
{
    std::vector<StockRowChange> changes;
    for (const auto& [id, quantity] : quantities) changes.push_back({id, -quantity, {}});
    // Rounded as quantities are compared everywhere: SQLite keeps them as binary fractions.
    const QString held = u"c.delta >= 0 OR ROUND(COALESCE(KCGL001.sl, 0) + c.delta, 4) >= 0"_s;
    return changeStockRowsWhere(db, context, std::move(changes), {}, {}, false, onlyWhileHeld ? held : QString());
}

std::vector<qint64> changeStockRows(Database& db, const UserContext& context, std::vector<StockRowChange> changes,
                                    const QStringList& valueNames, const QString& costExpression, bool rowsLocked)
{
    return changeStockRowsWhere(db, context, std::move(changes), valueNames, costExpression, rowsLocked, {});
}

std::vector<std::pair<qint64, qint64>> changeFoundStockRows(Database& db, const UserContext& context, const QString& rows,
                                                            Binds binds, const QStringList& valueNames,
                                                            const QString& costExpression)
{
    requirePlainValueNames(valueNames);
    binds.insert(u"tenant"_s, context.TenantCode);
    std::vector<std::pair<qint64, qint64>> changed;
    for (const Row& row : db.rows(rows + kChangeFrom.arg(changeAssignments(costExpression))
                                      + u" RETURNING KCGL001.id AS id, c.n AS n"_s,
                                  binds))
        changed.emplace_back(row.value(u"id"_s).toLongLong(), row.value(u"n"_s).toLongLong());
    std::sort(changed.begin(), changed.end());
    return changed;
}

void serialiseStockParts(Database& db, const UserContext& context, const QList<QStringList>& parts)
{
    if (db.engine() != Engine::Postgres || parts.isEmpty()) return;  // SQLite: the write lock
    QSet<QString> keys;
    for (const QStringList& part : parts) keys.insert((QStringList{kStockTable, context.TenantCode} + part).join(QChar(0x1F)));
    // A lock for each of many thousand parts would fill PostgreSQL's shared
    // lock table (max_locks_per_transaction for each connection) and fail
    // the posting: such a posting takes the tenant's stock whole. Every
    // posting takes the tenant's lock first, so none waits in a circle.
    const Binds tenant{{u"stock_key"_s, advisoryKey(kStockTable + u" whole\n"_s + context.TenantCode)}};
    if (keys.size() > kPartLocksAtMost) {
        db.execWithNext(u"SELECT pg_advisory_xact_lock(CAST(:stock_key AS BIGINT))"_s, tenant);
        return;
    }
    db.execWithNext(u"SELECT pg_advisory_xact_lock_shared(CAST(:stock_key AS BIGINT))"_s, tenant);
    serialiseOnKeys(db, keys.values());
}

void insertStockRowsFromLines(Database& db, const StockRowsFromLines& lines)
{
    if (!isPlainIdentifier(lines.lineTable)) throw DbError(u"invalid line table "_s + lines.lineTable);
    const QString quantity = lines.negate ? u"-COALESCE(sl, 0)"_s : u"COALESCE(sl, 0)"_s;
    QString columns = u"pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, "
                      "kcxx, sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, bz, SOFT_ZFDMC, sys_Code, sys_Name"_s;
    QString values = u"pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, "
                     "kcxx, "_s
                     + quantity + u", COALESCE(jhdj, 0), xsdj, ycdj, pfdj, dbdj, wbdj, pjbz, SOFT_ZFDMC, sys_Code, sys_Name"_s;
    if (lines.keepStoreKind) {
        columns += u", ck_bs"_s;
        values += u", CASE WHEN ck_bs IN ('CCK', 'SBK') THEN ck_bs ELSE '0' END"_s;
    }
    db.execWithNext(u"INSERT INTO KCGL001 ("_s + columns + u") SELECT "_s + values + u" FROM "_s + lines.lineTable
                        + u" WHERE "_s + lines.condition + u" ORDER BY id"_s,
                    lines.binds);
}

}  // namespace axle::stock
