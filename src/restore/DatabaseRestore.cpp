#include "restore/DatabaseRestore.h"

#include "platform/PgTools.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace axle::restore {

namespace {

QAtomicInteger<int> connectionCounter;

// A connection of its own to one SQLite file, outside Database (which would
// switch the file to WAL); removed again with the object.
class SqliteFile {
public:
    SqliteFile(const QString& path, const QString& options)
        : name_(QStringLiteral("restore-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setConnectOptions(options);
        db.setDatabaseName(path);
        if (!db.open()) error_ = db.lastError().text();
    }
    ~SqliteFile()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // The first column of every row of a statement; throws DbError.
    QStringList values(const QString& sql)
    {
        if (!error_.isEmpty()) throw DbError(error_);
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (!query.exec(sql)) throw DbError(query.lastError().text());
        QStringList result;
        while (query.next()) result << query.value(0).toString();
        return result;
    }

private:
    QString name_;
    QString error_;
};

bool startsWith(const QString& file, const QByteArray& magic)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && in.read(magic.size()) == magic;
}

bool isWholeSqliteFile(const QString& file)
{
    if (!startsWith(file, QByteArray("SQLite format 3", 16))) return false;  // with its closing zero byte
    try {
        SqliteFile backup(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return backup.values(QStringLiteral("PRAGMA integrity_check")) == QStringList{QStringLiteral("ok")};
    } catch (const DbError&) {
        return false;
    }
}

bool isListableArchive(const QString& file)
{
    if (!startsWith(file, QByteArrayLiteral("PGDMP"))) return false;
    try {
        runPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()});
        return true;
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
    return server.engine == Engine::Sqlite ? isWholeSqliteFile(file) : isListableArchive(file);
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
    try {
        const bool exists = maintenance_->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :name"),
                                                 {{QStringLiteral("name"), database}})
                                .toInt()
            > 0;
        if (!exists) maintenance_->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
    } catch (const DbError& error) {
        return {RestoreOutcome::ServerError, error.text()};
    }
    // The archive's objects are dropped and made anew in one transaction: a
    // failure leaves the database as it was.
    try {
        runPgTool(QStringLiteral("pg_restore"),
                  pgConnectionArguments(server_)
                      << QStringLiteral("--no-owner") << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                      << QStringLiteral("--single-transaction") << QString(QStringLiteral("--dbname=") + database)
                      << QFileInfo(file).absoluteFilePath());
    } catch (const DbError& error) {
        return {RestoreOutcome::RestoreFailed, error.text()};
    }
    return {RestoreOutcome::Restored, {}};
}

}  // namespace axle::restore
