// The PostgreSQL driver: values of every type the program binds and reads,
// the engine's errors, statements kept prepared, and one round trip to the
// server per statement, counted in libpq's trace of the protocol and by the
// driver itself.

#include "support/TestDatabases.h"

#include "platform/EngineHandles.h"
#include "platform/PgDriver.h"
#include "platform/RoundTrips.h"

#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libpq-fe.h>

#include <cstdio>
#include <optional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class PgDriverTest : public DbTest {
protected:
    // The protocol messages the action sends and receives, one line each:
    // "F" (to the server) or "B" (from it), the length, the message.
    QStringList trace(const std::function<void()>& action)
    {
        PGconn* connection = postgresHandle(db().handle());
        EXPECT_NE(connection, nullptr);
        const QString path = folder_.filePath(u"trace"_s);
        FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
        PQtrace(connection, out);
        PQsetTraceFlags(connection, PQTRACE_SUPPRESS_TIMESTAMPS);
        action();
        PQuntrace(connection);
        std::fclose(out);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // How often the program sent and then waited for the server's answer,
    // in the trace; the driver's own count (RoundTrips.h) says the same.
    int roundTrips(const std::function<void()>& action)
    {
        const RoundTripCount before = axle::roundTrips(db());
        const RoundTripCount processBefore = processRoundTrips();
        int trips = 0;
        bool sent = false;
        for (const QString& line : trace(action)) {
            if (line.startsWith(u'F')) sent = true;
            if (line.startsWith(u'B') && sent) {
                ++trips;
                sent = false;
            }
        }
        EXPECT_EQ(axle::roundTrips(db()).roundTrips - before.roundTrips, static_cast<quint64>(trips));
        EXPECT_EQ(processRoundTrips().roundTrips - processBefore.roundTrips, static_cast<quint64>(trips));
        return trips;
    }
    int preparedOnConnection(const QString& statement)
    {
        return db().scalar(u"SELECT count(*) FROM pg_prepared_statements WHERE statement = :s AND NOT from_sql"_s,
                           {{u"s"_s, statement}})
            .toInt();
    }

private:
    QTemporaryDir folder_;
};

struct ValueCase {
    const char* column;
    QVariant bound;
    QVariant read;
};

// What a value bound into a column of each type reads back as, its type and
// value, read forward only and scrollable.
TEST_P(PgDriverTest, ReadsBackWhatWasBound)
{
    const QDateTime moment(QDate(2024, 3, 14), QTime(10, 30, 15, 125));
    const QDateTime utcMoment(QDate(2024, 3, 14), QTime(2, 30), QTimeZone::utc());
    const QByteArray bytes("a\0b\xff\\'", 6);
    const ValueCase cases[] = {
        {"INTEGER", 42, 42},
        {"SMALLINT", -7, -7},
        {"BIGINT", qlonglong(9007199254740993LL), qlonglong(9007199254740993LL)},
        {"NUMERIC(18,4)", u"1.5"_s, 1.5},
        {"NUMERIC(18,4)", 2.25, 2.25},
        {"INTEGER", 3.0, 3},
        {"DOUBLE PRECISION", 0.1, 0.1},
        {"BOOLEAN", true, true},
        {"BOOLEAN", false, false},
        {"DATE", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"TIME", QTime(23, 59, 58, 250), QTime(23, 59, 58, 250)},
        {"TIMESTAMP", moment, moment},
        {"TIMESTAMPTZ", utcMoment, utcMoment.toLocalTime()},
        {"VARCHAR(20)", u"华通汽修 'x' \"y\" :z ?"_s, u"华通汽修 'x' \"y\" :z ?"_s},
        {"CHAR(4)", u"ab"_s, u"ab  "_s},
        {"TEXT", u""_s, u""_s},
        {"TEXT", 123, u"123"_s},
        {"BYTEA", bytes, bytes},
        {"INTEGER", QVariant(), QVariant(QMetaType::fromType<int>())},
        {"BIGINT", QVariant(), QVariant(QMetaType::fromType<qlonglong>())},
        {"NUMERIC(18,4)", QVariant(), QVariant(QMetaType::fromType<double>())},
        {"VARCHAR(20)", QString(), QVariant(QMetaType::fromType<QString>())},
        {"DATE", QDate(), QVariant(QMetaType::fromType<QDate>())},
    };
    int table = 0;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.bound.toString().toStdString());
        const QString name = u"value_probe%1"_s.arg(++table);
        db().exec(u"CREATE TABLE %1 (v %2)"_s.arg(name, QLatin1String(c.column)));
        db().exec(u"INSERT INTO %1 (v) VALUES (:v)"_s.arg(name), {{u"v"_s, c.bound}});
        for (const bool scrollable : {false, true}) {
            const QString select = u"SELECT v FROM "_s + name;
            QSqlQuery query = scrollable ? db().execScrollable(select) : db().exec(select);
            ASSERT_TRUE(query.next());
            const QVariant read = query.value(0);
            EXPECT_EQ(read.metaType(), c.read.metaType()) << read.typeName();
            EXPECT_EQ(read.isNull(), c.read.isNull());
            if (!c.read.isNull()) {
                EXPECT_EQ(read, c.read) << read.toString().toStdString();
            }
            EXPECT_EQ(query.record().field(0).metaType(), c.read.metaType());
            EXPECT_FALSE(query.next());
        }
    }
}

