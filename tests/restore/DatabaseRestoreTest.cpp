#include "RestoreFixture.h"
#include "support/SourceTree.h"

#include "platform/UnfinishedFiles.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace axle::test {
namespace {

using restore::RestoreOutcome;

TEST(ProposedDatabaseName, IsTheFileNameUpToTheFirstUnderscore)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"VAVIDO_2024-03-15 10.30.00", "VAVIDO"},
                 {"shop_2_2024-03-15 10.30.00", "shop"},
                 {"鼎川汽配_2024-03-15 10.30.00", "鼎川汽配"},
                 {"backup.db", "backup.db"},
                 {"_2024", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(restore::proposedDatabaseName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name));
    }
}

TEST(RestoreServerReach, AMissingDataFolderIsRefused)
{
    ServerConfig server;
    server.dataFolder = QStringLiteral("/no/such/folder");
    EXPECT_THROW(restore::RestoreServer{server}, DbError);
}

TEST_P(RestoreTest, ABackupComesBackIntoANewOrAnExistingDatabase)
{
    const QString backupFile = backup();
    addVehicleModel(db(), QStringLiteral("宝来"));  // after the backup: not restored
    // A path of any characters is read as it is.
    const QString oddPath = file(QStringLiteral("it's [x] -y_2024-03-15 10.30.00"));
    ASSERT_TRUE(QFile::copy(backupFile, oddPath));
    const struct {
        bool existing;
        QString file;
    } cases[] = {{false, backupFile}, {true, oddPath}};
    for (const auto& [existing, file] : cases) {
        SCOPED_TRACE(existing ? "existing" : "new");
        const QString name = targetName(existing);
        const auto result = server().restore(file, name);
        EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.serverText.toStdString();
        EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("捷达")});
        auto restored = Database::open(scratch().server(), name);
        EXPECT_EQ(restored->scalar(QStringLiteral("SELECT count(*) FROM SJWH004")).toInt(),
                  db().scalar(QStringLiteral("SELECT count(*) FROM SJWH004")).toInt());
    }
}

// A restore the user stops during the copy changes nothing: an existing
// database keeps its rows, a new one stays absent, no unfinished file stays
// in the data folder. (PostgreSQL's restore is stopped below while it waits
// for a reader: stopped at its first step, pg_restore may have no statement
// running yet to cancel, and go on to its end.)
TEST_P(RestoreTest, AStoppedRestoreLeavesTheDatabaseAsItWas)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "a PostgreSQL restore is stopped while it waits for a reader";
    const QString backupFile = backup();
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        const QString name = targetName(existing);
        const QStringList before = QDir(scratch().server().dataFolder).entryList(QDir::Files | QDir::Hidden);
        int told = 0;
        const auto result = server().restore(backupFile, name, [&](qint64, qint64) { return ++told > 1; });
        EXPECT_EQ(result.outcome, RestoreOutcome::Stopped);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(QDir(scratch().server().dataFolder).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_EQ(exists(name), existing);
        if (existing) {
            EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("桑塔纳")});
        }
    }
}

// A PostgreSQL restore stopped half-way, its transaction having dropped part
// of the database already: the server cancels pg_restore's statement, the
// transaction rolls back and the database keeps its rows and objects.
TEST_P(RestoreTest, AStoppedPostgresRestoreRollsBackItsTransaction)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "the copy of a SQLite file is stopped above";
    const QString backupFile = backup();
    const QString name = targetName(true);
    const QString objects = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
        "'public') "
        "+ (SELECT count(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace WHERE n.nspname = "
        "'public')");
    const int before = Database::open(scratch().server(), name)->scalar(objects).toInt();
    {
        // pg_restore's drop of JCDA002 waits for the reader, after its
        // transaction has dropped what comes first.
        const Reader reader(scratch().server(), name);
        bool waited = false;
        const auto result = server().restore(backupFile, name,
                                             [&](qint64, qint64) { return !(waited = waitsForALock(name)); });
        EXPECT_EQ(result.outcome, RestoreOutcome::Stopped) << result.serverText.toStdString();
        EXPECT_TRUE(waited);
    }
    EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("桑塔纳")});
    EXPECT_EQ(Database::open(scratch().server(), name)->scalar(objects).toInt(), before);
}

