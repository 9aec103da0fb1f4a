#include "restore/DatabaseRestore.h"

#include "platform/PgTools.h"
#include "platform/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace axle::restore {

namespace {

// Tables every database of AXLE holds: a file or archive without them is
// another program's database and replaces nothing.
const QStringList kKeyTables{QStringLiteral("SJWH001"), QStringLiteral("SJWH004"), QStringLiteral("JCDA001"),
                             QStringLiteral("KCGL001"), QStringLiteral("JHGL001"), QStringLiteral("XSGL001")};

bool holdsKeyTables(const QStringList& tables)
{
    for (const QString& table : kKeyTables)
        if (!tables.contains(table, Qt::CaseInsensitive)) return false;
    return true;
}

bool isAxleSqliteFile(const QString& file)
{
    if (!isWholeSqliteFile(file)) return false;
    try {
        SqliteFile backup(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return holdsKeyTables(backup.values(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
    } catch (const DbError&) {
        return false;
    }
}

// The tables of an archive's listing: lines "<id>; <oid> <oid> TABLE <schema> <name> <owner>".
QStringList archiveTables(const QString& listing)
{
    QStringList tables;
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char(';'))) continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 6 && words.at(3) == QLatin1String("TABLE")) tables << words.at(5);
    }
    return tables;
}

bool isAxleArchive(const QString& file)
{
    try {
        return holdsKeyTables(archiveTables(archiveContents(file)));
    } catch (const DbError&) {
        return false;
    }
}

// A database in WAL mode has its log beside it while a connection is open,
// and a log beside the new file would be replayed into it. Leaving WAL mode
// folds the log in and needs the only connection, so a database in use is
// refused here.
void releaseWriteAheadLog(const QString& target)
{
    const QString log = target + QStringLiteral("-wal");
    if (!QFile::exists(log)) return;
    {
        SqliteFile database(target, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        database.values(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    if (QFile::exists(log)) throw DbError(QStringLiteral("数据库正在使用: ") + target);
}

// Copies source over target through a temporary file beside target and one
// rename: target is either the old file or the whole new one.
void replaceFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) throw DbError(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) throw DbError(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) throw DbError(in.errorString());
        if (out.write(chunk) != chunk.size()) throw DbError(out.errorString());
    }
    if (!out.commit()) throw DbError(out.errorString());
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

RestoreResult RestoreServer::restore(const QString& file, const QString& database)
{
    // The name reaches a file name, CREATE DATABASE and pg_restore's arguments.
    if (!isPlainDatabaseName(database)) return {RestoreOutcome::InvalidName, {}};
    if (!isRestorableBackup(server_, file)) return {RestoreOutcome::BadBackup, {}};
    return server_.engine == Engine::Sqlite ? restoreSqlite(file, database) : restorePostgres(file, database);
}

RestoreResult RestoreServer::restoreSqlite(const QString& file, const QString& database)
{
    const QString target = server_.sqliteFile(database);
    try {
        releaseWriteAheadLog(target);
        replaceFile(file, target);
    } catch (const DbError& error) {
        return {RestoreOutcome::RestoreFailed, error.text()};
    }
    return {RestoreOutcome::Restored, {}};
}

RestoreResult RestoreServer::restorePostgres(const QString& file, const QString& database)
{
    bool created = false;
    try {
        const bool exists = maintenance_->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :name"),
                                                 {{QStringLiteral("name"), database}})
                                .toInt()
            > 0;
        if (!exists) {
            maintenance_->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
            created = true;
        }
    } catch (const DbError& error) {
        return {RestoreOutcome::ServerError, error.text()};
    }
    // The archive's objects are dropped and made anew in one transaction: a
    // failure leaves an existing database as it was, and a database made for
    // this restore (a truncated or damaged archive) is dropped again.
    try {
        runPgTool(QStringLiteral("pg_restore"),
                  pgConnectionArguments(server_)
                      << QStringLiteral("--no-owner") << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                      << QStringLiteral("--single-transaction") << QString(QStringLiteral("--dbname=") + database)
                      << QFileInfo(file).absoluteFilePath());
    } catch (const DbError& error) {
        QString text = error.text();
        if (created) {
            try {
                maintenance_->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(database));
            } catch (const DbError& dropError) {
                text += QLatin1Char('\n') + dropError.text();
            }
        }
        return {RestoreOutcome::RestoreFailed, text};
    }
    return {RestoreOutcome::Restored, {}};
}

}  // namespace axle::restore
