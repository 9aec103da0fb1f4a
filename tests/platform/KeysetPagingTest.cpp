// Keyset paging takes only the statements of its shape: each statement of the
// table below is accepted or refused, and either way its pages, read one
// after the other from the first or one before the other from the last, hold
// the rows the statement gives when read whole.

#include "platform/KeysetPaging.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// 500 rows make twelve full pages of 40 and a last one of 20, so a short last page is met from
// both ends.
constexpr int kRows = 500;
constexpr int kPage = 40;

struct PagingCase {
    const char* name;
    QString sql;
    bool keyset;
    bool totalOrder = true;  // false: rows compared without their order
};

const PagingCase kCases[] = {
    // accepted
    {"byId", u"SELECT * FROM keyed_rows ORDER BY id"_s, true},
    {"lowerCaseBindsTerminator", u"select * from keyed_rows where qty > :q order by name desc, qty, id asc;"_s, true},
    {"clausesInParentheses",
     u"SELECT * FROM keyed_rows WHERE name IN (SELECT name FROM keyed_rows GROUP BY name ORDER BY name LIMIT 2) "
     "ORDER BY keyed_rows.name, id"_s,
     true},
    {"clausesInAString", u"SELECT * FROM keyed_rows WHERE name <> 'x UNION y ORDER BY z' ORDER BY id"_s, true},
    {"linesAndNulls", u"SELECT *\nFROM keyed_rows\nWHERE qty IS NOT NULL OR name IS NULL\nORDER BY qty DESC, id"_s, true},
    {"inexactKeyByOffset", u"SELECT * FROM keyed_rows ORDER BY price, id"_s, true},
    {"idGoingDown", u"SELECT * FROM keyed_rows ORDER BY name, id DESC"_s, true},
    {"orderWithoutId", u"SELECT * FROM keyed_rows WHERE qty > :q ORDER BY name"_s, true, false},
    {"unordered", u"SELECT * FROM keyed_rows"_s, true, false},
    // refused
    {"idNotLast", u"SELECT * FROM keyed_rows ORDER BY id, name"_s, false},
    {"alias", u"SELECT * FROM keyed_rows k ORDER BY k.id"_s, false},
    {"columnList", u"SELECT id, name, qty FROM keyed_rows ORDER BY id"_s, false},
    {"distinct", u"SELECT DISTINCT * FROM keyed_rows ORDER BY id"_s, false},
    {"union",
     u"SELECT * FROM keyed_rows WHERE qty = 1 UNION ALL SELECT * FROM keyed_rows WHERE name = '名称1' ORDER BY id"_s,
     false, false},
    {"groupBy", u"SELECT * FROM keyed_rows WHERE qty > 0 GROUP BY id ORDER BY id"_s, false},
    {"view", u"SELECT * FROM keyed_view ORDER BY id"_s, false},
    {"limit", u"SELECT * FROM keyed_rows ORDER BY id LIMIT 150"_s, false},
    {"nullsPlaced", u"SELECT * FROM keyed_rows ORDER BY qty NULLS FIRST, id"_s, false},
    {"commentAfterTheOrder", u"SELECT * FROM keyed_rows ORDER BY id -- 编号"_s, false},
    {"commentInTheCondition", u"SELECT * FROM keyed_rows WHERE qty = 1 -- 数量\nORDER BY id"_s, false},
    {"join", u"SELECT * FROM keyed_rows CROSS JOIN (SELECT 1 AS one) o ORDER BY id"_s, false},
    {"viewUnordered", u"SELECT * FROM keyed_view"_s, false, false},
};

class KeysetPagingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // REAL has four bytes on PostgreSQL and eight on SQLite, and a tenth such as 0.1 is held
        // inexactly in either. The inexactKeyByOffset case orders by this column.
        db().exec(u"CREATE TABLE keyed_rows (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, price REAL)"_s);
        db().exec(u"CREATE VIEW keyed_view AS SELECT * FROM keyed_rows"_s);
        Transaction tx(db());
        for (int id = 1; id <= kRows; ++id) {
            // Missing names and quantities, runs of equal ones, repeated prices.
            const QVariant name = id % 7 == 0 ? QVariant() : QVariant(u"名称%1"_s.arg(id % 5));
            // Runs are longer than a page: 71 names and 45 quantities are null, and each other
            // quantity stands in more than 100 rows, so page borders fall between equal and
            // between null keys. Row 77 has neither name nor quantity; row 6 has 名称1, 2 and 0.6.
            const QVariant qty = id % 11 == 0 ? QVariant() : QVariant(id % 4);
            db().exec(u"INSERT INTO keyed_rows (id, name, qty, price) VALUES (:id, :name, :qty, :price)"_s,
                      {{u"id"_s, id}, {u"name"_s, name}, {u"qty"_s, qty}, {u"price"_s, (id % 9) / 10.0}});
        }
        tx.commit();
    }

    QList<int> wholeIds(const QString& sql, const Binds& binds)
    {
        QList<int> ids;
        for (const Row& row : db().rows(sql, binds)) ids.append(row.value(u"id"_s).toInt());
        return ids;
    }

    // The ids of every page, each read after the one before it.
    static QList<int> forwardIds(const KeysetPaging& pages)
    {
        QList<int> ids;
        // The first read knows no row and no names. The names it brings are handed to each later
        // read, with the last row of the page before as the place to go on from.
        GridPage page = pages.read(0, kPage, nullptr, {});
        const QStringList names = page.names;
        while (true) {
            for (const QList<QVariant>& row : page.rows) ids.append(row.at(names.indexOf(u"id"_s)).toInt());
            // A page that is not full is the last. When the number of rows is a multiple of 40,
            // one more read is needed and comes back empty.
            if (static_cast<int>(page.rows.size()) < kPage) return ids;
            // back() needs a row, which a full page has. The pointer is into the old page, which
            // is replaced only once the read has returned.
            page = pages.read(static_cast<int>(ids.size()), kPage, &page.rows.back(), names);
        }
    }

    // The ids of every page of count rows, the last one first and each
    // other one before the one after it.
    static QList<int> backwardIds(const KeysetPaging& pages, int count, const QStringList& names)
    {
        // Where the last page starts: 500 rows give 499 / 40 * 40 = 480 and 20 rows to read, 480
        // rows give 440 and a full 40. Without the - 1, 480 rows would start an empty page at 480.
        int start = (count - 1) / kPage * kPage;
        GridPage page = pages.readBefore(start, count - start, nullptr, names);
        QList<int> ids;
        while (true) {
            QList<int> earlier;
            for (const QList<QVariant>& row : page.rows) earlier.append(row.at(names.indexOf(u"id"_s)).toInt());
            // Pages come last first but hold their rows in the statement's order, so each goes in
            // front as a whole.
            ids = earlier + ids;
            // front() below must not be asked of an empty page. If the pages end too soon, the
            // comparison with the whole statement shows it.
            if (start == 0 || page.rows.empty()) return ids;
            start -= kPage;
            page = pages.readBefore(start, kPage, &page.rows.front(), names);
        }
    }
};

TEST_P(KeysetPagingTest, AcceptsItsShapeOnlyAndPagesTheWholeStatement)
{
    const Binds binds{{u"q"_s, 1}};
    for (const PagingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Binds used = c.sql.contains(u":q"_s) ? binds : Binds{};
        const KeysetPaging pages(db(), c.sql, used);
        EXPECT_EQ(pages.keyset(), c.keyset);

        QList<int> whole = wholeIds(GridStatement::parse(c.sql).text, used);
        // More than 80 rows means at least three pages, so one in the middle has neighbours on
        // both sides. The narrowest case is clausesInParentheses on SQLite, where nulls sort
        // first: LIMIT 2 takes null and 名称0, and IN matches only the 100 - 14 = 86 rows of 名称0.
        ASSERT_GT(whole.size(), 2 * kPage);
        QList<int> ids = forwardIds(pages);
        QList<int> backward = backwardIds(pages, static_cast<int>(whole.size()), pages.read(0, 1, nullptr, {}).names);
        // Without a total order the engine may give ties in another order each time, so only the
        // ids are compared. Sorting keeps duplicates, so a row lost or read twice still shows.
        if (!c.totalOrder) {
            std::sort(ids.begin(), ids.end());
            std::sort(backward.begin(), backward.end());
            std::sort(whole.begin(), whole.end());
        }
        EXPECT_EQ(ids, whole);
        EXPECT_EQ(backward, whole);
    }
}

