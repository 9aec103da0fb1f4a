#include "support/TestDatabases.h"

#include <barrier>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class TransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE tx_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)"_s);
        db().exec(u"INSERT INTO tx_probe (id, n) VALUES (1, 0), (2, 0)"_s);
    }
    int count() { return db().scalar(u"SELECT count(*) FROM tx_probe"_s).toInt(); }
};

// Which errors start the operation over, how often, and what the user reads
// when the conflicts do not end.
TEST_P(TransactionTest, OnlyTransientConflictsOfTheOutermostOperationAreRetried)
{
    const struct {
        const char* what;
        const char* code;
        bool nested;
        int runs;
        const char* text;  // of the error that reaches the caller
    } cases[] = {
        {"a deadlock", "40P01", false, kConflictAttempts, "retries"},
        {"a serialisation failure", "40001", false, kConflictAttempts, "retries"},
        {"a busy SQLite database", "5", false, kConflictAttempts, "retries"},
        {"any other error", "23505", false, 1, "own"},
        {"a deadlock inside an open transaction goes to the outer operation", "40P01", true, 1, "own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        const auto operation = [&] {
            runInTransaction(db(), [&] {
                ++runs;
                db().exec(u"UPDATE tx_probe SET n = n + 1 WHERE id = 1"_s);
                throw DbError(u"engine text"_s, QString::fromLatin1(c.code));
            });
        };
        try {
            if (c.nested) {
                Transaction outer(db());
                operation();
            } else {
                operation();
            }
            ADD_FAILURE() << "no error";
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), std::string(c.text) == "own" ? u"engine text"_s : kConflictRetriesText);
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(db().scalar(u"SELECT n FROM tx_probe WHERE id = 1"_s).toInt(), 0);  // every attempt undone
    }
}

// Two operations locking the same rows in opposite orders: the engine
// breaks the deadlock, and the operation it picked runs again and completes.
TEST_P(TransactionTest, ADeadlockedOperationRunsAgainAndBothComplete)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "SQLite transactions never interleave";
    std::barrier bothHoldOneRow(2);
    QString failures[2];
    auto operation = [&](int first) {
        try {
            auto conn = scratch().connect();
            bool firstAttempt = true;
            runInTransaction(*conn, [&] {
                conn->exec(u"UPDATE tx_probe SET n = n + 1 WHERE id = :id"_s, {{u"id"_s, first}});
                if (firstAttempt) {
                    firstAttempt = false;
                    bothHoldOneRow.arrive_and_wait();
                }
                conn->exec(u"UPDATE tx_probe SET n = n + 1 WHERE id = :id"_s, {{u"id"_s, 3 - first}});
            });
        } catch (const DbError& error) {
            failures[first - 1] = error.text();
        }
    };
    std::thread a(operation, 1), b(operation, 2);
    a.join();
    b.join();
    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();
    EXPECT_EQ(db().scalar(u"SELECT sum(n) FROM tx_probe"_s).toInt(), 4);
}

QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) warnings << text;
}

// A failed statement inside a transaction: its level is undone, the levels
// around it go on, and nothing is left that the engine refuses to release.
TEST_P(TransactionTest, AFailedStatementUndoesItsLevelAndReleasesItsStatementsCleanly)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        Transaction outer(db());
        db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 3}});
        try {
            Transaction inner(db());
            db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 4}});
            db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 1}});  // taken
            inner.commit();
            ADD_FAILURE() << "a duplicate key was accepted";
        } catch (const DbError& error) {
            EXPECT_TRUE(isUniqueViolation(error)) << error.text().toStdString();
        }
        db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 5}});
        outer.commit();
    }
    {
        // A failure at the outermost level: the operation is undone whole.
        Transaction only(db());
        db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 6}});
        EXPECT_THROW(db().exec(u"INSERT INTO tx_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 1}}), DbError);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM tx_probe WHERE id IN (3, 5)"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM tx_probe WHERE id IN (4, 6)"_s).toInt(), 0);
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(warnings.filter(u"Unable to free statement"_s).isEmpty()) << warnings.join(u'\n').toStdString();
}

// A COMMIT that the database refuses (a deferred key check) leaves no
// transaction open: the caller has the refusal, nothing of the operation
// stands, and the next operation commits.
TEST_P(TransactionTest, ARefusedCommitLeavesNoTransactionOpen)
{
    db().exec(u"CREATE TABLE tx_child (id INTEGER PRIMARY KEY, parent INTEGER NOT NULL "
              "REFERENCES tx_probe (id) DEFERRABLE INITIALLY DEFERRED)"_s);
    EXPECT_THROW(runInTransaction(db(), [&] { db().exec(u"INSERT INTO tx_child (id, parent) VALUES (1, 9)"_s); }),
                 DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    runInTransaction(db(), [&] { db().exec(u"INSERT INTO tx_child (id, parent) VALUES (2, 1)"_s); });
    EXPECT_EQ(scratch().connect()->scalar(u"SELECT sum(id) FROM tx_child"_s).toInt(), 2);
}

AXLE_ON_BOTH_ENGINES(TransactionTest);

}  // namespace
}  // namespace axle::test