TEST_P(PgDriverTest, ComparesABoundNumberWithTextAndABoundTextWithANumber)
{
    db().exec(u"CREATE TABLE mixed_probe (code VARCHAR(10), amount NUMERIC(18,4))"_s);
    db().exec(u"INSERT INTO mixed_probe (code, amount) VALUES ('123', 1.5), ('7', 2)"_s);
    EXPECT_EQ(db().scalar(u"SELECT amount FROM mixed_probe WHERE code = :c"_s, {{u"c"_s, 123}}).toDouble(), 1.5);
    EXPECT_EQ(db().scalar(u"SELECT code FROM mixed_probe WHERE amount = :a"_s, {{u"a"_s, u"1.5"_s}}).toString(),
              u"123"_s);
    // The same name twice, and a cast written beside a placeholder.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM mixed_probe WHERE code = :c OR amount::text = :c"_s,
                          {{u"c"_s, u"7"_s}})
                  .toInt(),
              1);
}

TEST_P(PgDriverTest, AnswersRowCountsAndScrollsBothWays)
{
    db().exec(u"CREATE TABLE count_probe (id INTEGER PRIMARY KEY)"_s);
    EXPECT_EQ(db().execAffected(u"INSERT INTO count_probe (id) SELECT generate_series(1, :n)"_s, {{u"n"_s, 5}}), 5);
    EXPECT_EQ(db().execAffected(u"UPDATE count_probe SET id = id + 10 WHERE id > :id"_s, {{u"id"_s, 3}}), 2);
    QSqlQuery query = db().execScrollable(u"SELECT id FROM count_probe ORDER BY id"_s);
    EXPECT_EQ(query.size(), 5);
    ASSERT_TRUE(query.last());
    EXPECT_EQ(query.value(0).toInt(), 15);
    ASSERT_TRUE(query.seek(1));
    EXPECT_EQ(query.value(0).toInt(), 2);
    ASSERT_TRUE(query.previous());
    EXPECT_EQ(query.value(0).toInt(), 1);
    EXPECT_FALSE(query.previous());
}

struct ErrorCase {
    const char* sql;
    const char* code;
    const char* text;  // a part of the server's message
};

