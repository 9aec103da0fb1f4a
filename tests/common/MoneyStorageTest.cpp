#include "common/Money.h"
#include "platform/DataGrid.h"
#include "platform/NumberFormat.h"
#include "platform/ReportText.h"
#include "support/MoneyPrinter.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModel>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class MoneyStorageTest : public DbTest {};

// A bound value reaches the column as exactly as the engine stores: all
// eighteen digits on PostgreSQL, up to the top of the range (as the column
// shows them); on SQLite, whose REAL keeps fifteen significant digits, what
// those hold, read back (the top of the range reads back as itself). Alike
// through a statement's arithmetic.
TEST_P(MoneyStorageTest, BoundValuesReachTheColumnAsExactlyAsTheEngineStores)
{
    db().exec(u"CREATE TABLE money_probe (id INTEGER PRIMARY KEY, v NUMERIC(18,4))"_s);
    const struct {
        const char* text;
        const char* onSqlite;  // as read back there, when it differs
    } cases[] = {
        {"0.0001", nullptr},
        {"-12345.6789", nullptr},
        {"99999999999.9999", nullptr},
        {"99999999999999.0000", nullptr},
        {"12345678901234.5678", "12345678901234.6"},
        {"99999999999999.9999", nullptr},
        {"-99999999999999.9999", nullptr},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Money value = *Money::parse(QString::fromLatin1(c.text));
        const Binds row{{u"id"_s, ++id}, {u"v"_s, value.bound()}};
        const auto expectStored = [&] {
            if (engine() == Engine::Postgres) {
                EXPECT_EQ(db().scalar(u"SELECT CAST(v AS TEXT) FROM money_probe WHERE id = :id"_s, {{u"id"_s, id}}).toString(),
                          QString::fromLatin1(c.text));
            } else {
                EXPECT_EQ(Money::fromVariant(db().scalar(u"SELECT v FROM money_probe WHERE id = :id"_s, {{u"id"_s, id}})),
                          c.onSqlite ? *Money::parse(QString::fromLatin1(c.onSqlite)) : value);
            }
        };
        db().exec(u"INSERT INTO money_probe (id, v) VALUES (:id, :v)"_s, row);
        expectStored();
        db().exec(u"UPDATE money_probe SET v = v - :v + :v WHERE id = :id"_s, row);
        expectStored();
    }
}

// What the column holds is what a Money read from it holds: on PostgreSQL
// every value of the range, to the fourth place; on SQLite, whose REAL is a
// double, every value a double holds to the fourth place (up to 2^39). Read
// through a single value and through rows alike; a sum beyond the range
// reads as the range's edge, which no check lets through.
TEST_P(MoneyStorageTest, AMoneyReadHoldsWhatTheColumnHolds)
{
    db().exec(u"CREATE TABLE money_read (id INTEGER PRIMARY KEY, v NUMERIC(18,4))"_s);
    const struct {
        const char* text;
        bool onSqlite;  // a double holds it to the fourth place
    } cases[] = {
        {"123456789012.3456", true},
        {"-549755813887.9999", true},
        {"100000000000.0001", true},
        {"99999999999.9999", true},
        {"12345678901234.5678", false},
        {"99999999999999.9999", false},
        {"-99999999999999.9999", false},
    };
    int id = 0;
    for (const auto& c : cases) {
        if (engine() == Engine::Sqlite && !c.onSqlite) continue;
        SCOPED_TRACE(c.text);
        const Money value = *Money::parse(QString::fromLatin1(c.text));
        const Binds key{{u"id"_s, ++id}};
        db().exec(u"INSERT INTO money_read (id, v) VALUES (:id, :v)"_s, {{u"id"_s, id}, {u"v"_s, value.bound()}});
        EXPECT_EQ(Money::fromVariant(db().scalar(u"SELECT v FROM money_read WHERE id = :id"_s, key)), value);
        const std::vector<Row> rows = db().rows(u"SELECT v, v + 0 AS w FROM money_read WHERE id = :id"_s, key);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Money::fromVariant(rows.front().value(u"v"_s)), value);
        EXPECT_EQ(Money::fromVariant(rows.front().value(u"w"_s)), value);
    }
    db().exec(u"DELETE FROM money_read"_s);
    const Money top = *Money::parse(u"99999999999999.9999"_s);
    for (const int row : {1, 2})
        db().exec(u"INSERT INTO money_read (id, v) VALUES (:id, :v)"_s, {{u"id"_s, row}, {u"v"_s, top.bound()}});
    EXPECT_EQ(Money::fromVariant(db().scalar(u"SELECT SUM(v) FROM money_read"_s)),
              Money::fromUnits(1'000'000'000'000'000'000));
}

// A grid and a report show such an amount as the column holds it.
TEST_P(MoneyStorageTest, AGridAndAReportShowAnAmountBeyondTenToTheElevenExactly)
{
    db().exec(u"CREATE TABLE money_shown (id INTEGER PRIMARY KEY, je NUMERIC(18,4))"_s);
    QStringList amounts{u"123456789012.3456"_s, u"-549755813887.9999"_s};
    if (engine() == Engine::Postgres) amounts << u"99999999999999.9999"_s;
    for (int i = 0; i < amounts.size(); ++i)
        db().exec(u"INSERT INTO money_shown (id, je) VALUES (:id, :je)"_s,
                  {{u"id"_s, i + 1}, {u"je"_s, Money::parse(amounts.at(i))->bound()}});

    DataGrid grid;
    grid.setColumns({{u"je"_s, u"金额"_s, true, 160, u"#,##0.0000"_s}});
    grid.setQuery(db(), u"SELECT id, je FROM money_shown ORDER BY id"_s);
    const std::vector<Row> rows = db().rows(u"SELECT je FROM money_shown ORDER BY id"_s);
    ASSERT_EQ(grid.fetchedRowCount(), amounts.size());
    ASSERT_EQ(rows.size(), std::size_t(amounts.size()));
    for (int i = 0; i < amounts.size(); ++i) {
        const QString grouped = formatDecimal(amounts.at(i), u"#,##0.0000"_s);
        EXPECT_EQ(grid.model().index(i, 0).data().toString(), grouped);
        EXPECT_EQ(formatReportValue(rows.at(std::size_t(i)).value(u"je"_s), u"#,##0.0000"_s), grouped);
        EXPECT_EQ(Money::fromVariant(rows.at(std::size_t(i)).value(u"je"_s)).text(Money::kPlaces), amounts.at(i));
    }
    EXPECT_EQ(formatDecimal(amounts.at(0), u"#,##0.0000"_s), u"123,456,789,012.3456"_s);
}

AXLE_ON_BOTH_ENGINES(MoneyStorageTest);

}  // namespace
}  // namespace axle::test
