#include "common/DatabaseBackup.h"
#include "support/SourceTree.h"
#include "common/Settings.h"
#include "platform/PgTools.h"
#include "platform/SqliteFile.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <limits>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace axle::test {
namespace {

TEST(BackupNames, FileNameAndFolder)
{
    EXPECT_EQ(backupFileName(QStringLiteral("VAVIDO"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
              QStringLiteral("VAVIDO_2024-03-05 09.07.03"));
    // A program in the root folder backs up into /BackUp, without a doubled separator.
    setProgramFolder(QStringLiteral("/"));
    EXPECT_EQ(backupFolder(), QStringLiteral("/BackUp"));
    setProgramFolder(QStringLiteral("/opt/axle"));
    EXPECT_EQ(backupFolder(), QStringLiteral("/opt/axle/BackUp"));
    setProgramFolder(QString());
}

TEST(BackupNames, OnlyPlainDatabaseNamesAreBackedUp)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"VAVIDO", true},      {"shop_2", true},      {"_x", true},          {"2shop", false},
                 {"", false},           {"a b", false},        {"x;rm -rf", false},   {"-Fp", false},
                 {"host=evil", false},  {"名字", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isBackupableDatabaseName(QString::fromUtf8(c.name)), c.plain);
    }
    EXPECT_TRUE(isBackupableDatabaseName(QString(63, QLatin1Char('a'))));
    EXPECT_FALSE(isBackupableDatabaseName(QString(64, QLatin1Char('a'))));

    // A database of another name is refused before anything runs.
    QTemporaryDir folder;
    ServerConfig server;
    server.dataFolder = folder.path();
    auto odd = Database::open(server, QStringLiteral("odd name"));
    const QString file = QDir(folder.path()).filePath(QStringLiteral("out"));
    EXPECT_THROW(backupDatabase(*odd, file), DbError);
    EXPECT_FALSE(QFile::exists(file));
}

class DatabaseBackupTest : public DbTest {
protected:
    QString target(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QTemporaryDir folder_;
};

TEST_P(DatabaseBackupTest, WritesAWholeCopy)
{
    db().exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '捷达', 'TARNIK')"));
    const QString file = target(backupFileName(db().databaseName(), QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    backupDatabase(db(), file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    if (engine() == Engine::Sqlite) {
        const QByteArray header = written.read(100);
        EXPECT_TRUE(header.startsWith("SQLite format 3"));
        // A rollback-journal file (format bytes 1), though the database it
        // copies is in WAL mode, and nothing written beside it.
        EXPECT_EQ(header.mid(18, 2), QByteArray("\x01\x01", 2));
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        ServerConfig copyServer;
        copyServer.dataFolder = folder_.path();
        ASSERT_TRUE(QFile::copy(file, target(QStringLiteral("copy.db"))));
        auto copy = Database::open(copyServer, QStringLiteral("copy"));
        for (const QString& table : {QStringLiteral("SJWH004"), QStringLiteral("JCDA002"), QStringLiteral("FZ001")}) {
            const QString count = QStringLiteral("SELECT count(*) FROM ") + table;
            EXPECT_EQ(copy->scalar(count).toInt(), db().scalar(count).toInt()) << table.toStdString();
        }
    } else {
        EXPECT_TRUE(written.read(5) == "PGDMP");
        EXPECT_GT(written.size(), 1000);
    }
}

// A SQLite database of some 40 MB: more than two steps of the engine's
// online backup.
std::unique_ptr<Database> bigDatabase(const QString& folder)
{
    ServerConfig server;
    server.dataFolder = folder;
    auto db = Database::open(server, QStringLiteral("big"));
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT)"));
    Transaction transaction(*db);
    for (int i = 0; i < 20000; ++i)
        db->exec(QStringLiteral("INSERT INTO t (text) VALUES (:t)"), {{QStringLiteral("t"), QString(2000, QChar(u'a' + i % 26))}});
    transaction.commit();
    return db;
}

// The engine's online backup reports its progress up to the whole and
// copies every page: the copy passes the engine's check and holds the rows.
TEST(SqliteBackup, ReportsItsProgressAndCopiesEveryPage)
{
    QTemporaryDir folder;
    auto db = bigDatabase(folder.path());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("copy"));
    std::vector<std::pair<qint64, qint64>> steps;
    ASSERT_TRUE(backupSqliteDatabase(db->handle(), file, [&](qint64 done, qint64 total) {
        steps.emplace_back(done, total);
        return true;
    }));
    ASSERT_GE(steps.size(), 3u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].first * steps[i - 1].second, steps[i - 1].first * steps[i].second);
    EXPECT_LT(steps.front().first, steps.front().second);
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_TRUE(isWholeSqliteFile(file));
    SqliteFile copy(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
    EXPECT_EQ(copy.values(QStringLiteral("SELECT count(*) FROM t")), QStringList{QStringLiteral("20000")});
}

// A backup the user stops after its first step of pages writes nothing: no
// file under its name, no unfinished file or journal beside it.
TEST(SqliteBackup, AStoppedBackupLeavesNoFile)
{
    QTemporaryDir folder;
    auto db = bigDatabase(folder.path());
    const QString backups = QDir(folder.path()).filePath(QStringLiteral("BackUp"));
    ASSERT_TRUE(QDir().mkpath(backups));
    const QString file = QDir(backups).filePath(QStringLiteral("big_2024-03-05 09.07.03"));
    int steps = 0;
    EXPECT_FALSE(backupDatabase(*db, file, [&](qint64, qint64) { return ++steps < 2; }));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(QDir(backups).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The connection goes on as before, and a backup not stopped is whole.
    EXPECT_TRUE(backupDatabase(*db, file));
    EXPECT_TRUE(isWholeSqliteFile(file));
}

// pg_dump names each table as it starts on its rows: the progress counts
// them. A backup stopped at its first step, or at its first table, kills
// pg_dump and writes nothing, an older backup beside it staying as it was;
// one that goes on is whole.
TEST_P(DatabaseBackupTest, APostgresBackupCountsItsTablesAndAStoppedOneLeavesNoFile)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "SqliteBackup.AStoppedBackupLeavesNoFile stops the engine's copy";
    const QString older = target(backupFileName(db().databaseName(), QDateTime(QDate(2024, 3, 14), QTime(9, 0))));
    QFile olderFile(older);
    ASSERT_TRUE(olderFile.open(QIODevice::WriteOnly));
    olderFile.write("older backup");
    olderFile.close();
    const QString file = target(backupFileName(db().databaseName(), QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    std::vector<std::pair<qint64, qint64>> told;
    const auto stopAt = [&](qint64 tables) {
        told.clear();
        return [&told, tables](qint64 done, qint64 total) {
            told.emplace_back(done, total);
            return done < tables;
        };
    };
    for (const qint64 tables : {0, 1}) {
        SCOPED_TRACE(tables);
        EXPECT_FALSE(backupDatabase(db(), file, stopAt(tables)));
        ASSERT_FALSE(told.empty());
        EXPECT_GE(told.back().first, tables);
        if (tables == 0) {
            EXPECT_EQ(told.size(), 1u);
        }
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(older).fileName()});
    }
    ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(olderFile.readAll(), QByteArray("older backup"));

    EXPECT_TRUE(backupDatabase(db(), file, stopAt(std::numeric_limits<qint64>::max())));
    const qint64 total = told.front().second;
    EXPECT_GT(total, 20);  // the schema's tables, and the check and rename
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_EQ(told[i].second, total);
        EXPECT_GE(told[i].first, told[i - 1].first);
    }
    EXPECT_EQ(told.back().first, total - 1);
    EXPECT_FALSE(archiveContents(file).isEmpty());
}