// The engine's code and message of a statement it refused, bound or not.
TEST_P(PgDriverTest, ReportsTheServersCodeAndMessage)
{
    db().exec(u"CREATE TABLE error_probe (id INTEGER PRIMARY KEY)"_s);
    db().exec(u"INSERT INTO error_probe (id) VALUES (1)"_s);
    const ErrorCase cases[] = {
        {"INSERT INTO error_probe (id) VALUES (:v)", "23505", "duplicate key"},
        {"SELECT * FROM no_such_table WHERE id = :v", "42P01", "no_such_table"},
        {"SELEKT :v", "42601", "syntax error"},
        {"SELECT 1 / (:v - 1)", "22012", "division by zero"},
        {"INSERT INTO error_probe (id) VALUES (1)", "23505", "duplicate key"},
    };
    for (const ErrorCase& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        const Binds binds = sql.contains(u':') ? Binds{{u"v"_s, 1}} : Binds{};
        for (int run = 0; run < 3; ++run) {
            try {
                db().scalar(sql, binds);
                ADD_FAILURE() << c.sql << " was accepted";
            } catch (const DbError& error) {
                EXPECT_EQ(error.code(), QLatin1String(c.code)) << c.sql;
                EXPECT_TRUE(error.text().contains(QLatin1String(c.text))) << error.text().toStdString();
            }
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM error_probe WHERE id = :id"_s, {{u"id"_s, 1}}).toInt(), 1);
}

// A kept statement run many times answers each run's own values; it is
// prepared once on the connection, in the protocol, and released when the
// program forgets it.
TEST_P(PgDriverTest, AKeptStatementIsPreparedOnceAndReleasedWhenForgotten)
{
    db().exec(u"CREATE TABLE kept_runs (id INTEGER PRIMARY KEY, name VARCHAR(10))"_s);
    db().exec(u"INSERT INTO kept_runs (id, name) SELECT i, 'n' || i FROM generate_series(1, 60) AS s(i)"_s);
    const QString byId = u"SELECT name FROM kept_runs WHERE id = :id"_s;
    for (int id = 1; id <= 60; ++id) EXPECT_EQ(db().scalar(byId, {{u"id"_s, id}}).toString(), u"n%1"_s.arg(id));
    EXPECT_EQ(preparedOnConnection(u"SELECT name FROM kept_runs WHERE id = $1"_s), 1);

    // A table changed forgets the kept statements; the next bound one takes
    // the release along.
    db().exec(u"CREATE TABLE other_probe (id INTEGER)"_s);
    EXPECT_EQ(db().scalar(byId, {{u"id"_s, 2}}).toString(), u"n2"_s);
    EXPECT_EQ(preparedOnConnection(u"SELECT name FROM kept_runs WHERE id = $1"_s), 0);
}

// Every statement costs one round trip: plain, bound, kept on each of its
// runs, and the one that takes a release along. None goes as SQL PREPARE or
// EXECUTE.
TEST_P(PgDriverTest, EveryStatementCostsOneRoundTrip)
{
    db().exec(u"CREATE TABLE trip_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)"_s);
    db().exec(u"INSERT INTO trip_probe (id, n) VALUES (1, 0), (2, 0)"_s);
    const QString bump = u"UPDATE trip_probe SET n = n + :by WHERE id = :id"_s;
    EXPECT_EQ(roundTrips([&] { db().exec(u"UPDATE trip_probe SET n = n + 1"_s); }), 1);
    EXPECT_EQ(roundTrips([&] { db().exec(bump, {{u"by"_s, 1}, {u"id"_s, 1}}); }), 1);
    for (int run = 1; run <= 4; ++run)
        EXPECT_EQ(roundTrips([&] { db().execAffected(bump, {{u"by"_s, 1}, {u"id"_s, run % 2 + 1}}); }), 1) << run;
    db().exec(u"CREATE TABLE forgets_kept (id INTEGER)"_s);
    EXPECT_EQ(roundTrips([&] { db().rows(u"SELECT n FROM trip_probe WHERE id = :id"_s, {{u"id"_s, 1}}); }), 1);
    EXPECT_EQ(db().scalar(u"SELECT sum(n) FROM trip_probe"_s).toInt(), 2 + 1 + 4);

    const QStringList lines = trace([&] {
        for (int run = 0; run < 3; ++run) db().execAffected(bump, {{u"by"_s, 0}, {u"id"_s, 1}});
    });
    for (const QString& line : lines) {
        if (!line.startsWith(u'F')) continue;
        EXPECT_FALSE(line.contains(u"PREPARE"_s) || line.contains(u"EXECUTE"_s)) << line.toStdString();
    }
}

// A transaction's BEGIN, savepoints and releases, and a lock whose answer
// nothing reads, go out with the next statement: a transaction costs one
// round trip per statement and its COMMIT; a level in which nothing ran, or
// a transaction in which nothing ran, costs none. What each level wrote
// stands or is undone as before.
TEST_P(PgDriverTest, ATransactionCostsARoundTripPerStatementAndItsCommit)
{
    db().exec(u"CREATE TABLE tx_probe (id INTEGER PRIMARY KEY)"_s);
    const auto insert = [&](int id) { db().exec(u"INSERT INTO tx_probe (id) VALUES (:id)"_s, {{u"id"_s, id}}); };
    const struct {
        const char* what;
        std::function<void()> operation;
        int trips;
    } cases[] = {
        {"two statements", [&] { runInTransaction(db(), [&] { insert(1); insert(2); }); }, 3},
        {"nothing run", [&] { runInTransaction(db(), [] {}); }, 0},
        {"an inner level of nothing",
         [&] { runInTransaction(db(), [&] { insert(3); runInTransaction(db(), [] {}); }); }, 2},
        {"an inner level that writes",
         [&] { runInTransaction(db(), [&] { insert(4); runInTransaction(db(), [&] { insert(5); }); }); }, 3},
        {"an inner level undone",
         [&] {
             runInTransaction(db(), [&] {
                 insert(6);
                 runInTransactionIf(db(), [&] {
                     insert(7);
                     return false;
                 });
                 insert(8);
             });
         },
         4},
        {"a lock", [&] { runInTransaction(db(), [&] { serialiseOnKeys(db(), {u"tx_probe"_s}); insert(9); }); }, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(roundTrips(c.operation), c.trips) << c.what;
    QStringList ids;
    for (const Row& row : db().rows(u"SELECT id FROM tx_probe ORDER BY id"_s)) ids << row.value(u"id"_s).toString();
    EXPECT_EQ(ids.join(u' '), u"1 2 3 4 5 6 8 9"_s);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A statement sent ahead that the server refuses is the failure of the
// statement it went with, which does not run, or of the COMMIT it went
// with: the transaction is undone whole and the connection works on.
TEST_P(PgDriverTest, AStatementSentAheadThatFailsFailsWhatItWentWith)
{
    db().exec(u"CREATE TABLE ahead_probe (id INTEGER PRIMARY KEY)"_s);
    const auto codeOf = [&](bool statementAfter) {
        try {
            runInTransaction(db(), [&] {
                db().exec(u"INSERT INTO ahead_probe (id) VALUES (1)"_s);
                db().execWithNext(u"SELECT 1 / 0"_s);
                if (statementAfter) db().exec(u"INSERT INTO ahead_probe (id) VALUES (2)"_s);
            });
        } catch (const DbError& error) {
            return error.code();
        }
        return u"no error"_s;
    };
    for (const bool statementAfter : {true, false}) {
        EXPECT_EQ(codeOf(statementAfter), u"22012"_s) << statementAfter;
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ahead_probe"_s).toInt(), 0);
    }
    runInTransaction(db(), [&] { db().exec(u"INSERT INTO ahead_probe (id) VALUES (3)"_s); });
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ahead_probe"_s).toInt(), 1);
}

// Bound statements sent with the next one: a write whose answer nothing
// reads and reads whose rows come afterwards go out with the next statement,
// in its round trip; the reads see what went before them in the transaction,
// their values numbered past quoted texts and casts.
TEST_P(PgDriverTest, BoundStatementsSentWithTheNextCostNoRoundTripOfTheirOwn)
{
    db().exec(u"CREATE TABLE batch_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL, t VARCHAR(10))"_s);
    db().exec(u"INSERT INTO batch_probe (id, n, t) VALUES (1, 10, 'a:b')"_s);
    std::optional<LaterRows> before;
    std::optional<LaterRows> after;
    const int trips = roundTrips([&] {
        runInTransaction(db(), [&] {
            before = db().rowsWithNext(u"SELECT n, t FROM batch_probe WHERE id = :id AND t = 'a:b'"_s, {{u"id"_s, 1}});
            db().execWithNext(u"UPDATE batch_probe SET n = n + :by, t = :t WHERE id = :id"_s,
                              {{u"by"_s, 5}, {u"t"_s, u"x:y"_s}, {u"id"_s, 1}});
            after = db().rowsWithNext(
                u"SELECT n::text AS n, t, CAST(:id AS INTEGER) AS asked FROM batch_probe "
                "WHERE id = :id"_s,
                {{u"id"_s, 1}});
            db().exec(u"INSERT INTO batch_probe (id, n) VALUES (:id, :n)"_s, {{u"id"_s, 2}, {u"n"_s, 20}});
        });
    });
    EXPECT_EQ(trips, 2);  // the batch, and the COMMIT
    ASSERT_TRUE(before && before->ready() && after && after->ready());
    ASSERT_EQ(before->rows().size(), 1u);
    EXPECT_EQ(before->rows().front().value(u"n"_s).toInt(), 10);
    EXPECT_EQ(before->rows().front().value(u"t"_s).toString(), u"a:b"_s);
    ASSERT_EQ(after->rows().size(), 1u);
    EXPECT_EQ(after->rows().front().value(u"n"_s).toString(), u"15"_s);
    EXPECT_EQ(after->rows().front().value(u"t"_s).toString(), u"x:y"_s);
    EXPECT_EQ(after->rows().front().value(u"asked"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT sum(n) FROM batch_probe"_s).toInt(), 35);

    // The last ones go with the COMMIT; outside a transaction they run at once.
    const int commitTrips = roundTrips([&] {
        runInTransaction(db(), [&] {
            db().exec(u"UPDATE batch_probe SET n = 0 WHERE id = 2"_s);
            db().execWithNext(u"UPDATE batch_probe SET n = :n WHERE id = 1"_s, {{u"n"_s, 7}});
            before = db().rowsWithNext(u"SELECT sum(n) AS s FROM batch_probe WHERE id > :id"_s, {{u"id"_s, 0}});
        });
    });
    EXPECT_EQ(commitTrips, 2);
    ASSERT_TRUE(before->ready());
    EXPECT_EQ(before->rows().front().value(u"s"_s).toInt(), 7);
    EXPECT_EQ(roundTrips([&] {
                  after = db().rowsWithNext(u"SELECT n FROM batch_probe WHERE id = :id"_s, {{u"id"_s, 1}});
              }),
              1);
    ASSERT_TRUE(after->ready());
    EXPECT_EQ(after->rows().front().value(u"n"_s).toInt(), 7);

    // Rows asked for before any next statement go out then, with what waits.
    int asked = 0;
    const int askedTrips = roundTrips([&] {
        runInTransaction(db(), [&] {
            db().execWithNext(u"UPDATE batch_probe SET n = :n WHERE id = 2"_s, {{u"n"_s, 3}});
            const LaterRows sum = db().rowsWithNext(u"SELECT sum(n) AS s FROM batch_probe WHERE id > :id"_s,
                                                    {{u"id"_s, 0}});
            asked = sum.rows().front().value(u"s"_s).toInt();
        });
    });
    EXPECT_EQ(askedTrips, 2);
    EXPECT_EQ(asked, 10);

    // A transaction of such writes alone sends them with its COMMIT; undone,
    // it sends nothing.
    const QString set = u"UPDATE batch_probe SET n = :n WHERE id = :id"_s;
    EXPECT_EQ(roundTrips([&] {
                  runInTransaction(db(), [&] {
                      db().execWithNext(set, {{u"n"_s, 1}, {u"id"_s, 1}});
                      db().execWithNext(set, {{u"n"_s, 2}, {u"id"_s, 2}});
                  });
              }),
              1);
    EXPECT_EQ(roundTrips([&] {
                  runInTransactionIf(db(), [&] {
                      db().execWithNext(set, {{u"n"_s, 9}, {u"id"_s, 1}});
                      return false;
                  });
              }),
              0);
    EXPECT_EQ(db().scalar(u"SELECT sum(n) FROM batch_probe"_s).toInt(), 3);
}

// A bound statement sent ahead that the server refuses, in the middle of a
// batch, fails what it went with (the statement after it, or the COMMIT):
// nothing after it runs, no read of the batch has rows, the transaction is
// undone whole and the connection works on. In a savepoint level it fails at
// that level's end, where its caller can undo the level alone.
TEST_P(PgDriverTest, ABoundStatementSentAheadThatFailsFailsWhatItWentWith)
{
    db().exec(u"CREATE TABLE refused_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)"_s);
    db().exec(u"INSERT INTO refused_probe (id, n) VALUES (1, 1)"_s);
    const QString divide = u"UPDATE refused_probe SET n = n / :by WHERE id = 1"_s;
    for (const bool statementAfter : {true, false}) {
        SCOPED_TRACE(statementAfter);
        std::optional<LaterRows> read;
        QString code = u"no error"_s;
        try {
            runInTransaction(db(), [&] {
                db().exec(u"INSERT INTO refused_probe (id, n) VALUES (2, 2)"_s);
                read = db().rowsWithNext(u"SELECT n FROM refused_probe WHERE id = :id"_s, {{u"id"_s, 2}});
                db().execWithNext(divide, {{u"by"_s, 0}});
                db().execWithNext(u"INSERT INTO refused_probe (id, n) VALUES (:id, 3)"_s, {{u"id"_s, 3}});
                if (statementAfter) db().exec(u"INSERT INTO refused_probe (id, n) VALUES (4, 4)"_s);
            });
        } catch (const DbError& error) {
            code = error.code();
        }
        EXPECT_EQ(code, u"22012"_s);
        ASSERT_TRUE(read.has_value());
        EXPECT_FALSE(read->ready());
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM refused_probe"_s).toInt(), 1);
    }

    QString inner = u"no error"_s;
    runInTransaction(db(), [&] {
        db().exec(u"INSERT INTO refused_probe (id, n) VALUES (5, 5)"_s);
        try {
            runInTransaction(db(), [&] {
                db().execWithNext(u"INSERT INTO refused_probe (id, n) VALUES (:id, 6)"_s, {{u"id"_s, 6}});
                db().execWithNext(divide, {{u"by"_s, 0}});
            });
        } catch (const DbError& error) {
            inner = error.code();
        }
        db().exec(u"INSERT INTO refused_probe (id, n) VALUES (7, 7)"_s);
    });
    EXPECT_EQ(inner, u"22012"_s);
    QStringList ids;
    for (const Row& row : db().rows(u"SELECT id FROM refused_probe ORDER BY id"_s))
        ids << row.value(u"id"_s).toString();
    EXPECT_EQ(ids.join(u' '), u"1 5 7"_s);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A command sent alone goes with the next statement, in a segment of its
// own: no round trip of its own, and refused it touches nothing else.
TEST_P(PgDriverTest, ACommandSentAloneGoesWithTheNextStatement)
{
    auto* driver = static_cast<PgDriver*>(db().handle().driver());
    for (const QByteArray& command : {QByteArray("LISTEN alone_probe"), QByteArray("LISTEN \"unclosed")}) {
        SCOPED_TRACE(command.toStdString());
        driver->sendAlone(command);
        int answer = 0;
        EXPECT_EQ(roundTrips([&] { answer = db().scalar(u"SELECT 1 + :n"_s, {{u"n"_s, 1}}).toInt(); }), 1);
        EXPECT_EQ(answer, 2);
    }
    EXPECT_EQ(db().scalar(u"SELECT string_agg(c, ',') FROM pg_listening_channels() c"_s).toString(), u"alone_probe"_s);
}

INSTANTIATE_TEST_SUITE_P(, PgDriverTest, ::testing::Values(Engine::Postgres), engineParamName);

// The connect string quotes each value: none can add a key of its own.
TEST(PgConnectString, QuotesEveryValue)
{
    const QByteArray text =
        pgConnectString(u"db"_s, u"o'hara\\ x"_s, u"host name"_s, 5433,
                        u"connect_timeout=3;bad key=1;options=-c work_mem=8MB"_s);
    EXPECT_TRUE(text.contains("user='o\\'hara\\\\ x'")) << text.constData();
    EXPECT_TRUE(text.contains("host='host name'"));
    EXPECT_TRUE(text.contains("port='5433'"));
    EXPECT_TRUE(text.contains("connect_timeout='3'"));
    EXPECT_TRUE(text.contains("options='-c DateStyle=ISO -c work_mem=8MB'")) << text.constData();
    EXPECT_FALSE(text.contains("bad"));
    EXPECT_FALSE(text.contains("password"));
}

}  // namespace
}  // namespace axle::test
