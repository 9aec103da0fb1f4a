// Reads sent together: each read's rows as it would read them alone, in one
// round trip on PostgreSQL outside a transaction; a read the server refuses
// is met as reading them in turn meets it; a lost connection is opened anew.

#include "support/RoundTripCounter.h"
#include "support/TestDatabases.h"

#include "platform/ReadBatch.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class ReadBatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE batch_rows (id INTEGER PRIMARY KEY, name VARCHAR(20), n NUMERIC(12, 2))"_s);
        db().exec(u"INSERT INTO batch_rows (id, name, n) VALUES (1, 'a', 1.5), (2, 'b', 2), (3, 'c', NULL)"_s);
    }
    // The reads of every case, each read's rows as "id:n:name" lines.
    void addReads(ReadBatch& batch, QStringList& taken)
    {
        const QString byId = u"SELECT id, name, n FROM batch_rows WHERE id >= :from ORDER BY id"_s;
        for (const int from : {2, 1, 9, 2}) {
            batch.add(byId, {{u"from"_s, from}}, [&taken](std::vector<Row> rows) { taken << text(rows); });
        }
        batch.add(u"SELECT count(*) AS c FROM batch_rows"_s, {},
                  [&taken](std::vector<Row> rows) { taken << text(rows); });
    }
    static QString text(const std::vector<Row>& rows)
    {
        QStringList lines;
        for (const Row& row : rows) {
            QStringList values;
            for (const QVariant& value : row) values << (value.isNull() ? u"-"_s : value.toString());  // by name
            lines << values.join(u':');
        }
        return lines.join(u' ');
    }
    // The reads of every case run, their rows as taken, and what that cost.
    struct Outcome {
        QStringList taken;
        quint64 roundTrips = 0;
        quint64 connects = 0;
    };
    Outcome readAll()
    {
        Outcome outcome;
        ReadBatch batch(db());
        addReads(batch, outcome.taken);
        const RoundTripCounter trips;
        batch.run();
        outcome.roundTrips = trips.roundTrips();
        outcome.connects = trips.connects();
        return outcome;
    }
    const QStringList kExpected{u"2:2:b 3:-:c"_s, u"1:1.5:a 2:2:b 3:-:c"_s, u""_s, u"2:2:b 3:-:c"_s, u"3"_s};
};

TEST_P(ReadBatchTest, EachReadsRowsInOneRoundTrip)
{
    // Again: the last read, kept prepared on its second run, still goes with them.
    for (int run = 1; run <= 2; ++run) {
        const Outcome outcome = readAll();
        EXPECT_EQ(outcome.taken, kExpected) << run;
        EXPECT_EQ(outcome.roundTrips, engine() == Engine::Postgres ? 1u : 0u) << run;
    }
}

TEST_P(ReadBatchTest, InsideATransactionEachReadsWhatItWrote)
{
    runInTransaction(db(), [&] {
        db().exec(u"DELETE FROM batch_rows WHERE id = 1"_s);
        QStringList taken;
        ReadBatch batch(db());
        addReads(batch, taken);
        batch.run();
        EXPECT_EQ(taken, (QStringList{u"2:2:b 3:-:c"_s, u"2:2:b 3:-:c"_s, u""_s, u"2:2:b 3:-:c"_s, u"2"_s}));
    });
}

// The reads before the refused one are taken, the refused one throws, those
// after it are not taken; the connection works on.
TEST_P(ReadBatchTest, ARefusedReadIsMetAsReadingInTurnMeetsIt)
{
    QStringList taken;
    ReadBatch batch(db());
    batch.add(u"SELECT name FROM batch_rows WHERE id = :id"_s, {{u"id"_s, 1}},
              [&](std::vector<Row> rows) { taken << text(rows); });
    batch.add(u"SELECT name FROM no_such_table WHERE id = :id"_s, {{u"id"_s, 1}},
              [&](std::vector<Row> rows) { taken << text(rows); });
    batch.add(u"SELECT name FROM batch_rows WHERE id = :id"_s, {{u"id"_s, 2}},
              [&](std::vector<Row> rows) { taken << text(rows); });
    EXPECT_THROW(batch.run(), DbError);
    EXPECT_EQ(taken, QStringList{u"a"_s});
    EXPECT_EQ(db().scalar(u"SELECT name FROM batch_rows WHERE id = 3"_s).toString(), u"c"_s);
}

TEST_P(ReadBatchTest, AfterALossTheReadsAreReadOnANewConnection)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "no server to lose";
    cutConnection(db());
    const Outcome outcome = readAll();
    EXPECT_EQ(outcome.taken, kExpected);
    EXPECT_EQ(outcome.connects, 1u);
}

AXLE_ON_BOTH_ENGINES(ReadBatchTest);

}  // namespace
}  // namespace axle::test
