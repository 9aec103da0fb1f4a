// The rows of a select read once from first to last, on both engines: more
// rows than one set of PostgreSQL's cursor, bound values, inside an open
// transaction, and a cursor left before its end; outside a transaction the
// connection works on while the rows are read, a cut of the connection
// the rows come on fails the reading, and work on the rows read ahead comes
// with them.

#include "common/RowCursor.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class RowCursorTest : public DbTest {
protected:
    void addParts(int count)
    {
        Transaction transaction(db());
        for (int i = 1; i <= count; ++i)
            db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) VALUES (:bm, :mc, 'T')"_s,
                      {{u"bm"_s, u"P%1"_s.arg(i, 5, 10, QLatin1Char('0'))}, {u"mc"_s, u"配件%1"_s.arg(i % 7)}});
        transaction.commit();
    }

    // P100001, P100002, ... in one statement.
    void addManyParts(int count)
    {
        db().exec(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :count) "
            u"INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) SELECT 'P' || (100000 + i), '配件', 'T' FROM n"_s,
            {{u"count"_s, count}});
    }

    void addPart(const QString& code)
    {
        Transaction transaction(db());
        db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) VALUES (:bm, '新', 'T')"_s, {{u"bm"_s, code}});
        transaction.commit();
    }

    QStringList codes(RowCursor& rows)
    {
        QStringList result;
        while (rows.next()) result.append(rows.value(0).toString());
        return result;
    }

    QStringList expected(int from, int to, int step = 1)
    {
        QStringList result;
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) result.append(u"P%1"_s.arg(i, 5, 10, QLatin1Char('0')));
        return result;
    }
};

TEST_P(RowCursorTest, ReadsEveryRowOnceInTheStatementsOrder)
{
    addParts(4500);  // more than two sets of the cursor
    RowCursor rows(db(), u"SELECT pjbm, pjmc FROM JCDA001 WHERE SOFT_ZFDMC = :t AND pjbm > :after ORDER BY pjbm DESC"_s,
                   {{u"t"_s, u"T"_s}, {u"after"_s, u"P00010"_s}});
    EXPECT_EQ(rows.names(), (QStringList{u"pjbm"_s, u"pjmc"_s}));
    EXPECT_EQ(codes(rows), expected(4500, 11, -1));
    EXPECT_FALSE(rows.next());
}

TEST_P(RowCursorTest, KnowsItsColumnsWithoutRows)
{
    RowCursor rows(db(), u"SELECT pjbm, pjmc FROM JCDA001 WHERE 1 = 2"_s);
    EXPECT_EQ(rows.names(), (QStringList{u"pjbm"_s, u"pjmc"_s}));
    EXPECT_FALSE(rows.next());
}

// Inside a transaction the caller goes on with, and left before its end: the
// connection and the transaction are as they were.
TEST_P(RowCursorTest, LeavesAnOpenTransactionAsItWas)
{
    addParts(2100);
    Transaction transaction(db());
    db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) VALUES ('P99999', '新', 'T')"_s);
    {
        RowCursor rows(db(), u"SELECT pjbm FROM JCDA001 WHERE SOFT_ZFDMC = 'T' ORDER BY pjbm"_s);
        for (int i = 0; i < 2050; ++i) ASSERT_TRUE(rows.next());
    }
    transaction.commit();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JCDA001 WHERE SOFT_ZFDMC = 'T'"_s).toInt(), 2101);
    RowCursor again(db(), u"SELECT pjbm FROM JCDA001 WHERE SOFT_ZFDMC = 'T' AND pjbm >= 'P02099' ORDER BY pjbm"_s);
    EXPECT_EQ(codes(again), (QStringList{u"P02099"_s, u"P02100"_s, u"P99999"_s}));
}