// A title sort goes first and keeps the statement's order after it, read
// from either end.
TEST_P(KeysetPagingTest, TitleSortGoesFirstWithItsNullsAtTheStart)
{
    // The 45 null quantities fill the first page and reach into the second, so a page has to go on
    // after a row whose leading key is null.
    const KeysetPaging pages(db(), u"SELECT * FROM keyed_rows ORDER BY name DESC, id"_s, {}, TitleSort{u"qty"_s, false});
    EXPECT_TRUE(pages.keyset());
    // NULLS FIRST is written out because PostgreSQL puts nulls last when going up, SQLite first.
    // Nulls of name follow each engine's own way.
    const QList<int> whole = wholeIds(u"SELECT * FROM keyed_rows ORDER BY qty ASC NULLS FIRST, name DESC, id"_s, {});
    EXPECT_EQ(forwardIds(pages), whole);
    EXPECT_EQ(backwardIds(pages, kRows, pages.read(0, 1, nullptr, {}).names), whole);
}

// Orders full of ties, of statements of every shape, with and without a
// title sort: the pages, read one after the other from the first or one
// before the other from the last, hold each row of the statement once, in
// the same order both ways.
struct TiesCase {
    const char* name;
    QString sql;
    std::optional<TitleSort> sort;
};

// Some of these statements give no id and have rows equal in every column, the union each of its
// rows at least twice. Such rows cannot be told apart, only counted.
const TiesCase kTies[] = {
    {"tableByName", u"SELECT * FROM keyed_rows ORDER BY name"_s, {}},
    {"tableByNameSortedByQty", u"SELECT * FROM keyed_rows ORDER BY name"_s, TitleSort{u"qty"_s, false}},
    {"tableUnorderedSortedDown", u"SELECT * FROM keyed_rows WHERE qty IS NOT NULL"_s, TitleSort{u"qty"_s, true}},
    {"tableByIdDown", u"SELECT * FROM keyed_rows ORDER BY qty, id DESC"_s, {}},
    {"viewByName", u"SELECT * FROM keyed_view ORDER BY name"_s, {}},
    {"viewSortedByName", u"SELECT * FROM keyed_view ORDER BY qty"_s, TitleSort{u"name"_s, false}},
    {"viewUnorderedSortedDown", u"SELECT * FROM keyed_view"_s, TitleSort{u"qty"_s, true}},
    {"columnsUnordered", u"SELECT name, qty FROM keyed_rows"_s, {}},
    {"columnsSortedByQty", u"SELECT name, qty, price FROM keyed_rows ORDER BY name"_s, TitleSort{u"qty"_s, false}},
    {"orderWithNulls", u"SELECT * FROM keyed_view ORDER BY qty NULLS FIRST"_s, {}},
    {"orderWithAComment", u"SELECT * FROM keyed_view ORDER BY qty -- 数量"_s, {}},
    {"union", u"SELECT name, qty FROM keyed_rows UNION ALL SELECT name, qty FROM keyed_view ORDER BY qty"_s, {}},
};

// A row as one text for comparing and sorting. A null is marked so that it differs from an empty
// text.
QString rowText(const QList<QVariant>& row)
{
    QStringList values;
    for (const QVariant& value : row) values.append(value.isNull() ? u"<null>"_s : value.toString());
    return values.join(u"|"_s);
}

TEST_P(KeysetPagingTest, EveryRowOnceOverTies)
{
    for (const TiesCase& c : kTies) {
        SCOPED_TRACE(c.name);
        QStringList whole;
        for (QSqlQuery q = db().exec(c.sql); q.next();) {
            QList<QVariant> row;
            for (int i = 0; i < q.record().count(); ++i) row.append(q.value(i));
            whole.append(rowText(row));
        }
        const KeysetPaging pages(db(), c.sql, {}, c.sort);

        QStringList forward;
        GridPage page = pages.read(0, kPage, nullptr, {});
        const QStringList names = page.names;
        while (true) {
            for (const QList<QVariant>& row : page.rows) forward.append(rowText(row));
            if (static_cast<int>(page.rows.size()) < kPage) break;
            page = pages.read(static_cast<int>(forward.size()), kPage, &page.rows.back(), names);
        }

        const int count = static_cast<int>(whole.size());
        // The same sum as in backwardIds: the 455 rows of tableUnorderedSortedDown start their
        // last page at 440 with 15 rows, the union's 1000 at 960 with 40.
        int start = (count - 1) / kPage * kPage;
        page = pages.readBefore(start, count - start, nullptr, names);
        QStringList backward;
        while (true) {
            QStringList earlier;
            for (const QList<QVariant>& row : page.rows) earlier.append(rowText(row));
            backward = earlier + backward;
            if (start == 0 || page.rows.empty()) break;
            start -= kPage;
            page = pages.readBefore(start, kPage, &page.rows.front(), names);
        }

        // Compared before the sorting below, since both ways have to agree on the order even
        // within ties. The statement read whole promises no order there, so against it only the
        // rows and their number count.
        EXPECT_EQ(backward, forward);
        whole.sort();
        forward.sort();
        EXPECT_EQ(forward, whole);
    }
}

