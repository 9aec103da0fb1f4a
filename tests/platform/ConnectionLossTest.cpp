#include "support/TestDatabases.h"

#include "platform/EngineHandles.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// A server that takes connections and never answers: a socket on the loopback
// that listens (the kernel takes the connections) and reads nothing.
class SilentServer {
public:
    SilentServer()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 16) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }

private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

// A server that cannot be reached, or takes the connection and never answers:
// the connect ends within its bound, with the program's message naming the
// server.
TEST(Connect, AServerThatIsNotThereOrNeverAnswersEndsInTheProgramsMessage)
{
    SilentServer silent;
    QTemporaryDir emptyFolder;
    const struct {
        const char* what;
        QString host;
        int port;
        QString named;
    } cases[] = {
        {"never answers", u"127.0.0.1"_s, silent.port(), u"127.0.0.1:"_s + QString::number(silent.port())},
        {"no server in the socket folder", emptyFolder.path(), 5432, emptyFolder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerConfig server;
        server.engine = Engine::Postgres;
        server.host = c.host;
        server.port = c.port;
        server.user = u"postgres"_s;
        try {
            Database::open(server, u"VAVIDO"_s);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), u"无法连接数据库服务器 "_s + c.named + u",请检查服务器和网络后再试!"_s);
        }
    }
}

