#include "schema/SearchIndexes.h"

#include "common/StockLimits.h"
#include "common/StockTextIndex.h"
#include "common/VoucherStates.h"
#include "schema/StockTotals.h"
#include "schema/TemplateMaker.h"

#include <QStringList>

namespace axle::schema {

using namespace Qt::StringLiterals;

namespace {

// The orders of the stock list, of the month-end balance list (a tenant's
// balance of one year and month, by name, then id) and of the voucher lines'
// histories and statistics (a tenant's lines by number, the newest line of
// a voucher first).
const QStringList kOrderIndexes{u"CREATE INDEX IF NOT EXISTS ix_KCGL001_order ON KCGL001 (pjmc, id)"_s,
                                u"CREATE INDEX IF NOT EXISTS ix_KCJC001_order ON KCJC001 (SOFT_ZFDMC, nf, yf, pjmc, id)"_s,
                                u"CREATE INDEX IF NOT EXISTS ix_XSGL002_order ON XSGL002 (SOFT_ZFDMC, ywdh, id DESC)"_s,
                                u"CREATE INDEX IF NOT EXISTS ix_JHGL002_order ON JHGL002 (SOFT_ZFDMC, ywdh, id DESC)"_s};

// The navigation panel's shortage and overstock counts: partial indexes on
// the rows beyond a limit, their condition written as the counts write it,
// so the engine counts index entries instead of reading every row's limits.
QStringList limitIndexes(Engine engine)
{
    return {u"CREATE INDEX IF NOT EXISTS ix_KCGL001_short ON KCGL001 (SOFT_ZFDMC) WHERE sl < "_s
                + stockLimitSql(engine, u"kcxx"_s),
            u"CREATE INDEX IF NOT EXISTS ix_KCGL001_over ON KCGL001 (SOFT_ZFDMC) WHERE sl > "_s
                + stockLimitSql(engine, u"kcsx"_s)};
}

// The panel's voucher counts: the vouchers awaiting the audit (few, and the
// count reads only the index), and the sales on credit not settled (the
// chase count; settled ones leave the index), written as the counts write them.
QStringList pendingWorkIndexes()
{
    const QString audit = u" WHERE rk_bs = "_s + sqlLiteral(VoucherState::AwaitingAudit);
    return {u"CREATE INDEX IF NOT EXISTS ix_XSGL001_audit ON XSGL001 (SOFT_ZFDMC, rk_bs, ywdh)"_s + audit,
            u"CREATE INDEX IF NOT EXISTS ix_JHGL001_audit ON JHGL001 (SOFT_ZFDMC, rk_bs, ywdh)"_s + audit,
            u"CREATE INDEX IF NOT EXISTS ix_XSGL001_chase ON XSGL001 (SOFT_ZFDMC, hkrq) "
            "WHERE hkbs = '1' AND ROUND(sqje, 2) <> 0"_s};
}

// The indexes both engines build alike, and their names.
QStringList plainIndexes(Engine engine) { return kOrderIndexes + limitIndexes(engine) + pendingWorkIndexes(); }
const QStringList kPlainIndexNames{u"ix_KCGL001_order"_s, u"ix_KCJC001_order"_s, u"ix_XSGL002_order"_s, u"ix_JHGL002_order"_s,
                                   u"ix_KCGL001_short"_s, u"ix_KCGL001_over"_s,
                                   u"ix_XSGL001_audit"_s, u"ix_JHGL001_audit"_s, u"ix_XSGL001_chase"_s};

// The searched columns are compared as lower(x) LIKE ... (the stock
// searches, the lookup lists).
QString trigramIndexName(const QString& table, const QString& column) { return u"ix_"_s + table + u"_tg_"_s + column; }

// PostgreSQL's trigram indexes: each searched column lower-cased, and the
// stock row's name after its first character (the names that hold a text
// other than at their start).
struct TrigramIndex {
    QString name, table, expression;
};
QList<TrigramIndex> trigramIndexes()
{
    QList<TrigramIndex> indexes;
    for (const QString& table : textIndexedTables())
        for (const QString& column : textIndexColumns(table))
            indexes.append({trigramIndexName(table, column), table, u"lower("_s + column + u")"_s});
    indexes.append({u"ix_KCGL001_tg_pjmc_tail"_s, u"KCGL001"_s, stockNameTail()});
    return indexes;
}

QString columnList(const QString& table, const QString& prefix)
{
    QStringList list;
    for (const QString& column : textIndexColumns(table)) list << prefix + column;
    return list.join(u", "_s);
}

// A table's FTS table and its triggers. An update only touches it when a
// searched column changes (postings change quantities and prices only).
QStringList sqliteTextIndex(const QString& table)
{
    const QString fts = table + u"_fts"_s;
    const QString columns = columnList(table, {});
    const QString deleteOld = u"INSERT INTO "_s + fts + u" ("_s + fts + u", rowid, "_s + columns
        + u") VALUES ('delete', old.id, "_s + columnList(table, u"old."_s) + u");"_s;
    const QString insertNew = u"INSERT INTO "_s + fts + u" (rowid, "_s + columns + u") VALUES (new.id, "_s
        + columnList(table, u"new."_s) + u");"_s;
    return {u"CREATE VIRTUAL TABLE "_s + fts + u" USING fts5("_s + columns + u", content='"_s + table
                + u"', content_rowid='id', tokenize='trigram')"_s,
            u"CREATE TRIGGER "_s + fts + u"_ai AFTER INSERT ON "_s + table + u" BEGIN "_s + insertNew + u" END"_s,
            u"CREATE TRIGGER "_s + fts + u"_ad AFTER DELETE ON "_s + table + u" BEGIN "_s + deleteOld + u" END"_s,
            u"CREATE TRIGGER "_s + fts + u"_au AFTER UPDATE OF "_s + columns + u" ON "_s + table + u" BEGIN "_s
                + deleteOld + u" "_s + insertNew + u" END"_s,
            // Rows that were there before the table.
            u"INSERT INTO "_s + fts + u" ("_s + fts + u") VALUES ('rebuild')"_s};
}

bool sqliteObjectExists(Database& db, const QString& type, const QString& name)
{
    return db.scalar(u"SELECT count(*) FROM sqlite_master WHERE type = :type AND lower(name) = lower(:name)"_s,
                     {{u"type"_s, type}, {u"name"_s, name}})
               .toInt()
        > 0;
}

bool trigramAvailable(Database& db)
{
    return db.scalar(u"SELECT count(*) FROM pg_available_extensions WHERE name = 'pg_trgm'"_s).toInt() > 0;
}

}  // namespace

bool searchIndexesPresent(Database& db)
{
    if (!stockTotalsPresent(db)) return false;
    if (presentIndexCount(db, kPlainIndexNames) < kPlainIndexNames.size()) return false;
    if (db.engine() == Engine::Sqlite) {
        for (const QString& table : textIndexedTables())
            if (!sqliteObjectExists(db, u"table"_s, table + u"_fts"_s)
                || !sqliteObjectExists(db, u"trigger"_s, table + u"_fts_au"_s))
                return false;
        return true;
    }
    QStringList trigrams;
    for (const TrigramIndex& index : trigramIndexes()) trigrams << index.name;
    // Without the extension they are left out.
    return presentIndexCount(db, trigrams) == trigrams.size() || !trigramAvailable(db);
}

void buildSearchIndexes(Database& db, const UpgradeProgress& progress)
{
    buildStockTotals(db);
    if (db.engine() == Engine::Sqlite) {
        const int steps = 2;
        for (const QString& statement : plainIndexes(db.engine())) db.exec(statement);
        if (progress) progress(1, steps);
        // Each FTS table, its triggers and its filling stand or fall together.
        for (const QString& table : textIndexedTables()) {
            if (sqliteObjectExists(db, u"table"_s, table + u"_fts"_s)) continue;
            Transaction tx(db);
            for (const QString& statement : sqliteTextIndex(table)) db.exec(statement);
            tx.commit();
        }
        if (progress) progress(2, steps);
        return;
    }
    const bool trigram = trigramAvailable(db);
    const QList<TrigramIndex> trigrams = trigram ? trigramIndexes() : QList<TrigramIndex>{};
    const int steps = 1 + static_cast<int>(trigrams.size());
    for (const QString& statement : plainIndexes(db.engine())) db.exec(statement);
    if (progress) progress(1, steps);
    if (!trigram) return;
    db.exec(u"CREATE EXTENSION IF NOT EXISTS pg_trgm"_s);
    int done = 1;
    for (const TrigramIndex& index : trigrams) {
        db.exec(u"CREATE INDEX IF NOT EXISTS "_s + index.name + u" ON "_s + index.table + u" USING gin ("_s
                + index.expression + u" gin_trgm_ops)"_s);
        if (progress) progress(++done, steps);
    }
}

}  // namespace axle::schema
