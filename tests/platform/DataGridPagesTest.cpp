// The list grid reads its rows page by page: every row of the statement comes
// exactly once and in the statement's order across pages, a title sort keeps
// ties in that order, and the footer counts what the statement selects (its
// LIMIT included).

#include "platform/DataGrid.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRows = 700;  // almost three pages

class DataGridPagesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE paged_lines (id INTEGER PRIMARY KEY, grp INTEGER, sl NUMERIC(18,4))"_s);
        Transaction tx(db());
        for (int id = 1; id <= kRows; ++id)
            db().exec(u"INSERT INTO paged_lines (id, grp, sl) VALUES (:id, :grp, 1)"_s, {{u"id"_s, id}, {u"grp"_s, id % 3}});
        tx.commit();
        grid_ = std::make_unique<DataGrid>();
        grid_->setColumns({{u"grp"_s, u"组"_s}, {u"sl"_s, u"数量"_s, true, 60, u"0"_s, true}});
    }

    void TearDown() override
    {
        grid_.reset();
        DbTest::TearDown();
    }

    // The ids of every row, fetching all pages.
    QList<int> allIds()
    {
        grid_->setCurrentRow(kRows + 10);
        QList<int> ids;
        for (int row = 0; row < grid_->fetchedRowCount(); ++row) ids.append(grid_->value(row, u"id"_s).toInt());
        return ids;
    }

    static QList<int> ordered(bool byGroupFirst, bool descending = false)
    {
        QList<int> ids;
        for (int id = 1; id <= kRows; ++id) ids.append(id);
        if (byGroupFirst) {
            std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
                return descending ? a % 3 > b % 3 : a % 3 < b % 3;
            });
        }
        return ids;
    }

    std::unique_ptr<DataGrid> grid_;
};

TEST_P(DataGridPagesTest, EveryRowOnceInTheStatementsOrder)
{
    const struct {
        QString sql;
        QList<int> ids;  // empty: every id once, in any order
        int count;
    } cases[] = {
        {u"SELECT * FROM paged_lines ORDER BY grp, id"_s, ordered(true), kRows},
        {u"SELECT * FROM paged_lines p ORDER BY p.grp DESC, p.id asc"_s, ordered(true, true), kRows},
        {u"SELECT * FROM paged_lines"_s, {}, kRows},
        {u"SELECT * FROM paged_lines ORDER BY id LIMIT 300"_s, ordered(false).mid(0, 300), 300},
        {u"SELECT * FROM paged_lines WHERE id > :from ORDER BY id"_s, ordered(false).mid(600), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        grid_->setQuery(db(), c.sql, c.sql.contains(u":from"_s) ? Binds{{u"from"_s, 600}} : Binds{});
        EXPECT_EQ(grid_->recordCount(), c.count);
        EXPECT_EQ(grid_->footerText(1), QString::number(c.count));
        EXPECT_LE(grid_->fetchedRowCount(), 256);  // the first page only
        QList<int> ids = allIds();
        if (c.ids.isEmpty()) {
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, ordered(false));
        } else {
            EXPECT_EQ(ids, c.ids);
        }
    }
}

TEST_P(DataGridPagesTest, TitleSortKeepsTiesInTheStatementsOrder)
{
    grid_->setQuery(db(), u"SELECT * FROM paged_lines ORDER BY id"_s);
    grid_->sortByColumn(0);
    EXPECT_EQ(allIds(), ordered(true));
    grid_->sortByColumn(0);
    EXPECT_EQ(allIds(), ordered(true, true));
}