// Between two rows the connection runs other statements and commits a write
// that stands; left far before its end, the cursor lets the connection go on.
TEST_P(RowCursorTest, LetsItsConnectionWorkBetweenRowsAndAfterItIsLeft)
{
    addManyParts(20000);
    {
        RowCursor rows(db(), u"SELECT pjbm FROM JCDA001 WHERE SOFT_ZFDMC = 'T' ORDER BY pjbm"_s);
        for (int i = 0; i < 3000; ++i) ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toString(), u"P103000"_s);
        addPart(u"Q00001"_s);
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JCDA001 WHERE SOFT_ZFDMC = 'T'"_s).toInt(), 20001);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toString(), u"P103001"_s);
    }
    addPart(u"Q00002"_s);
    RowCursor again(db(), u"SELECT pjbm FROM JCDA001 WHERE SOFT_ZFDMC = 'T' AND pjbm >= 'P119999' ORDER BY pjbm"_s);
    EXPECT_EQ(codes(again), (QStringList{u"P119999"_s, u"P120000"_s, u"Q00001"_s, u"Q00002"_s}));
}

// The server process the rows come from ended half-way: the reading fails
// as a lost connection does, and the cursor's own connection is untouched.
TEST_P(RowCursorTest, FailsAsALostConnectionWhenTheRowsStopComing)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "a connection of its own on PostgreSQL only";
    addManyParts(30000);
    RowCursor rows(db(), u"SELECT pjbm FROM JCDA001 WHERE SOFT_ZFDMC = 'T' ORDER BY pjbm"_s);
    ASSERT_TRUE(rows.next());
    const QVariant reader = db().scalar(
        u"SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
        u"AND pid <> pg_backend_pid() AND query LIKE 'FETCH %axle_every_row'"_s);
    ASSERT_TRUE(reader.isValid());
    ASSERT_TRUE(
        db().scalar(u"SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 60000)"_s, {{u"pid"_s, reader}}).toBool());
    int read = 1;
    try {
        while (rows.next()) ++read;
        ADD_FAILURE() << "every row read";
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), kConnectionLostText);
        EXPECT_TRUE(isConnectionLost(error));
    }
    EXPECT_LT(read, 30000);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JCDA001 WHERE SOFT_ZFDMC = 'T'"_s).toInt(), 30000);
}

// On PostgreSQL outside a transaction each set's work comes with its rows;
// elsewhere none is done. A failure of the work is the reading's, at the
// first row of its set.
TEST_P(RowCursorTest, GivesWhatTheWorkMadeOfEachSetWithItsRows)
{
    addParts(4500);
    const RowCursor::SetWork lowered = [](const std::vector<QVariant>& values, qsizetype rows) -> std::any {
        QStringList codes;
        for (qsizetype row = 0; row < rows; ++row) codes.append(values.at(std::size_t(row * 2)).toString().toLower());
        return codes;
    };
    const QString sql = u"SELECT pjbm, pjmc FROM JCDA001 WHERE SOFT_ZFDMC = 'T' ORDER BY pjbm"_s;
    RowCursor rows(db(), sql, {}, lowered);
    int read = 0, worked = 0;
    while (rows.next()) {
        ++read;
        if (const auto* codes = std::any_cast<QStringList>(&rows.made())) {
            ++worked;
            EXPECT_EQ(codes->at(rows.rowInSet()), rows.value(0).toString().toLower());
        }
    }
    EXPECT_EQ(read, 4500);
    EXPECT_EQ(worked, engine() == Engine::Postgres ? 4500 : 0);

    RowCursor failing(db(), sql, {}, [](const std::vector<QVariant>& values, qsizetype) -> std::any {
        if (values.front().toString() == u"P02001"_s) throw DbError(u"第二组"_s);
        return {};
    });
    read = 0;
    try {
        while (failing.next()) ++read;
        EXPECT_EQ(engine(), Engine::Sqlite);
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), u"第二组"_s);
        EXPECT_EQ(read, 2000);
    }
    EXPECT_EQ(read, engine() == Engine::Postgres ? 2000 : 4500);
}

TEST_P(RowCursorTest, RefusesAStatementTheEngineRefuses)
{
    EXPECT_THROW(RowCursor(db(), u"SELECT nothing FROM JCDA001"_s), DbError);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JCDA001 WHERE SOFT_ZFDMC = 'T'"_s).toInt(), 0);
}

AXLE_ON_BOTH_ENGINES(RowCursorTest);

}  // namespace
}  // namespace axle::test