TEST_P(RestoreTest, ADatabaseInUseIsReplacedOnlyWhereTheEngineAllowsIt)
{
    const QString backupFile = backup();
    addVehicleModel(db(), QStringLiteral("宝来"));
    // db() stays open. SQLite would replay its write-ahead log into the new
    // file, so the restore is refused and the database keeps working;
    // PostgreSQL restores under the idle connection.
    const auto result = server().restore(backupFile, scratch().name());
    if (engine() == Engine::Sqlite) {
        // The program's own refusal, not the engine's "database is locked".
        EXPECT_EQ(result.outcome, RestoreOutcome::RestoreFailed);
        EXPECT_EQ(result.serverText, QStringLiteral("数据库正在使用: ") + scratch().server().sqliteFile(scratch().name()));
        EXPECT_EQ(vehicleModels(db()), (QStringList{QStringLiteral("宝来"), QStringLiteral("捷达")}));
    } else {
        EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.serverText.toStdString();
        EXPECT_EQ(vehicleModels(*scratch().connect()), QStringList{QStringLiteral("捷达")});
    }
}

// Another program on the database's file (holding_child), once it says it is on it.
class HoldingProgram {
public:
    HoldingProgram(const ServerConfig& server, const QString& name, const char* how)
    {
        child_.start(builtProgram(QStringLiteral("holding_child")),
                     {server.dataFolder, name, QString::fromLatin1(how)});
        ready_ = child_.waitForReadyRead(-1) && child_.readLine().trimmed() == "ready";
    }
    ~HoldingProgram() { close(); }
    bool ready() const { return ready_; }
    // Closes its standard input: it closes the file and ends.
    int close()
    {
        if (child_.state() != QProcess::NotRunning) {
            child_.closeWriteChannel();
            child_.waitForFinished(-1);
        }
        return child_.exitStatus() == QProcess::NormalExit ? child_.exitCode() : -1;
    }
    // Stopped half-way, as a program the system kills.
    void kill()
    {
        child_.kill();
        child_.waitForFinished(-1);
    }

private:
    QProcess child_;
    bool ready_ = false;
};

// A database another program is on is refused whatever its journal mode, the
// log beside it or not: AXLE's own connection (WAL mode), a reader or a
// writer in rollback-journal mode. It keeps its rows; once the other program
// has closed it, the restore goes through.
TEST_P(RestoreTest, ADatabaseAnotherProgramIsOnIsRefused)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
    const QString backupFile = backup();
    for (const char* how : {"axle", "reading", "writing"}) {
        SCOPED_TRACE(how);
        const QString name = targetName(true);
        const QString target = scratch().server().sqliteFile(name);
        HoldingProgram other(scratch().server(), name, how);
        ASSERT_TRUE(other.ready());
        EXPECT_EQ(QFileInfo::exists(target + QStringLiteral("-wal")), QByteArray(how) == "axle");
        const auto refused = server().restore(backupFile, name);
        EXPECT_EQ(refused.outcome, RestoreOutcome::RestoreFailed);
        EXPECT_EQ(refused.serverText, QStringLiteral("数据库正在使用: ") + target);
        EXPECT_EQ(other.close(), 0);
        EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("桑塔纳")});
        const auto restored = server().restore(backupFile, name);
        EXPECT_EQ(restored.outcome, RestoreOutcome::Restored) << restored.serverText.toStdString();
        EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("捷达")});
    }
}

// A writer in rollback-journal mode stopped half-way leaves its journal,
// which the engine would play back into whatever file takes the name: it is
// rolled back into the old file before the restore replaces it.
TEST_P(RestoreTest, AJournalAStoppedWriterLeftGoesBeforeTheRestore)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
    const QString backupFile = backup();
    const QString name = targetName(true);
    const QString journal = scratch().server().sqliteFile(name) + QStringLiteral("-journal");
    {
        HoldingProgram writer(scratch().server(), name, "writing");
        ASSERT_TRUE(writer.ready());
        writer.kill();
    }
    ASSERT_TRUE(QFileInfo(journal).size() > 0);
    const auto result = server().restore(backupFile, name);
    EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.serverText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(journal));
    auto restored = Database::open(scratch().server(), name);
    EXPECT_EQ(restored->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(vehicleModels(*restored), QStringList{QStringLiteral("捷达")});
}