// A PostgreSQL connection whose server side ends (a restarted server, a
// dropped network) is opened again on the same database and user.
class ConnectionLossTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE loss_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)"_s);
    }
    int rowsOf(Database& on) { return on.scalar(u"SELECT count(*) FROM loss_probe"_s).toInt(); }
    int rows() { return rowsOf(db()); }
    void insert(int id) { db().exec(u"INSERT INTO loss_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, id}}); }
    QString lostText(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const DbError& error) {
            return error.text();
        }
        return u"no error"_s;
    }

    // Runs an operation (a runInTransaction of body, inside an open
    // transaction for the last case) that is cut once, on both of its runs,
    // or once inside the open transaction; body is told when to cut. It stands
    // once when cut once, else the caller reads the program's message and
    // nothing of it is written; the next operation works.
    void expectCutOperationsUndoneWhole(const std::function<void(bool cut)>& body)
    {
        const struct {
            const char* what;
            int cuts;
            bool nested;
            int runs;
            int rows;
            const char* text;
        } cases[] = {
            {"cut once", 1, false, 2, 2, "no error"},
            {"cut on both runs", 2, false, 2, 0, "lost"},
            {"cut inside an open transaction", 1, true, 1, 0, "lost"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            db().exec(u"DELETE FROM loss_probe"_s);
            int runs = 0;
            const auto operation = [&] { runInTransaction(db(), [&] { body(runs++ < c.cuts); }); };
            const QString text = lostText([&] {
                if (!c.nested) return operation();
                Transaction outer(db());
                operation();
                outer.commit();
            });
            joinCutters();
            EXPECT_EQ(text, std::string(c.text) == "lost" ? kConnectionLostText : QString::fromLatin1(c.text));
            EXPECT_EQ(runs, c.runs);
            EXPECT_EQ(db().transactionDepth(), 0);
            EXPECT_EQ(rowsOf(*scratch().connect()), c.rows);
            runInTransaction(db(), [&] { insert(3); });
            EXPECT_EQ(rows(), c.rows + 1);
        }
    }

    // The slow trigger: a commit after a row of loss_slow takes time.
    void makeCommitsSlow()
    {
        db().exec(u"CREATE TABLE loss_slow (id INTEGER)"_s);
        db().exec(u"CREATE FUNCTION loss_slow_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                  "PERFORM pg_advisory_unlock(CAST(4242 AS BIGINT)); PERFORM pg_sleep(60); RETURN NULL; END $$"_s);
        db().exec(u"CREATE CONSTRAINT TRIGGER loss_slow_commit AFTER INSERT ON loss_slow DEFERRABLE INITIALLY "
                  "DEFERRED FOR EACH ROW EXECUTE FUNCTION loss_slow_commit()"_s);
    }

    // From here the next COMMIT of db() runs the slow trigger, which lets go
    // of a lock and sleeps; a thread of its own waits for the lock and, while
    // the trigger sleeps, has the server end the connection (the server
    // answers the COMMIT with it) or, when the answer is to be lost, first
    // drops the connection on this side.
    void cutInTheCommit(bool answered = true)
    {
        const int pid = db().scalar(u"SELECT pg_backend_pid()"_s).toInt();
        const int socket = PQsocket(postgresHandle(db().handle()));
        db().exec(u"SELECT pg_advisory_lock(CAST(4242 AS BIGINT))"_s);
        cutters_.emplace_back([this, server = scratch().server(), name = scratch().name(), pid, socket, answered] {
            try {
                const auto cutter = Database::open(server, name);
                cutter->exec(u"SELECT pg_advisory_lock(CAST(4242 AS BIGINT))"_s);
                if (!answered) ::shutdown(socket, SHUT_RDWR);
                cutter->exec(u"SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 60000)"_s, {{u"pid"_s, pid}});
            } catch (const DbError& error) {
                const std::lock_guard<std::mutex> hold(cutterFailuresLock_);
                cutterFailures_ << error.text();
            }
        });
        db().exec(u"INSERT INTO loss_slow (id) VALUES (1)"_s);
    }
    void joinCutters()
    {
        for (std::thread& cutter : cutters_) cutter.join();
        cutters_.clear();
        EXPECT_TRUE(cutterFailures_.isEmpty()) << cutterFailures_.join(u'\n').toStdString();
    }

private:
    std::vector<std::thread> cutters_;
    QStringList cutterFailures_;
    std::mutex cutterFailuresLock_;
};

// Between two operations: a read, and a write outside a transaction that the
// server refused with the loss, run again on the new connection unseen, and
// every operation after them works, kept statements and the connection's
// settings included.
TEST_P(ConnectionLossTest, TheOperationAfterALossWorksOnANewConnection)
{
    insert(1);
    const QVariant before = db().scalar(u"SELECT pg_backend_pid()"_s);

    cutConnection(db());
    EXPECT_EQ(db().scalar(u"SELECT n FROM loss_probe WHERE id = :id"_s, {{u"id"_s, 1}}).toInt(), 0);
    EXPECT_NE(db().scalar(u"SELECT pg_backend_pid()"_s), before);
    EXPECT_EQ(db().scalar(u"SELECT current_database() || ' ' || current_user"_s).toString(),
              scratch().name() + u' ' + scratch().server().user);
    EXPECT_EQ(db().scalar(u"SELECT current_setting('plan_cache_mode')"_s).toString(), u"force_custom_plan"_s);
    EXPECT_EQ(db().scalar(u"SELECT current_setting('synchronize_seqscans')"_s).toString(), u"off"_s);

    cutConnection(db());
    EXPECT_EQ(lostText([&] { insert(2); }), u"no error"_s);
    insert(3);
    runInTransaction(db(), [&] { insert(4); });
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// An operation that meets the loss half-way was undone by the server: it runs
// once more on a new connection and stands once; met a second time, it is
// refused with the program's message, nothing of it written, in the outermost
// operation and inside an open transaction alike.
TEST_P(ConnectionLossTest, AnOperationCutHalfWayRunsOnceMoreOrIsRefusedWithNothingWritten)
{
    expectCutOperationsUndoneWhole([&](bool cut) {
        insert(1);
        if (cut) cutConnection(db());
        insert(2);
    });
}

// The loss met by a batch (bound statements sent with the next one, a read
// among them): the operation runs once more on a new connection and stands
// once, or is refused with the program's message, nothing of it written.
TEST_P(ConnectionLossTest, ABatchCutHalfWayRunsOnceMoreOrIsRefusedWithNothingWritten)
{
    expectCutOperationsUndoneWhole([&](bool cut) {
        insert(1);
        if (cut) cutConnection(db());
        db().execWithNext(u"INSERT INTO loss_probe (id, n) VALUES (:id, 0)"_s, {{u"id"_s, 2}});
        const LaterRows seen = db().rowsWithNext(u"SELECT count(*) AS c FROM loss_probe WHERE n = :n"_s, {{u"n"_s, 0}});
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM loss_probe"_s).toInt(), 2);
        ASSERT_TRUE(seen.ready());
        EXPECT_EQ(seen.rows().front().value(u"c"_s).toInt(), 2);
    });
}

// The server ends the connection while its COMMIT runs, and says so: the
// commit was not made. The operation runs once more on a new connection and
// stands once, or is refused with the program's message; the COMMIT alone is
// never sent again on the new connection, where it would commit nothing and
// succeed.
TEST_P(ConnectionLossTest, AnOperationCutInItsCommitRunsOnceMoreOrIsRefusedWithNothingWritten)
{
    makeCommitsSlow();
    expectCutOperationsUndoneWhole([&](bool cut) {
        insert(1);
        insert(2);
        if (cut) cutInTheCommit();
    });
}

// The connection is lost while its COMMIT runs and no answer comes: the
// commit may have been made or not. The user reads that the save cannot be
// confirmed, and the operation is not run again; the next one works.
TEST_P(ConnectionLossTest, ACommitWithoutAnAnswerIsNeitherConfirmedNorRunAgain)
{
    makeCommitsSlow();
    int runs = 0;
    const QString text = lostText([&] {
        runInTransaction(db(), [&] {
            insert(1);
            if (runs++ == 0) cutInTheCommit(false);
        });
    });
    joinCutters();
    EXPECT_EQ(text, kCommitUnknownText);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(db().transactionDepth(), 0);
    runInTransaction(db(), [&] { insert(2); });
    EXPECT_EQ(rowsOf(*scratch().connect()), 1);
}

// A lost connection whose server takes the new connection and never answers:
// the reconnect ends within its bound, with the program's message naming the
// server, nothing written, and the operation not run again.
TEST_P(ConnectionLossTest, AReconnectToAServerThatNeverAnswersEndsInTheProgramsMessage)
{
    SilentServer silent;
    QSqlDatabase connection = db().handle();
    connection.setHostName(u"127.0.0.1"_s);
    connection.setPort(silent.port());
    cutConnection(db());
    int runs = 0;
    EXPECT_EQ(lostText([&] {
                  runInTransaction(db(), [&] {
                      ++runs;
                      insert(1);
                  });
              }),
              u"与数据库服务器 127.0.0.1:"_s + QString::number(silent.port())
                  + u" 的连接已断开,无法重新连接,本次操作未保存,请检查服务器和网络后再试!"_s);
    EXPECT_EQ(runs, 0);

    connection.setHostName(scratch().server().host);
    connection.setPort(scratch().server().port);
    insert(2);
    EXPECT_EQ(rowsOf(*scratch().connect()), 1);
}

// What the connection set up for its session (a session lock) is set up again
// on the new one.
TEST_P(ConnectionLossTest, TheSessionIsSetUpAgainOnTheNewConnection)
{
    db().keepForSession(u"SELECT pg_advisory_lock_shared(CAST(:key AS BIGINT))"_s, {{u"key"_s, 4141}});
    db().keepForSession(u"SELECT pg_advisory_lock_shared(CAST(:key AS BIGINT))"_s, {{u"key"_s, 4141}});
    const auto other = scratch().connect();
    const auto heldElsewhere = [&] {
        const bool free = other->scalar(u"SELECT pg_try_advisory_lock(CAST(4141 AS BIGINT))"_s).toBool();
        if (free) other->exec(u"SELECT pg_advisory_unlock(CAST(4141 AS BIGINT))"_s);
        return !free;
    };
    ASSERT_TRUE(heldElsewhere());
    cutConnection(db());
    EXPECT_FALSE(heldElsewhere());
    rows();
    EXPECT_TRUE(heldElsewhere());
    // Taken once: released once, it is free.
    db().exec(u"SELECT pg_advisory_unlock_shared(CAST(4141 AS BIGINT))"_s);
    EXPECT_FALSE(heldElsewhere());
}

INSTANTIATE_TEST_SUITE_P(, ConnectionLossTest, ::testing::Values(Engine::Postgres), engineParamName);

}  // namespace
}  // namespace axle::test
