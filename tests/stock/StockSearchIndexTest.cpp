// The stock list's searches through the engines' text indexes give the rows
// of the plain LIKE statement, row for row and in its order: on SQLite the
// statement with the FTS pre-filter against the one without; on PostgreSQL
// the statement served by the trigram indexes against a plain scan. A
// database made before the indexes gets them on upgrade, with the rows that
// were there already.

#include "stock/StockQueries.h"
#include "common/PartSearch.h"
#include "common/StockTextIndex.h"
#include "platform/DataGrid.h"
#include "schema/SearchIndexes.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using stock::StockListFilter;

constexpr int kRows = 3000;

class StockSearchIndexTest : public DbTest {
protected:
    // The stock list's statement for a filter, on either engine.
    static std::function<BoundCondition(Engine)> listOf(std::function<void(StockListFilter&)> set)
    {
        return [set](Engine e) {
            StockListFilter f;
            set(f);
            return stock::stockListQuery(f, e);
        };
    }

    // The part search of the sales window for a name text, in the tenant of fill().
    static std::function<BoundCondition(Engine)> partSearchOf(const QString& text)
    {
        return [text](Engine e) {
            UserContext context;
            context.TenantCode = u"TARNIK"_s;
            const BoundCondition filter = BuildStockPartSearchFilter(u"pjmc"_s, text, context, e);
            return BoundCondition{u"SELECT * FROM KCGL001 WHERE "_s + filter.text + u" ORDER BY pjmc, id"_s, filter.binds};
        };
    }

    static QList<qint64> fetchedIds(const DataGrid& grid)
    {
        QList<qint64> ids;
        for (int row = 0; row < grid.fetchedRowCount(); ++row) ids.append(grid.value(row, u"id"_s).toLongLong());
        return ids;
    }

    // Codes, names, initials and models in mixed letter case, with NULLs,
    // quotes and the LIKE wildcards in the values.
    void fill(int rows)
    {
        const QString columns = u"INSERT INTO KCGL001 (pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, ck, sl, jhdj, SOFT_ZFDMC) "_s;
        const QString values =
            u"SELECT CASE i % 4 WHEN 0 THEN 'B' || i WHEN 1 THEN 'b-' || i WHEN 2 THEN NULL ELSE 'X_' || i || '%' END, "
            "CASE WHEN i % 29 = 0 THEN NULL ELSE '配件' || (i % 97) || CASE WHEN i % 3 = 0 THEN 'Abc' ELSE 'aBC\"' END END, "
            "'PJ' || (i % 97), 'TW' || (i % 89), CASE WHEN i % 5 = 0 THEN NULL ELSE '车型' || (i % 13) || 'SuV' END, "
            "'一号库', i % 7, 5, 'TARNIK' "_s;
        Transaction tx(db());
        if (engine() == Engine::Sqlite) {
            db().exec(columns + u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "_s
                          + values + u"FROM n"_s,
                      {{u"rows"_s, rows}});
        } else {
            db().exec(columns + values + u"FROM generate_series(1, CAST(:rows AS INTEGER)) AS n(i)"_s, {{u"rows"_s, rows}});
        }
        tx.commit();
        if (engine() == Engine::Postgres) db().exec(u"ANALYZE KCGL001"_s);
    }

    QList<qint64> ids(const BoundCondition& query)
    {
        QList<qint64> result;
        for (const Row& row : db().rows(query.text, query.binds)) result.append(row.value(u"id"_s).toLongLong());
        return result;
    }

    // The statement through the index, and the plain statement read without one.
    std::pair<QList<qint64>, QList<qint64>> indexedAndPlain(const StockListFilter& filter)
    {
        return indexedAndPlain([&](Engine e) { return stock::stockListQuery(filter, e); });
    }

    // The same for a statement made for an engine.
    std::pair<QList<qint64>, QList<qint64>> indexedAndPlain(const std::function<BoundCondition(Engine)>& statement)
    {
        if (engine() == Engine::Sqlite) {
            // PostgreSQL's form of the statement has no pre-filter term.
            return {ids(statement(Engine::Sqlite)), ids(statement(Engine::Postgres))};
        }
        const BoundCondition query = statement(Engine::Postgres);
        db().exec(u"SET enable_seqscan = off"_s);
        const QList<qint64> indexed = ids(query);
        db().exec(u"RESET enable_seqscan"_s);
        db().exec(u"SET enable_bitmapscan = off"_s);
        db().exec(u"SET enable_indexscan = off"_s);
        const QList<qint64> plain = ids(query);
        db().exec(u"RESET enable_bitmapscan"_s);
        db().exec(u"RESET enable_indexscan"_s);
        return {indexed, plain};
    }

