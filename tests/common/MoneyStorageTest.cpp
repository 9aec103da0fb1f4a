#include "common/Money.h"
#include "support/MoneyPrinter.h"
#include "support/TestDatabases.h"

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

AXLE_ON_BOTH_ENGINES(MoneyStorageTest);

}  // namespace
}  // namespace axle::test