// Pages after the first continue after the last row's key: with NULLs and
// long runs of equal keys in the order the grid still holds every row once,
// in the order the statement gives when read whole, with a title sort too.
TEST_P(DataGridPagesTest, PagesAfterTheLastKeyMatchTheWholeStatement)
{
    db().exec(u"CREATE TABLE keyed_rows (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)"_s);
    {
        Transaction tx(db());
        for (int id = 1; id <= kRows; ++id) {
            // Every seventh name is missing; the others repeat in runs.
            const QVariant name = id % 7 == 0 ? QVariant() : QVariant(u"名称%1"_s.arg(id % 5));
            const QVariant qty = id % 11 == 0 ? QVariant() : QVariant(id % 4);
            db().exec(u"INSERT INTO keyed_rows (id, name, qty) VALUES (:id, :name, :qty)"_s,
                      {{u"id"_s, id}, {u"name"_s, name}, {u"qty"_s, qty}});
        }
        tx.commit();
    }
    const auto idsOf = [&](const QString& sql) {
        QList<int> ids;
        for (const Row& row : db().rows(sql)) ids.append(row.value(u"id"_s).toInt());
        return ids;
    };
    grid_->setColumns({{u"name"_s, u"名称"_s}, {u"qty"_s, u"数量"_s}});
    const QString sql = u"SELECT * FROM keyed_rows WHERE id > 3 ORDER BY name DESC, qty, id"_s;
    grid_->setQuery(db(), sql);
    EXPECT_EQ(allIds(), idsOf(sql));
    grid_->sortByColumn(1);  // qty going up, NULLs first, then the statement's order
    EXPECT_EQ(allIds(), idsOf(u"SELECT * FROM keyed_rows WHERE id > 3 ORDER BY qty ASC NULLS FIRST, name DESC, qty, id"_s));
    grid_->sortByColumn(1);
    EXPECT_EQ(allIds(), idsOf(u"SELECT * FROM keyed_rows WHERE id > 3 ORDER BY qty DESC NULLS LAST, name DESC, qty, id"_s));
    EXPECT_EQ(grid_->recordCount(), kRows - 3);
}

// Once the count is known the grid has every row and reads a page when one
// of its rows is first wanted: the last page from the end, one before a page
// read, one after a page read, one far from any by OFFSET. Read in that
// order, keyed or not, the rows are those of the statement read whole, and
// the pages between stay unread.
TEST_P(DataGridPagesTest, RowsWantedOutOfOrderAreTheStatementsRows)
{
    constexpr int kMore = 1700;  // seven pages, the last one short
    db().exec(u"CREATE TABLE long_rows (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)"_s);
    {
        Transaction tx(db());
        for (int id = 1; id <= kMore; ++id) {
            const QVariant name = id % 7 == 0 ? QVariant() : QVariant(u"名称%1"_s.arg(id % 5));
            db().exec(u"INSERT INTO long_rows (id, name, qty) VALUES (:id, :name, :qty)"_s,
                      {{u"id"_s, id}, {u"name"_s, name}, {u"qty"_s, id % 4}});
        }
        tx.commit();
    }
    grid_->setColumns({{u"name"_s, u"名称"_s}, {u"qty"_s, u"数量"_s}});
    for (const QString& sql : {u"SELECT * FROM long_rows ORDER BY name DESC, id"_s,
                               u"SELECT * FROM long_rows l ORDER BY l.name DESC, l.id"_s}) {
        SCOPED_TRACE(sql.toStdString());
        grid_->setQuery(db(), sql);
        ASSERT_EQ(grid_->recordCount(), kMore);
        ASSERT_EQ(grid_->model().rowCount(), kMore);
        QList<int> whole;
        for (const Row& row : db().rows(sql)) whole.append(row.value(u"id"_s).toInt());
        // The last page, the one before it, one far from any, the one after the first.
        for (const int row : {1699, 1400, 700, 300}) EXPECT_EQ(grid_->value(row, u"id"_s).toInt(), whole.at(row)) << row;
        // The first page and the pages of those rows, no other.
        const int page = grid_->pageRows();
        std::set<int> starts{0};
        for (const int row : {1699, 1400, 700, 300}) starts.insert(row - row % page);
        int read = 0;
        for (const int start : starts) read += std::min(page, kMore - start);
        EXPECT_EQ(grid_->fetchedRowCount(), read);
        EXPECT_LT(read, kMore / 2);
        QList<int> ids;
        for (int row = 0; row < kMore; ++row) ids.append(grid_->value(row, u"id"_s).toInt());
        EXPECT_EQ(ids, whole);
        EXPECT_EQ(grid_->fetchedRowCount(), kMore);
    }
}

}  // namespace

AXLE_ON_BOTH_ENGINES(DataGridPagesTest);

}  // namespace axle::test