    void expectSameRows()
    {
        const auto with = [](std::function<void(StockListFilter&)> set) {
            StockListFilter f;
            set(f);
            return f;
        };
        const struct {
            const char* what;
            StockListFilter filter;
        } cases[] = {
            {"code, other case", with([](auto& f) { f.pjbm = u"b12"_s; })},
            {"code with dash", with([](auto& f) { f.pjbm = u"B-1"_s; })},
            {"code, wildcard typed", with([](auto& f) { f.pjbm = u"x_1"_s; })},
            {"code, percent typed", with([](auto& f) { f.pjbm = u"1%"_s; })},
            {"code, two characters", with([](auto& f) { f.pjbm = u"12"_s; })},
            {"name", with([](auto& f) { f.pjmc = u"配件12"_s; })},
            {"name, letters", with([](auto& f) { f.pjmc = u"ABC"_s; })},
            {"name with quote", with([](auto& f) { f.pjmc = u"bc\""_s; })},
            {"name, wildcard between", with([](auto& f) { f.pjmc = u"配件%abc"_s; })},
            {"name, two characters", with([](auto& f) { f.pjmc = u"件1"_s; })},
            {"initials", with([](auto& f) { f.pjmc = u"pj12"_s; })},
            {"model", with([](auto& f) { f.cx = u"suv"_s; })},
            {"model and name", with([](auto& f) { f.cx = u"车型1"_s; f.pjmc = u"配件1"_s; })},
            {"code and store", with([](auto& f) { f.pjbm = u"B10"_s; f.ck = u"一号"_s; })},
            {"nothing found", with([](auto& f) { f.pjmc = u"不存在的配件"_s; })},
            {"exact name", with([](auto& f) { f.pjmc = u"配件12Abc"_s; f.exact = true; })},
            {"whole list", StockListFilter{}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto [indexed, plain] = indexedAndPlain(c.filter);
            EXPECT_EQ(indexed, plain);
        }
        // The cases find something, or they would prove nothing.
        EXPECT_FALSE(indexedAndPlain(cases[0].filter).second.isEmpty());
        EXPECT_FALSE(indexedAndPlain(cases[7].filter).second.isEmpty());
    }
};

TEST_P(StockSearchIndexTest, IndexedSearchesGiveThePlainStatementsRows)
{
    fill(kRows);
    expectSameRows();
    // Rows changed after the indexes were filled are found as they are now.
    db().exec(u"UPDATE KCGL001 SET pjmc = 'B1200改名' WHERE id % 10 = 1"_s);
    db().exec(u"DELETE FROM KCGL001 WHERE id % 10 = 2"_s);
    expectSameRows();
}

TEST_P(StockSearchIndexTest, VoucherPartSearchesGiveThePlainStatementsRows)
{
    fill(kRows);
    const struct {
        const char* field;
        const char* place;  // bmcxsz for codes, mccxsz for names
        QString text;
    } cases[] = {
        {"pjbm", "C", u"b-12"_s},  {"pjbm", "S", u"B12"_s},     {"pjbm", "E", u"99%"_s},
        {"pjbm", "C", u"x_1"_s},   {"pjmc", "C", u"配件12"_s},
        {"pjmc", "S", u"配件1"_s}, {"pjmc", "E", u"abc\""_s},   {"pjmc", "C", u"PJ1"_s},
        {"pjmc", "S", u"tw8"_s},   {"pjmc", "C", u"件1"_s},
    };
    UserContext context;
    context.TenantCode = u"TARNIK"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + c.place + c.text.toStdString());
        context.Parameters.bmcxsz = context.Parameters.mccxsz = QString::fromLatin1(c.place);
        const auto [indexed, plain] = indexedAndPlain([&](Engine e) {
            const BoundCondition filter = BuildStockPartSearchFilter(QString::fromLatin1(c.field), c.text, context, e);
            return BoundCondition{u"SELECT * FROM KCGL001 WHERE "_s + filter.text + u" ORDER BY pjmc, id"_s, filter.binds};
        });
        EXPECT_EQ(indexed, plain);
        EXPECT_FALSE(plain.isEmpty());  // or the case would prove nothing
    }
}

