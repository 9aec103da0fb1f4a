#include "platform/SqliteFile.h"

#include <QAtomicInteger>
#include <QScopeGuard>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace axle {

namespace {

QAtomicInteger<int> connectionCounter;

// Pages copied in one step of the online backup: 16 MB of 4 KB pages, a few
// hundredths of a second each.
constexpr int kPagesPerStep = 4096;
constexpr int kBusyRetries = 200;
constexpr int kBusyWaitMs = 10;

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

QString sqliteError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

SqliteFile::SqliteFile(const QString& path, const QString& options)
    : name_(QStringLiteral("sqlite-file-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setConnectOptions(options);
    db.setDatabaseName(path);
    if (!db.open()) error_ = db.lastError().text();
}

SqliteFile::~SqliteFile()
{
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QStringList SqliteFile::values(const QString& sql)
{
    if (!error_.isEmpty()) throw DbError(error_);
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(sql)) throw DbError(query.lastError().text());
    QStringList result;
    while (query.next()) result << query.value(0).toString();
    return result;
}

bool hasSqliteHeader(const QString& path)
{
    QFile in(path);
    const QByteArray magic("SQLite format 3", 16);  // with its closing zero byte
    return in.open(QIODevice::ReadOnly) && in.read(magic.size()) == magic;
}

bool isWholeSqliteFile(const QString& path)
{
    if (!hasSqliteHeader(path)) return false;
    try {
        SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return file.values(QStringLiteral("PRAGMA quick_check")) == QStringList{QStringLiteral("ok")};
    } catch (const DbError&) {
        return false;
    }
}

void backupSqliteDatabase(const QSqlDatabase& source, const QString& file, const CopyProgress& progress)
{
    sqlite3* from = sqliteHandle(source);
    if (!from) throw DbError(QStringLiteral("不是SQLite数据库连接"));
    sqlite3* to = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &to,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto closeTo = qScopeGuard([&] { sqlite3_close(to); });
    if (opened != SQLITE_OK) throw DbError(to ? sqliteError(to) : QStringLiteral("out of memory"));
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw DbError(sqliteError(to));
    int rc = SQLITE_OK;
    for (int busy = 0; rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && busy < kBusyRetries);) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            ++busy;
            sqlite3_sleep(kBusyWaitMs);
            continue;
        }
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && rc != SQLITE_DONE) progress(total - sqlite3_backup_remaining(backup), total);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw DbError(sqliteError(to));
    // The pages carry the source's write-ahead-log mark: the copy leaves it.
    char* error = nullptr;
    if (sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : "journal_mode");
        sqlite3_free(error);
        throw DbError(text);
    }
    if (progress) progress(1, 1);
}

}  // namespace axle
