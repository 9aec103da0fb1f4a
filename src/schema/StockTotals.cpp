/*
 * Sets up, reads and compacts a running total of KCGL001. buildStockTotals runs the engine's
 * statement list once, in order and in one transaction; from then on the triggers it created do
 * the upkeep inside the writers' own statements. stockTotalsQuery adds up whatever rows the table
 * holds, so it serves SQLite's one row and PostgreSQL's many alike, and foldStockTotals may shrink
 * those at any time without changing the result.
 */
#include "schema/StockTotals.h"

#include <QStringList>

namespace axle::schema {

using namespace Qt::StringLiterals;

namespace {

// The summed columns of the stock list's footer.
const QStringList kSummed{u"sl"_s, u"jhje"_s, u"xsje"_s, u"qcsl"_s};

// 256 rows are left as they are; 257 are folded.
constexpr int kFoldAbove = 256;

// Each %1 in the pattern takes the column's name: "sum(%1)" gives "sum(sl), sum(jhje), sum(xsje),
// sum(qcsl)".
QString joined(const QString& pattern)
{
    QStringList parts;
    for (const QString& column : kSummed) parts << pattern.arg(column);
    return parts.join(u", "_s);
}

QStringList sqliteStatements()
{
    // NULL counts as 0 here; added as it is, it would make the total NULL, which the NOT NULL
    // columns refuse, and the stock row's own insert would fail with it.
    const QString add = joined(u"%1 = %1 + COALESCE(new.%1, 0)"_s);
    const QString remove = joined(u"%1 = %1 - COALESCE(old.%1, 0)"_s);
    // A row whose sl goes from 5 to 3 moves the total by 3 - 5 = -2.
    const QString change = joined(u"%1 = %1 + COALESCE(new.%1, 0) - COALESCE(old.%1, 0)"_s);
    return {
        u"CREATE TABLE KCGL001_totals (id INTEGER PRIMARY KEY, grid_count INTEGER NOT NULL, "_s
            + joined(u"%1 NUMERIC NOT NULL"_s) + u")"_s,
        u"INSERT INTO KCGL001_totals (id, grid_count, "_s + kSummed.join(u", "_s) + u") SELECT 1, count(*), "_s
            + joined(u"COALESCE(sum(%1), 0)"_s) + u" FROM KCGL001"_s,
        u"CREATE TRIGGER KCGL001_totals_ai AFTER INSERT ON KCGL001 BEGIN UPDATE KCGL001_totals SET grid_count = "
        "grid_count + 1, "_s + add + u"; END"_s,
        u"CREATE TRIGGER KCGL001_totals_ad AFTER DELETE ON KCGL001 BEGIN UPDATE KCGL001_totals SET grid_count = "
        "grid_count - 1, "_s + remove + u"; END"_s,
        // The value columns follow quantity and prices.
        u"CREATE TRIGGER KCGL001_totals_au AFTER UPDATE OF sl, qcsl, jhdj, xsdj ON KCGL001 BEGIN UPDATE KCGL001_totals "
        "SET "_s + change + u"; END"_s,
    };
}

QStringList postgresStatements()
{
    // The id is left out because the database assigns it.
    const QString columns = u"grid_count, "_s + kSummed.join(u", "_s);
    // An update of three rows from sl 10, 4, 1 to 8, 4, 1 gives 13 - 15 = -2. Statement triggers
    // also fire when no row matched; both sums are then 0 and the WHERE drops the row.
    const QString sums = [] {
        QStringList parts;
        for (const QString& column : kSummed)
            parts << u"COALESCE((SELECT sum(%1) FROM new_rows), 0) - COALESCE((SELECT sum(%1) FROM old_rows), 0)"_s.arg(column);
        return parts.join(u", "_s);
    }();
    // The update function's WHERE is a joined list with ", " turned into " OR ", so its pattern
    // must hold no comma itself.
    return {
        u"CREATE TABLE KCGL001_totals (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, grid_count BIGINT NOT NULL, "_s
            + joined(u"%1 NUMERIC NOT NULL"_s) + u")"_s,
        // Rows are added or taken away by the statement's transition tables
        // (an update changes no count); a statement that changed nothing
        // summed adds nothing.
        u"CREATE OR REPLACE FUNCTION kcgl001_totals_insert() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
        "INSERT INTO KCGL001_totals ("_s + columns + u") SELECT count(*), "_s + joined(u"COALESCE(sum(%1), 0)"_s)
            + u" FROM new_rows HAVING count(*) > 0; RETURN NULL; END $f$"_s,
        u"CREATE OR REPLACE FUNCTION kcgl001_totals_delete() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
        "INSERT INTO KCGL001_totals ("_s + columns + u") SELECT -count(*), "_s + joined(u"-COALESCE(sum(%1), 0)"_s)
            + u" FROM old_rows HAVING count(*) > 0; RETURN NULL; END $f$"_s,
        u"CREATE OR REPLACE FUNCTION kcgl001_totals_update() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
        "INSERT INTO KCGL001_totals ("_s + columns + u") SELECT 0, d.* FROM (SELECT "_s + sums + u") d("_s
            + kSummed.join(u", "_s) + u") WHERE "_s + joined(u"d.%1 <> 0"_s).replace(u", "_s, u" OR "_s)
            + u"; RETURN NULL; END $f$"_s,
        u"CREATE TRIGGER KCGL001_totals_ai AFTER INSERT ON KCGL001 REFERENCING NEW TABLE AS new_rows "
        "FOR EACH STATEMENT EXECUTE FUNCTION kcgl001_totals_insert()"_s,
        u"CREATE TRIGGER KCGL001_totals_ad AFTER DELETE ON KCGL001 REFERENCING OLD TABLE AS old_rows "
        "FOR EACH STATEMENT EXECUTE FUNCTION kcgl001_totals_delete()"_s,
        u"CREATE TRIGGER KCGL001_totals_au AFTER UPDATE ON KCGL001 REFERENCING OLD TABLE AS old_rows "
        "NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION kcgl001_totals_update()"_s,
        // No writer may change KCGL001 between the first figures and the triggers.
        u"LOCK TABLE KCGL001 IN SHARE MODE"_s,
        u"INSERT INTO KCGL001_totals ("_s + columns + u") SELECT count(*), "_s + joined(u"COALESCE(sum(%1), 0)"_s)
            + u" FROM KCGL001"_s,
    };
}

}  // namespace

// The table alone vouches for the triggers, since one transaction creates both.
bool stockTotalsPresent(Database& db) { return db.tableExists(kStockTotalsTable); }

void buildStockTotals(Database& db)
{
    // The CREATE TABLE has no IF NOT EXISTS, so a second run would fail without this check.
    if (stockTotalsPresent(db)) return;
    Transaction tx(db);
    for (const QString& statement : db.engine() == Engine::Sqlite ? sqliteStatements() : postgresStatements())
        db.exec(statement);
    tx.commit();
}

QString stockTotalsQuery()
{
    // Difference rows may be negative: sl of 500, 3 and -20 read as 483.
    return u"SELECT sum(grid_count) AS grid_count, "_s + joined(u"sum(%1) AS %1"_s) + u" FROM KCGL001_totals"_s;
}

void foldStockTotals(Database& db)
{
    if (db.engine() != Engine::Postgres) return;
    if (db.scalar(u"SELECT count(*) FROM KCGL001_totals"_s).toInt() <= kFoldAbove) return;
    // Rows another workstation adds meanwhile are not among those deleted and stay.
    const QString columns = u"grid_count, "_s + kSummed.join(u", "_s);
    // Deleting and inserting in one statement lets a concurrent reader see either the old rows or
    // their sum, never neither. If another fold took the rows first, HAVING prevents a row of NULL
    // sums, which the table would refuse.
    db.exec(u"WITH gone AS (DELETE FROM KCGL001_totals RETURNING *) INSERT INTO KCGL001_totals ("_s + columns
            + u") SELECT sum(grid_count), "_s + joined(u"sum(%1)"_s) + u" FROM gone HAVING count(*) > 0"_s);
}

}  // namespace axle::schema
