#include "restore/DatabaseRestore.h"

#include "platform/EngineErrors.h"
#include "platform/PgTools.h"
#include "platform/SqliteFile.h"
#include "platform/UnfinishedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <future>
#include <optional>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace axle::restore {

namespace {

// Tables every database of AXLE holds, each with columns that mark it as
// AXLE's: a file or archive without them is another program's database and
// replaces nothing.
const struct KeyTable {
    QString name;
    QStringList columns;
} kKeyTables[] = {
    {QStringLiteral("SJWH001"), {QStringLiteral("id"), QStringLiteral("zfdjc")}},
    {QStringLiteral("SJWH004"),
     {QStringLiteral("id"), QStringLiteral("yhdm"), QStringLiteral("yhmc"), QStringLiteral("yhmm"), QStringLiteral("yhqx"),
      QStringLiteral("SOFT_ZFDMC")}},
    {QStringLiteral("JCDA001"),
     {QStringLiteral("id"), QStringLiteral("pjbm"), QStringLiteral("pjmc"), QStringLiteral("ckjj"), QStringLiteral("SOFT_ZFDMC")}},
    {QStringLiteral("KCGL001"),
     {QStringLiteral("id"), QStringLiteral("pjbm"), QStringLiteral("pjmc"), QStringLiteral("ck"), QStringLiteral("sl"),
      QStringLiteral("jhdj"), QStringLiteral("SOFT_ZFDMC")}},
    {QStringLiteral("JHGL001"),
     {QStringLiteral("id"), QStringLiteral("ywdh"), QStringLiteral("ywrq"), QStringLiteral("gysmc"), QStringLiteral("rk_bs"),
      QStringLiteral("SOFT_ZFDMC")}},
    {QStringLiteral("XSGL001"),
     {QStringLiteral("id"), QStringLiteral("ywdh"), QStringLiteral("ywrq"), QStringLiteral("khmc"), QStringLiteral("rk_bs"),
      QStringLiteral("SOFT_ZFDMC")}},
};

// Table names to their column names, both in lower case.
using TableColumns = QHash<QString, QSet<QString>>;

bool holdsKeyTables(const TableColumns& tables)
{
    for (const KeyTable& table : kKeyTables) {
        const auto found = tables.constFind(table.name.toLower());
        if (found == tables.cend()) return false;
        for (const QString& column : table.columns)
            if (!found->contains(column.toLower())) return false;
    }
    return true;
}

// Does the SQLite file hold AXLE's key tables? Reads the schema only.
bool holdsAxleSqliteTables(const QString& file)
{
    if (!hasSqliteHeader(file)) return false;
    try {
        SqliteFile backup(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
        TableColumns tables;
        for (const KeyTable& table : kKeyTables) {
            // The names are the program's own, never the file's.
            for (const QString& column :
                 backup.values(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.name)))
                tables[table.name.toLower()].insert(column.toLower());
        }
        return holdsKeyTables(tables);
    } catch (const DbError&) {
        return false;
    }
}

bool isAxleSqliteFile(const QString& file) { return holdsAxleSqliteTables(file) && isWholeSqliteFile(file); }

// The tables of an archive's schema as pg_restore writes it:
//     CREATE TABLE public.sjwh001 (
//         id integer NOT NULL,
//         "Odd Name" text
//     );
TableColumns archiveTables(const QString& script)
{
    TableColumns tables;
    QSet<QString>* columns = nullptr;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("CREATE TABLE ")) && line.endsWith(QLatin1String(" ("))) {
            QString name = line.mid(13, line.size() - 15);
            name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).remove(QLatin1Char('"'));
            columns = &tables[name.toLower()];
        } else if (columns && line.startsWith(QLatin1Char(')'))) {
            columns = nullptr;
        } else if (columns && line.startsWith(QLatin1String("    "))) {
            const QString definition = line.trimmed();
            const QString column = definition.startsWith(QLatin1Char('"'))
                                       ? definition.section(QLatin1Char('"'), 1, 1)
                                       : definition.section(QLatin1Char(' '), 0, 0);
            columns->insert(column.toLower());
        }
    }
    return tables;
}

bool isAxleArchive(const QString& file)
{
    try {
        archiveContents(file);  // a custom-format archive that lists
        const QString script = QString::fromUtf8(runPgTool(
            QStringLiteral("pg_restore"),
            {QStringLiteral("--schema-only"), QStringLiteral("--section=pre-data"), QStringLiteral("--file=-"),
             QFileInfo(file).absoluteFilePath()}));
        return holdsKeyTables(archiveTables(script));
    } catch (const DbError&) {
        return false;
    }
}

// A database is restored under a name of this start, which no database of
// the program can take (isPlainDatabaseName refuses the "-"), followed by the
// server process id of the restoring program's connection: while that
// connection lives the restore is going on; once it is gone, what is left
// is a leftover.
const QString kRestoringPrefix = QStringLiteral("axle-restoring-");