TEST_P(RestoreTest, ABadFileChangesNothing)
{
    const QString good = backup();
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray whole = goodFile.readAll();
    // The right start with a damaged body, half a backup, the other engine's
    // kind of backup, and files that are no backup at all.
    QByteArray damaged = whole;
    for (qsizetype i = whole.size() / 4; i < whole.size(); i += 7) damaged[i] = char(0x5a);
    const QByteArray otherKind = engine() == Engine::Sqlite ? QByteArray("PGDMP") + whole.mid(5)
                                                            : QByteArray("SQLite format 3", 16) + whole.mid(16);
    const struct {
        const char* label;
        QByteArray bytes;
        bool written;
    } cases[] = {{"damaged", damaged, true},     {"half", whole.left(whole.size() / 2), true},
                 {"other kind", otherKind, true}, {"text", "这不是备份文件", true},
                 {"empty", {}, true},            {"missing", {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString bad = file(QString::fromLatin1(c.label));
        if (c.written) {
            QFile out(bad);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        const QString existing = targetName(true);
        const QString fresh = targetName(false);
        const auto overExisting = server().restore(bad, existing);
        const auto intoFresh = server().restore(bad, fresh);
        EXPECT_NE(overExisting.outcome, RestoreOutcome::Restored);
        EXPECT_EQ(modelsIn(existing), QStringList{QStringLiteral("桑塔纳")});
        // A file that passes the check but fails half-way (a truncated
        // archive lists whole) leaves no database behind.
        EXPECT_TRUE(intoFresh.outcome == RestoreOutcome::BadBackup || intoFresh.outcome == RestoreOutcome::RestoreFailed);
        EXPECT_FALSE(exists(fresh));
        if (intoFresh.outcome == RestoreOutcome::RestoreFailed) {
            EXPECT_FALSE(intoFresh.serverText.isEmpty());
        }
    }
}

TEST_P(RestoreTest, AWholeBackupOfAnotherDatabaseIsRefused)
{
    // A sound database of the engine without AXLE's tables.
    expectNoBackup({QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text VARCHAR(20))"),
                           QStringLiteral("INSERT INTO notes (id, text) VALUES (1, 'x')")});
    EXPECT_TRUE(restore::isRestorableBackup(scratch().server(), backup()));
}

TEST_P(RestoreTest, KeyTablesWithoutTheirColumnsAreNoBackup)
{
    // Only the key tables' names, each with one unrelated column.
    QStringList statements;
    for (const char* table : {"SJWH001", "SJWH004", "JCDA001", "KCGL001", "JHGL001", "XSGL001"})
        statements << QStringLiteral("CREATE TABLE %1 (note VARCHAR(20))").arg(QLatin1String(table));
    expectNoBackup(statements);
}

// A stand-in for pg_restore: lists and reads archives as the real one does;
// asked to restore, it kills the program that ran it, before restoring or
// (AXLE_RESTORE_FIRST=1) after the real one restored. Only the kernel's
// signal at its parent's death ends it then.
const char* const kRestoreThenKillParent = R"(#!/bin/sh
case "$*" in
  *--dbname=*) ;;
  *) exec "$AXLE_REAL_PG_RESTORE" "$@" ;;
esac
if [ "$AXLE_RESTORE_FIRST" = 1 ]; then "$AXLE_REAL_PG_RESTORE" "$@" || exit 1; fi
kill -9 $PPID
exec sleep 30
)";

