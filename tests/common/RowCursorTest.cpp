// The rows of a select read once from first to last, on both engines: more
// rows than one set of PostgreSQL's cursor, bound values, inside an open
// transaction, and a cursor left before its end; outside a transaction the
// connection works on while the rows are read, a cut of the connection
// the rows come on fails the reading, and work on the rows read ahead comes
// with them; each kind of value as the engine's Qt driver reads it.

#include "common/RowCursor.h"
#include "support/TestDatabases.h"

#include <QSqlQuery>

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

// A row the engine fails to make, after rows it made: the reading fails
// there, never a short list read as if it were whole.
TEST_P(RowCursorTest, FailsWhereTheEngineFailsARowHalfWay)
{
    const QString sql = engine() == Engine::Sqlite
        ? u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
          u"SELECT CASE WHEN i = 5 THEN abs(-9223372036854775807 - 1) ELSE i END FROM n"_s
        : u"SELECT CASE WHEN i = 5 THEN abs(CAST(-9223372036854775807 AS BIGINT) - 1) ELSE i END "
          u"FROM generate_series(1, 10) AS n(i)"_s;
    int read = 0;
    EXPECT_THROW(
        {
            RowCursor rows(db(), sql);
            while (rows.next()) ++read;
        },
        DbError);
    EXPECT_LT(read, 5);
    EXPECT_EQ(db().scalar(u"SELECT 1"_s).toInt(), 1);
}

// Every value as a query of the connection reads it, also where the cursor
// reads the engine's own value without a variant: texts of every kind of
// UTF-8 SQLite may hold (well formed or not, characters its conversion to
// UTF-16 replaces, a NUL inside), integers, reals, nulls, bytes; the first
// row as well as later ones, a column's value the same as the row before.
TEST_P(RowCursorTest, ReadsEachValueAsTheConnectionsQueriesDo)
{
    QStringList values;
    if (engine() == Engine::Sqlite) {
        values = {u"'配件'"_s, u"''"_s,    u"'B31677'"_s, u"NULL"_s, u"12"_s, u"-9223372036854775808"_s,
                  u"2.675"_s,  u"1e300"_s, u"x'00ff'"_s};
        for (const char* bytes : {"F09F9880", "E4B8AD41", "EFBFBE", "EFBFBF", "EFBBBF41", "C080", "E08080", "EDA080",
                                  "EDB080", "F4908080", "80", "C3", "E4B8", "F09F98", "410042", "FF"})
            values.append(u"CAST(x'%1' AS TEXT)"_s.arg(QLatin1StringView(bytes)));
    } else {
        values = {u"'配件'"_s,
                  u"''"_s,
                  u"NULL"_s,
                  u"12"_s,
                  u"CAST(2.675 AS DOUBLE PRECISION)"_s,
                  u"CAST(12.5 AS NUMERIC(18, 4))"_s,
                  u"CAST('2026-03-01' AS DATE)"_s};
    }
    // Each value in the first row and in later ones, and again in the row
    // after: on SQLite every second row turns the values one column on (its
    // columns take any kind).
    const qsizetype turn = engine() == Engine::Sqlite ? 1 : 0;
    QStringList selects;
    for (qsizetype row = 0; row < 2 * values.size(); ++row) {
        QStringList columns;
        for (qsizetype column = 0; column < values.size(); ++column)
            columns.append(values.at((row / 2 * turn + column) % values.size()) + u" AS c"_s + QString::number(column));
        selects.append(u"SELECT "_s + QString::number(row) + u" AS n, "_s + columns.join(u", "_s));
    }
    const QString sql = u"SELECT * FROM ("_s + selects.join(u" UNION ALL "_s) + u") v ORDER BY n"_s;
    QSqlQuery expected = db().exec(sql);
    RowCursor rows(db(), sql);
    int read = 0;
    while (rows.next()) {
        ASSERT_TRUE(expected.next());
        for (int c = 0; c <= values.size(); ++c) {
            const QVariant value = expected.value(c);
            SCOPED_TRACE(u"row %1 column %2: %3"_s.arg(read).arg(c).arg(value.toString()).toStdString());
            const QVariant cursorValue = rows.value(c);
            EXPECT_EQ(cursorValue.metaType(), value.metaType());
            EXPECT_EQ(cursorValue.isNull(), value.isNull());
            EXPECT_EQ(cursorValue, value);
            switch (rows.kind(c)) {
            case RowCursor::Kind::Null: EXPECT_TRUE(value.isNull()); break;
            case RowCursor::Kind::Integer: EXPECT_EQ(QVariant(rows.integer(c)), value); break;
            case RowCursor::Kind::Real: EXPECT_EQ(QVariant(rows.real(c)), value); break;
            case RowCursor::Kind::Text: EXPECT_EQ(QVariant(rows.text(c)), value); break;
            case RowCursor::Kind::Other: break;
            }
        }
        ++read;
    }
    EXPECT_FALSE(expected.next());
    EXPECT_EQ(read, 2 * values.size());
}

AXLE_ON_BOTH_ENGINES(RowCursorTest);

}  // namespace
}  // namespace axle::test