TEST_P(DatabaseBackupTest, FailuresLeaveNoFileAndKeepAnExistingOne)
{
    const QString missing = target(QStringLiteral("no-such-folder/backup"));
    EXPECT_EQ(backupWithProgress(db(), missing), BackupOutcome::Failed);
    EXPECT_FALSE(QFile::exists(missing));

    const QString existing = target(QStringLiteral("taken"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    EXPECT_THROW(backupDatabase(db(), existing), DbError);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

// A stand-in for pg_dump: writes the start of an archive into its -f file,
// notes its process id, kills the program that ran it and waits. Only the
// kernel's signal at its parent's death ends it early.
const char* const kDumpThenKillParent = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  if [ "$1" = "-f" ]; then out="$2"; fi
  shift
done
printf 'PGDMP half an archive' > "$out"
echo $$ > "$AXLE_FAKE_DUMP_PID"
kill -9 $PPID
exec sleep 30
)";

TEST_P(DatabaseBackupTest, AProgramKilledWhileBackingUpLeavesNoBackupAndNoDumpRunning)
{
    db().exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '捷达', 'TARNIK')"));
    const QString file = target(backupFileName(db().databaseName(), QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    const ServerConfig& server = scratch().server();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString pidFile = target(QStringLiteral("dump.pid"));
    if (engine() == Engine::Postgres) {
        QDir().mkpath(target(QStringLiteral("bin")));
        QFile dump(target(QStringLiteral("bin/pg_dump")));
        ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
        dump.write(kDumpThenKillParent);
        dump.close();
        dump.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("PATH"), target(QStringLiteral("bin")) + QLatin1Char(':') + environment.value("PATH"));
        environment.insert(QStringLiteral("AXLE_FAKE_DUMP_PID"), pidFile);
        // The dump, orphaned by its parent's death, becomes this process's
        // child, so its end can be waited for.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    } else {
        ASSERT_GT(QFileInfo(server.sqliteFile(db().databaseName())).size(), 64 * 1024);  // beyond the child's limit
    }
    child.setProcessEnvironment(environment);
    child.start(axle::test::builtProgram(QStringLiteral("backup_child")),
                {engineName(engine()), engine() == Engine::Sqlite ? server.dataFolder : server.host,
                 QString::number(server.port), server.user, db().databaseName(), file});
    ASSERT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "exit code " << child.exitCode();

    if (engine() == Engine::Postgres) {
        QFile noted(pidFile);
        ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
        const pid_t dump = noted.readAll().trimmed().toInt();
        ASSERT_GT(dump, 0);
        int status = 0;
        ASSERT_EQ(waitpid(dump, &status, 0), dump);
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the dump outlived the program";
    }
    EXPECT_FALSE(QFile::exists(file));
    for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) {
        if (name == QLatin1String("dump.pid")) continue;
        EXPECT_TRUE(isUnfinishedFile(name)) << name.toStdString();
    }
    // A backup now writes the whole file under that name.
    backupDatabase(db(), file);
    EXPECT_TRUE(QFile::exists(file));
}

AXLE_ON_BOTH_ENGINES(DatabaseBackupTest);

}  // namespace
}  // namespace axle::test