TEST_P(RestoreTest, AProgramKilledHalfWayLeavesTheDatabaseWholeOrAbsent)
{
    const QString backupFile = backup();
    const ServerConfig& serverConfig = scratch().server();
    const auto leftovers = [&] {
        if (engine() == Engine::Sqlite) {
            QStringList names;
            for (const QString& name : QDir(serverConfig.dataFolder).entryList(QDir::Files | QDir::Hidden))
                if (isUnfinishedFile(name)) names << name;
            return names;
        }
        QStringList names;
        for (const Row& row : db().rows(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'axle-restoring-%'")))
            names << row.value(QStringLiteral("datname")).toString();
        return names;
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (engine() == Engine::Postgres) {
        const QString bin = file(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile tool(bin + QStringLiteral("/pg_restore"));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(kRestoreThenKillParent);
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("AXLE_REAL_PG_RESTORE"), QStandardPaths::findExecutable(QStringLiteral("pg_restore")));
        environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    } else {
        ASSERT_GT(QFileInfo(backupFile).size(), 64 * 1024);  // beyond the child's limit
    }
    const struct {
        const char* label;
        bool existing;
        bool restoredFirst;  // PostgreSQL: killed after pg_restore, before the rename
    } cases[] = {{"new", false, false}, {"new, restored", false, true}, {"existing", true, false},
                 {"existing, restored", true, true}};
    for (const auto& c : cases) {
        if (engine() == Engine::Sqlite && c.restoredFirst) continue;
        SCOPED_TRACE(c.label);
        const QString name = targetName(c.existing);
        const QStringList before = leftovers();
        environment.insert(QStringLiteral("AXLE_RESTORE_FIRST"), c.restoredFirst ? QStringLiteral("1") : QStringLiteral("0"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(axle::test::builtProgram(QStringLiteral("restore_child")),
                    {engineName(engine()), engine() == Engine::Sqlite ? serverConfig.dataFolder : serverConfig.host,
                     QString::number(serverConfig.port), serverConfig.user, backupFile, name});
        ASSERT_TRUE(child.waitForFinished(-1));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "exit code " << child.exitCode();

        // Under its name the database is whole (as before, or restored) or absent.
        if (!c.existing) {
            EXPECT_FALSE(exists(name));
        } else {
            EXPECT_EQ(modelsIn(name), c.restoredFirst ? QStringList{QStringLiteral("捷达")} : QStringList{QStringLiteral("桑塔纳")});
        }
        QStringList left = leftovers();
        for (const QString& old : before) left.removeAll(old);
        EXPECT_EQ(left.size(), c.existing && engine() == Engine::Postgres ? 0 : 1) << left.join(u' ').toStdString();
        if (engine() == Engine::Postgres) {
            // The server lets go of the killed program's connection (waiting for it).
            for (const QString& leftover : left) {
                db().scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 60000)"),
                            {{QStringLiteral("pid"), leftover.mid(leftover.lastIndexOf(u'-') + 1)}});
            }
        }

        // The next restore drops what was left and restores whole.
        const auto result = server().restore(backupFile, name);
        EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.serverText.toStdString();
        EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("捷达")});
        for (const QString& leftover : left) EXPECT_FALSE(leftovers().contains(leftover)) << leftover.toStdString();
    }
}

TEST_P(RestoreTest, OnlyPlainNamesAreTaken)
{
    const QString backupFile = backup();
    const QString names[] = {QString(),
                             QStringLiteral("2shop"),
                             QStringLiteral("a b"),
                             QStringLiteral("x;DROP DATABASE postgres"),
                             QStringLiteral("-Fp"),
                             QStringLiteral("host=evil"),
                             QStringLiteral("名字"),
                             QStringLiteral("a\"b"),
                             QStringLiteral("x'y"),
                             QStringLiteral("../x"),
                             QString(64, QLatin1Char('a'))};
    const QStringList filesBefore = QDir(scratch().server().dataFolder).entryList(QDir::Files);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(server().restore(backupFile, name).outcome, RestoreOutcome::InvalidName);
        if (engine() == Engine::Postgres) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :n"), {{"n", name}})
                          .toInt(),
                      0);
        }
    }
    EXPECT_EQ(QDir(scratch().server().dataFolder).entryList(QDir::Files), filesBefore);
}

AXLE_ON_BOTH_ENGINES(RestoreTest);

}  // namespace
}  // namespace axle::test