// The entries of an archive pg_restore will make, as --list lists them.
qint64 archiveEntries(const QString& file)
{
    qint64 entries = 0;
    for (const QString& line : archiveContents(file).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';'))) ++entries;
    return entries;
}

// pg_restore --verbose starts on each entry with one of these lines (the
// drops of --clean before them are not counted).
bool startsAnEntry(const QString& line)
{
    for (const char* start :
         {"pg_restore: creating ", "pg_restore: processing data for table ", "pg_restore: executing "})
        if (line.startsWith(QLatin1String(start))) return true;
    return false;
}

// Copies the opened source into the unfinished file beside target (progress
// after each part), on the disk when it returns; nothing when the progress
// stopped it. Throws DbError. Stopped or failed, it leaves nothing.
std::optional<QString> copyBeside(QFile& in, const QString& target, const CopyProgress& progress)
{
    removeAbandonedUnfinishedFiles(QFileInfo(target).absolutePath());
    const QString unfinished = unfinishedFile(target);
    try {
        QFile out(unfinished);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw DbError(out.errorString());
        const qint64 size = in.size();
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty()) throw DbError(in.errorString());
            if (out.write(chunk) != chunk.size()) throw DbError(out.errorString());
            if (progress && !progress(in.pos(), size)) {
                out.close();
                QFile::remove(unfinished);
                return std::nullopt;
            }
        }
        if (!out.flush() || ::fsync(out.handle()) != 0) throw DbError(out.errorString());
        out.close();
    } catch (const DbError&) {
        QFile::remove(unfinished);
        throw;
    }
    return unfinished;
}

// The unfinished copy takes target's name in one rename: target is either
// the old file or the whole new one. A copy stopped half-way leaves only the
// unfinished file, which the next restore into the folder removes.
void putInPlace(const QString& unfinished, const QString& target)
{
    if (::rename(QFile::encodeName(unfinished).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString text = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + target;
        QFile::remove(unfinished);
        throw DbError(text);
    }
}

}  // namespace

QString proposedDatabaseName(const QString& fileName)
{
    const qsizetype underscore = fileName.indexOf(QLatin1Char('_'));
    return underscore < 0 ? fileName : fileName.left(underscore);
}

bool isRestorableBackup(const ServerConfig& server, const QString& file)
{
    if (!QFileInfo(file).isFile()) return false;
    return server.engine == Engine::Sqlite ? isAxleSqliteFile(file) : isAxleArchive(file);
}

RestoreServer::RestoreServer(const ServerConfig& server) : server_(server)
{
    if (server_.engine == Engine::Postgres) {
        maintenance_ = Database::open(server_, QStringLiteral("postgres"));
    } else if (!QFileInfo(server_.dataFolder).isDir()) {
        throw DbError(QStringLiteral("找不到数据文件夹: ") + server_.dataFolder);
    }
}

RestoreServer::~RestoreServer() = default;

RestoreResult RestoreServer::restore(const QString& file, const QString& database, const CopyProgress& progress)
{
    // The name reaches a file name, CREATE DATABASE and pg_restore's arguments.
    if (!isPlainDatabaseName(database)) return {RestoreOutcome::InvalidName, {}};
    if (server_.engine == Engine::Sqlite) return restoreSqlite(file, database, progress);
    if (!isRestorableBackup(server_, file)) return {RestoreOutcome::BadBackup, {}};
    return restorePostgres(file, database, progress);
}

RestoreResult RestoreServer::restoreSqlite(const QString& file, const QString& database, const CopyProgress& progress)
{
    if (!QFileInfo(file).isFile() || !holdsAxleSqliteTables(file)) return {RestoreOutcome::BadBackup, {}};
    // A database another connection is on is never replaced: SQLite would
    // replay the log of the old file into the new one, and the connection
    // would go on writing into the old file. Refused before the copy, and
    // held from the check to the rename.
    const QString target = server_.sqliteFile(database);
    const RestoreResult inUse{RestoreOutcome::RestoreFailed, sqliteFileInUseText(target)};
    if (!ExclusiveSqliteFile(target).taken()) return inUse;
    // The backup's descriptor is opened before the connections of the
    // engine's check and closed after them: closing it drops their locks
    // (platform/SqliteFile.h).
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {RestoreOutcome::RestoreFailed, in.errorString()};
    // The engine's check of the whole file runs beside the copy, which takes
    // the database's name only once the check has passed.
    auto whole = std::async(std::launch::async, [file] { return isWholeSqliteFile(file); });
    QString unfinished;
    try {
        const std::optional<QString> copied = copyBeside(in, target, progress);
        if (!copied) {
            whole.wait();
            return {RestoreOutcome::Stopped, {}};
        }
        unfinished = *copied;
    } catch (const DbError& error) {
        whole.wait();
        return {RestoreOutcome::RestoreFailed, error.text()};
    }
    const bool isWhole = whole.get();
    in.close();
    if (!isWhole) {
        QFile::remove(unfinished);
        return {RestoreOutcome::BadBackup, {}};
    }
    const ExclusiveSqliteFile held(target);
    if (!held.taken()) {
        QFile::remove(unfinished);
        return inUse;
    }
    try {
        putInPlace(unfinished, target);
    } catch (const DbError& error) {
        return {RestoreOutcome::RestoreFailed, error.text()};
    }
    return {RestoreOutcome::Restored, {}};
}