// The list grid reads a search page by page, each page first by walking a
// stretch of 2,048 rows of the order and, when that does not fill it and more
// rows follow, through the search's condition. The cases take either way on
// the first page and on the pages after it; every row comes once, in the
// plain statement's order, and the footer counts them all.
TEST_P(StockSearchIndexTest, GridPagesOfASearchGiveThePlainStatementsRows)
{
    fill(kRows);
    const struct {
        const char* what;
        std::function<BoundCondition(Engine)> statement;
    } cases[] = {
        // Nearly every row, spread over the order: pages walked, the last one not.
        {"name, nearly every row", listOf([](auto& f) { f.pjmc = u"abc"_s; })},
        {"store, every row, no text index", listOf([](auto& f) { f.ck = u"一号库"_s; })},
        // A tenth of the rows at the start of the order: the first page walked, the second not.
        {"name, a tenth early in the order", listOf([](auto& f) { f.pjmc = u"配件1"_s; })},
        // A tenth after 2,048 other rows: the first page not walked, the second one walked to the end.
        {"name, a tenth late in the order", listOf([](auto& f) { f.pjmc = u"配件8"_s; })},
        {"name, the last rows of the order", listOf([](auto& f) { f.pjmc = u"配件9"_s; })},
        {"code, spread over the order", listOf([](auto& f) { f.pjbm = u"b-1"_s; })},
        {"name, few rows", listOf([](auto& f) { f.pjmc = u"配件12"_s; })},
        {"name, two characters", listOf([](auto& f) { f.pjmc = u"件1"_s; })},
        {"nothing found", listOf([](auto& f) { f.pjmc = u"不存在的配件"_s; })},
        {"part search, nearly every row", partSearchOf(u"ABC"_s)},
        {"part search, late in the order", partSearchOf(u"配件8"_s)},
    };
    DataGrid grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoundCondition query = c.statement(engine());
        const GridOrderWalk walk = stockOrderWalk(query);
        ASSERT_FALSE(walk.sql.isEmpty());
        grid.setQuery(db(), query.text, query.binds, walk);
        grid.setCurrentRow(kRows + 10);
        const QList<qint64> shown = fetchedIds(grid);
        const QList<qint64> plain = indexedAndPlain(c.statement).second;
        EXPECT_EQ(shown, plain);
        EXPECT_EQ(grid.recordCount(), plain.size());
    }
}