// A grouping's first page is the statement's first rows in the grid's order
// and brings the count of every row and the sums of the totalled fields, as
// the statement read whole gives them; a grouping of no rows brings a count
// of nought.
TEST_P(KeysetPagingTest, AGroupingsFirstPageBringsItsRowsCountAndSums)
{
    const struct {
        const char* name;
        QString sql;
        // The added 1, 2, 3 settle ties by the columns from left to right, so the first three rows
        // are definite.
        QString whole;  // the same rows in the grid's order
    } cases[] = {
        {"ordered", u"SELECT name, sum(qty) AS qty, count(*) AS n FROM keyed_rows GROUP BY name ORDER BY qty DESC"_s,
         u"SELECT name, sum(qty) AS qty, count(*) AS n FROM keyed_rows GROUP BY name ORDER BY qty DESC, 1, 2, 3"_s},
        {"unordered", u"SELECT qty, sum(id) AS ids, count(*) AS n FROM keyed_rows GROUP BY qty"_s,
         u"SELECT qty, sum(id) AS ids, count(*) AS n FROM keyed_rows GROUP BY qty ORDER BY 1, 2, 3"_s},
        {"none",
         u"SELECT name, sum(qty) AS qty, count(*) AS n FROM keyed_rows WHERE id < 0 GROUP BY name ORDER BY qty"_s,
         u"SELECT name, sum(qty) AS qty, count(*) AS n FROM keyed_rows WHERE id < 0 GROUP BY name ORDER BY qty, 1, 2, 3"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString summed = c.sql.contains(u"AS ids"_s) ? u"ids"_s : u"qty"_s;
        const KeysetPaging pages(db(), c.sql, {}, std::nullopt, {}, {u"n"_s, summed});
        // Three rows are fewer than the groups, six by name and five by quantity with null as one,
        // so totals taken from the page alone would be wrong.
        const GridPage first = pages.read(0, 3, nullptr, {});

        QStringList expected;
        QSqlQuery q = db().exec(c.whole);
        // Stops early when the statement has fewer rows, so the case of no rows expects an empty
        // page.
        for (int i = 0; i < 3 && q.next(); ++i) {
            QList<QVariant> row;
            for (int f = 0; f < q.record().count(); ++f) row.append(q.value(f));
            expected.append(rowText(row));
        }
        QStringList rows;
        for (const QList<QVariant>& row : first.rows) rows.append(rowText(row));
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(first.names.size(), 3);

        // An aggregate without GROUP BY gives one row even over nothing, so at(0) holds for the
        // case of no rows: count 0 and null sums. The unordered case gives 5, 500 and 1 + ... +
        // 500 = 125250.
        const Row whole = db().rows(u"SELECT count(*) AS c, sum(n) AS n, sum("_s + summed + u") AS s FROM ("_s + c.sql
                                    + u") g"_s)
                              .at(0);
        ASSERT_EQ(first.totals.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariant value = whole.value(QStringList{u"c"_s, u"n"_s, u"s"_s}.at(i));
            // The count, at 0, must not be null, while a sum over no rows must be null as the
            // engine's is. toLongLong() turns null into 0, so the next check alone would not tell
            // them apart.
            EXPECT_EQ(first.totals.at(i).isNull(), value.isNull() && i > 0) << i;
            EXPECT_EQ(first.totals.at(i).toLongLong(), value.toLongLong()) << i;
        }
    }
}

AXLE_ON_BOTH_ENGINES(KeysetPagingTest);

}  // namespace
}  // namespace axle::test