QString RestoreServer::restoringName() const
{
    return kRestoringPrefix + maintenance_->scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
}

void RestoreServer::dropLeftovers()
{
    QSet<QString> live;
    for (const Row& row : maintenance_->rows(QStringLiteral("SELECT pid FROM pg_stat_activity")))
        live.insert(kRestoringPrefix + row.value(QStringLiteral("pid")).toString());
    const std::vector<Row> restoring =
        maintenance_->rows(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'axle-restoring-%'"));
    for (const Row& row : restoring) {
        const QString name = row.value(QStringLiteral("datname")).toString();
        bool digits = false;
        name.mid(kRestoringPrefix.size()).toLongLong(&digits);
        if (!digits || live.contains(name)) continue;
        try {
            maintenance_->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
        } catch (const DbError&) {
            // Someone is on it after all: it stays for a later restore.
        }
    }
}

bool RestoreServer::runPgRestore(const QString& file, const QString& into, const CopyProgress& progress)
{
    const QString archive = QFileInfo(file).absoluteFilePath();
    const qint64 entries = progress ? archiveEntries(archive) : 0;
    // pg_restore's connection goes by this name, so that its statement can be found.
    const QString name = restoringName();
    PgToolRun tool(QStringLiteral("pg_restore"),
                   pgConnectionArguments(server_)
                       << QStringLiteral("--verbose") << QStringLiteral("--no-owner") << QStringLiteral("--clean")
                       << QStringLiteral("--if-exists") << QStringLiteral("--single-transaction")
                       << QString(QStringLiteral("--dbname=") + into) << archive,
                   {{QStringLiteral("PGAPPNAME"), name}});
    // Told at least every tenth of a second: the progress window answers
    // "取消" only when told.
    const bool stopping = !tool.follow(
        startsAnEntry, [&](qint64 started) { return !progress || progress(std::min(started, entries), entries + 1); });
    // Stopped: the server cancels pg_restore's statement, again until
    // pg_restore ends, as a cancel that finds it between two statements does
    // nothing. A cancelled statement fails, the COMMIT too until it has taken
    // effect: pg_restore ends with an error and its transaction is rolled
    // back. A cancel after the COMMIT does nothing: pg_restore ends well.
    while (stopping && tool.running()) {
        cancelStatement(name);
        tool.nextLines(PgToolRun::kPollMs);
    }
    if (stopping && !tool.succeeded()) return false;
    tool.checkSucceeded();
    if (progress) progress(entries + 1, entries + 1);  // whole: too late to stop it
    return true;
}

void RestoreServer::cancelStatement(const QString& applicationName)
{
    try {
        maintenance_->rows(
            QStringLiteral("SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE application_name = :name"),
            {{QStringLiteral("name"), applicationName}});
    } catch (const DbError&) {
        // Not cancelled: the restore goes on to its end and says so.
    }
}

RestoreResult RestoreServer::restorePostgres(const QString& file, const QString& database, const CopyProgress& progress)
{
    bool exists = false;
    QString restoring;
    try {
        dropLeftovers();
        exists = maintenance_->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :name"),
                                      {{QStringLiteral("name"), database}})
                     .toInt()
            > 0;
        // A new database is made under the restoring name and takes its own
        // name only when whole: stopped before, it is a leftover and the
        // chosen name stays free.
        if (!exists) {
            restoring = restoringName();
            maintenance_->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(restoring));
            maintenance_->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(restoring));
        }
    } catch (const DbError& error) {
        return {RestoreOutcome::ServerError, userMessage(error)};
    }
    // The archive's objects are dropped and made anew in one transaction: a
    // failure or a stop (a truncated or damaged archive, the program killed,
    // the user) leaves an existing database as it was.
    const auto dropRestoring = [&]() -> QString {
        if (exists) return {};
        try {
            maintenance_->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(restoring));
        } catch (const DbError& dropError) {
            return dropError.text();
        }
        return {};
    };
    try {
        if (!runPgRestore(file, exists ? database : restoring, progress)) {
            const QString dropText = dropRestoring();
            if (!dropText.isEmpty()) return {RestoreOutcome::RestoreFailed, dropText};
            return {RestoreOutcome::Stopped, {}};
        }
        if (!exists) maintenance_->exec(QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(restoring, database));
    } catch (const DbError& error) {
        QString text = error.text();
        const QString dropText = dropRestoring();
        if (!dropText.isEmpty()) text += QLatin1Char('\n') + dropText;
        return {RestoreOutcome::RestoreFailed, text};
    }
    return {RestoreOutcome::Restored, {}};
}

}  // namespace axle::restore
