// The driver's count of round trips and connects: each connection counts its
// own, the process all of them; a connection opened anew after a loss counts
// on. SQLite has no server and counts nothing.

#include "support/RoundTripCounter.h"
#include "support/TestDatabases.h"

#include "platform/RoundTrips.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class RoundTripsTest : public DbTest {
protected:
    // What the engine counts of n: n on PostgreSQL, nothing on SQLite.
    quint64 counted(quint64 n) const { return engine() == Engine::Postgres ? n : 0; }
};

TEST_P(RoundTripsTest, EachConnectionCountsItsOwnAndTheProcessAllOfThem)
{
    db().exec(u"CREATE TABLE counted (id INTEGER PRIMARY KEY)"_s);
    const RoundTripCount first = roundTrips(db());
    const RoundTripCounter counter;
    const std::unique_ptr<Database> second = scratch().connect();
    EXPECT_EQ(roundTrips(*second).connects, counted(1));
    EXPECT_EQ(roundTrips(*second).roundTrips, 0u);  // the connect's settings travel with it

    db().scalar(u"SELECT count(*) FROM counted"_s);
    runInTransaction(*second, [&] {
        second->exec(u"INSERT INTO counted (id) VALUES (:id)"_s, {{u"id"_s, 1}});
        second->exec(u"INSERT INTO counted (id) VALUES (:id)"_s, {{u"id"_s, 2}});
    });  // two statements (BEGIN with the first) and the COMMIT

    EXPECT_EQ(roundTrips(db()).roundTrips - first.roundTrips, counted(1));
    EXPECT_EQ(roundTrips(db()).connects, first.connects);
    EXPECT_EQ(roundTrips(*second).roundTrips, counted(3));
    EXPECT_EQ(counter.roundTrips(), counted(4));
    EXPECT_EQ(counter.connects(), counted(1));
}

TEST_P(RoundTripsTest, AConnectionOpenedAnewAfterALossCountsOn)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "no server to lose";
    db().scalar(u"SELECT 1"_s);
    const RoundTripCount before = roundTrips(db());
    cutConnection(db());
    EXPECT_EQ(db().scalar(u"SELECT 2"_s).toInt(), 2);
    const RoundTripCount after = roundTrips(db());
    EXPECT_EQ(after.connects, before.connects + 1);
    EXPECT_GT(after.roundTrips, before.roundTrips + 1);  // the pid asked, the statement
}

AXLE_ON_BOTH_ENGINES(RoundTripsTest);

}  // namespace
}  // namespace axle::test