// A name search for a text without letters walks the run of names that
// begin with it, and takes the rows that hold it elsewhere (later in the
// name, in the initials, without a name) from before and after the run
// through the index. The run's first stretch of 2,048 rows either fills the
// page or, when a second condition leaves out its first rows, is not enough
// and the page is read through the condition.
TEST_P(StockSearchIndexTest, GridFirstPageOfANameRunGivesThePlainStatementsRows)
{
    fill(kRows);
    const QString columns = u"INSERT INTO KCGL001 (pjmc, pjmc_jm, cx, ck, SOFT_ZFDMC) "_s;
    const auto part = [&](const QString& name, const QString& initials) {
        db().exec(columns + u"VALUES (:name, :initials, '车型1SuV', '一号库', 'TARNIK')"_s,
                  {{u"name"_s, name.isEmpty() ? QVariant() : QVariant(name)}, {u"initials"_s, initials}});
    };
    // Before the run (in code point order "X", "件" and "机" come before "配"), in it, after it, no name.
    for (const QString& name : {u"X配件9"_s, u"件配件90"_s, u"配件9"_s, u"金配件9"_s, u"配件9配件9"_s}) part(name, u"PJ"_s);
    part({}, u"配件91"_s);
    part(u"机油"_s, u"配件91"_s);
    // Many rows, without a model: in the run (its first ones: "!" comes first), and before it of another tenant.
    const auto many = [&](const QString& name, int rows, const QString& tenant) {
        const QString values = u"SELECT '"_s + name + u"' || i, 'PJ', NULL, '一号库', '"_s + tenant + u"' "_s;
        db().exec(columns
                      + (engine() == Engine::Sqlite
                             ? QString(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "_s
                                       + values + u"FROM n"_s)
                             : QString(values + u"FROM generate_series(1, CAST(:rows AS INTEGER)) AS n(i)"_s)),
                  {{u"rows"_s, rows}});
    };
    many(u"配件9!"_s, 2100, u"TARNIK"_s);
    many(u"旧配件9"_s, 300, u"OTHER"_s);
    if (engine() == Engine::Postgres) db().exec(u"ANALYZE KCGL001"_s);

    const struct {
        const char* what;
        std::function<BoundCondition(Engine)> statement;
    } cases[] = {
        {"name, rows before the run fill the page", listOf([](auto& f) { f.pjmc = u"配件9"_s; })},
        {"name and model: the run's stretch is not enough", listOf([](auto& f) { f.pjmc = u"配件9"_s; f.cx = u"suv"_s; })},
        {"name, before, in and after a run of few rows", listOf([](auto& f) { f.pjmc = u"配件91"_s; })},
        {"name, no row in the run", listOf([](auto& f) { f.pjmc = u"件90"_s; })},
        {"part search, rows before the run and the run walked", partSearchOf(u"配件9"_s)},
        {"part search, a run of few rows", partSearchOf(u"配件91"_s)},
    };
    DataGrid grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoundCondition query = c.statement(engine());
        const GridOrderWalk walk = stockOrderWalk(query);
        ASSERT_FALSE(walk.run.prefix.isEmpty());
        grid.setQuery(db(), query.text, query.binds, walk);
        const QList<qint64> shown = fetchedIds(grid);
        const QList<qint64> plain = indexedAndPlain(c.statement).second;
        ASSERT_GE(plain.size(), 10);  // or the case would prove little
        EXPECT_EQ(shown, plain.mid(0, shown.size()));
        EXPECT_EQ(shown.size(), std::min<qsizetype>(plain.size(), grid.pageRows()));
    }
    // Letters, a wildcard or fewer than three characters: no run.
    for (const QString& text : {u"配件a"_s, u"配件%"_s, u"件9"_s, u"PJ9"_s}) {
        StockListFilter f;
        f.pjmc = text;
        EXPECT_TRUE(stockOrderWalk(stock::stockListQuery(f, engine())).run.prefix.isEmpty()) << text.toStdString();
    }
}

TEST_P(StockSearchIndexTest, UpgradeBuildsTheIndexesOverRowsAlreadyThere)
{
    // A database from before the indexes.
    if (engine() == Engine::Sqlite) {
        for (const char* trigger : {"KCGL001_fts_ai", "KCGL001_fts_ad", "KCGL001_fts_au"})
            db().exec(u"DROP TRIGGER "_s + QString::fromLatin1(trigger));
        db().exec(u"DROP TABLE KCGL001_fts"_s);
    } else {
        for (const char* column : {"pjbm", "pjmc", "pjmc_jm", "pjmc_wbjm", "cx", "pjmc_tail"})
            db().exec(u"DROP INDEX ix_KCGL001_tg_"_s + QString::fromLatin1(column));
    }
    for (const char* index : {"ix_KCGL001_order", "ix_KCGL001_short", "ix_KCGL001_over"})
        db().exec(u"DROP INDEX "_s + QString::fromLatin1(index));
    fill(kRows / 3);
    ASSERT_FALSE(schema::searchIndexesPresent(db()));

    QList<int> steps;
    schema::buildSearchIndexes(db(), [&](int done, int total) {
        steps.append(done);
        EXPECT_LE(done, total);
    });
    EXPECT_TRUE(schema::searchIndexesPresent(db()));
    EXPECT_FALSE(steps.isEmpty());
    if (engine() == Engine::Sqlite)
        db().exec(u"INSERT INTO KCGL001_fts (KCGL001_fts, rank) VALUES ('integrity-check', 1)"_s);
    expectSameRows();
    // Once is enough: a second run changes nothing.
    schema::buildSearchIndexes(db());
    EXPECT_TRUE(schema::searchIndexesPresent(db()));
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockSearchIndexTest);

}  // namespace axle::test
