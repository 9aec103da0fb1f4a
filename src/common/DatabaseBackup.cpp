#include "common/DatabaseBackup.h"

#include "common/Settings.h"
#include "common/UserContext.h"

#include "platform/PgTools.h"
#include "platform/ProgressWindow.h"
#include "platform/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace axle {

namespace {

// The unfinished file and the journal files SQLite keeps beside it while writing.
void removeUnfinished(const QString& unfinished)
{
    QFile::remove(unfinished);
    for (const char* journal : {"-journal", "-wal", "-shm"}) QFile::remove(unfinished + QLatin1String(journal));
}

// The tables whose rows pg_dump writes, each of which it names as it starts
// on it ("dumping contents of table").
const QString kDumpedTablesSql = QStringLiteral(
    "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind = 'r' AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\\_%'");

// pg_dump into file, its progress the tables it has started on. False when
// the progress stopped it: pg_dump is killed, what it wrote stays for the
// caller to remove.
bool dumpPostgres(Database& db, const QString& file, const CopyProgress& progress)
{
    const qint64 tables = progress ? db.scalar(kDumpedTablesSql).toLongLong() : 0;
    PgToolRun dump(QStringLiteral("pg_dump"),
                   pgConnectionArguments(db.server()) << QStringLiteral("--verbose") << QStringLiteral("-Fc")
                                                      << QStringLiteral("-f") << file << db.databaseName());
    // Told at least every tenth of a second: the progress window answers
    // "取消" only when told. The last step is the file's check and its rename.
    const bool ended = dump.follow(
        [](const QString& line) { return line.startsWith(QLatin1String("pg_dump: dumping contents of table ")); },
        [&](qint64 started) { return !progress || progress(std::min(started, tables), tables + 1); });
    if (!ended) {
        dump.kill();
        return false;
    }
    dump.checkSucceeded();
    return true;
}

// Reads the written file back as its engine would restore it.
void checkWritten(Engine engine, const QString& file)
{
    if (engine == Engine::Sqlite) {
        if (!isWholeSqliteFile(file)) throw DbError(QStringLiteral("备份文件不完整: ") + file);
    } else {
        archiveContents(file);
    }
}

// The file's bytes on the disk before it takes its final name. The copy's and
// the check's connections to it have closed: closing this descriptor drops no
// lock (platform/SqliteFile.h).
void syncToDisk(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw DbError(QStringLiteral("备份文件无法打开: ") + file);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) throw DbError(QStringLiteral("备份文件无法写入磁盘: ") + file);
}

}  // namespace

QString backupFileName(const QString& database, const QDateTime& at)
{
    return database + QLatin1Char('_') + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackUp")); }

bool backupDatabase(Database& db, const QString& file, const CopyProgress& progress)
{
    // The name comes from the account-set table; only a plain name reaches pg_dump.
    if (!isBackupableDatabaseName(db.databaseName()))
        throw DbError(QStringLiteral("数据库名称无效: ") + db.databaseName());
    if (QFile::exists(file)) throw DbError(QStringLiteral("备份文件已存在: ") + file);
    // Written and checked under another name, then renamed: a backup that
    // stops half-way (a full disk, a killed program, the user) never stands
    // under the name of a backup.
    removeAbandonedUnfinishedFiles(QFileInfo(file).absolutePath());
    const QString unfinished = unfinishedFile(file);
    removeUnfinished(unfinished);
    try {
        // SQLite: the engine's online backup, page by page: as fast as
        // copying the file, where VACUUM INTO builds every table and index anew.
        if (db.engine() == Engine::Sqlite && !backupSqliteDatabase(db.handle(), unfinished, progress)) {
            removeUnfinished(unfinished);
            return false;
        }
        if (db.engine() == Engine::Postgres && !dumpPostgres(db, unfinished, progress)) {
            removeUnfinished(unfinished);
            return false;
        }
        checkWritten(db.engine(), unfinished);
        syncToDisk(unfinished);
        // QFile::rename never replaces a file that appeared meanwhile.
        if (!QFile::rename(unfinished, file)) throw DbError(QStringLiteral("备份文件无法改名: ") + file);
    } catch (const DbError&) {
        removeUnfinished(unfinished);
        throw;
    }
    return true;
}

BackupOutcome backupWithProgress(Database& db, const QString& file)
{
    try {
        ProgressWindow progress(userContext().MessageCaption, QStringLiteral("正在备份数据库，请稍候..."),
                                ProgressWindow::Cancel::Offered);
        const bool written = backupDatabase(db, file,
                                            [&](qint64 done, qint64 total) { return progress.goOn(done, total); });
        return written ? BackupOutcome::Written : BackupOutcome::Stopped;
    } catch (const DbError& error) {
        // The engine's or tool's words go to the log; the caller tells the user.
        qWarning("备份失败 %s: %s", qPrintable(file), qPrintable(error.text()));
        return BackupOutcome::Failed;
    }
}

}  // namespace axle
