#include "platform/SqliteFile.h"

#include "platform/EngineHandles.h"

#include <QAtomicInteger>
#include <QScopeGuard>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace axle {

namespace {

QAtomicInteger<int> connectionCounter;

// Pages copied in one step of the online backup: 16 MB of 4 KB pages, a few
// hundredths of a second each.
constexpr int kPagesPerStep = 4096;
constexpr int kBusyRetries = 200;
constexpr int kBusyWaitMs = 10;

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

namespace {

// The engine's own handle of a file, through a read-only connection of its
// own that reads no page: a descriptor the engine opens stays open until its
// last connection of the file closes, so reading through it never drops the
// locks of the process's other connections on the file. Nothing without the
// file: the engine does not make it.
class EngineFile {
public:
    explicit EngineFile(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file_);
    }
    ~EngineFile() { sqlite3_close(db_); }
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    // The file's size; -1 when it cannot be read.
    qint64 size() const
    {
        sqlite3_int64 bytes = -1;
        if (!file_ || !file_->pMethods || file_->pMethods->xFileSize(file_, &bytes) != SQLITE_OK) return -1;
        return bytes;
    }

    // The file's first bytes; empty when the file holds fewer.
    QByteArray start(int count) const
    {
        QByteArray bytes(count, Qt::Uninitialized);
        if (!file_ || !file_->pMethods || file_->pMethods->xRead(file_, bytes.data(), count, 0) != SQLITE_OK) return {};
        return bytes;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_file* file_ = nullptr;
};

bool startsAsSqlite(const EngineFile& in)
{
    const QByteArray magic("SQLite format 3", 16);  // with its closing zero byte
    return in.start(magic.size()) == magic;
}

// The file holds every page its header counts: the page size (a power of two
// from 512 to 65536) and, where the header's count is current (its change
// counter is the one the count was written at), that many pages; else whole
// pages.
bool holdsItsPages(const EngineFile& in)
{
    const QByteArray header = in.start(100);
    if (header.size() < 100) return false;
    const qint64 size = in.size();
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(bytes + 16);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const bool counted = pages > 0 && qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92);
    if (counted) return size >= qint64(pages) * pageSize;
    return size > 0 && size % pageSize == 0;
}

QString quotedName(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The reads of every table and every index that holds all its table's rows
// through its own b-tree, page by page: a page cut off, overwritten or out of
// place fails the read.
QStringList everyTreeRead(SqliteFile& file)
{
    QStringList reads;
    for (const QString& table :
         file.values(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0"))) {
        reads << QStringLiteral("SELECT sum(1) FROM %1 NOT INDEXED").arg(quotedName(table));
    }
    const QChar separator(0x1F);
    for (const QString& index : file.values(QStringLiteral(
             "SELECT m.tbl_name || char(31) || m.name FROM sqlite_master m JOIN pragma_index_list(m.tbl_name) l "
             "ON l.name = m.name WHERE m.type = 'index' AND m.rootpage > 0 AND l.partial = 0"))) {
        const QString table = index.section(separator, 0, 0);
        const QString name = index.section(separator, 1);
        reads << QStringLiteral("SELECT sum(1) FROM %1 INDEXED BY %2").arg(quotedName(table), quotedName(name));
    }
    return reads;
}

// Runs the reads on several read-only connections at once, each taking the
// next read: the check takes about as long as its largest tree, not as all
// of them one after the other. False when a read fails.
bool readAll(const QString& path, const QStringList& reads)
{
    const int readers = int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    const auto read = [&] {
        try {
            SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
            for (qsizetype i = next++; i < reads.size() && !failed; i = next++) file.values(reads.at(i));
        } catch (const DbError&) {
            failed = true;
        }
    };
    std::vector<std::thread> others;
    for (int i = 1; i < readers; ++i) others.emplace_back(read);
    read();
    for (std::thread& other : others) other.join();
    return !failed;
}

}  // namespace

bool hasSqliteHeader(const QString& path) { return startsAsSqlite(EngineFile(path)); }

bool holdsWholeSqlitePages(const QString& path)
{
    const EngineFile in(path);
    return startsAsSqlite(in) && holdsItsPages(in);
}

bool isWholeSqliteFile(const QString& path)
{
    if (!holdsWholeSqlitePages(path)) return false;
    try {
        SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return readAll(path, everyTreeRead(file));
    } catch (const DbError&) {
        return false;
    }
}

namespace {

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs a statement to its end; its first row's first column into value.
int runStatement(sqlite3* db, const char* sql, QByteArray& value)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (bool first = true; rc == SQLITE_OK || rc == SQLITE_ROW; first = false) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && first) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

ExclusiveSqliteFile::ExclusiveSqliteFile(const QString& path)
{
    const bool logBeside = QFileInfo::exists(path + QStringLiteral("-wal"));
    if (!QFileInfo::exists(path)
        || sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        taken_ = !logBeside;
        return;
    }
    QByteArray mode;
    int rc = runStatement(db_, "PRAGMA journal_mode=DELETE", mode);
    // Still in WAL mode: another connection keeps the log.
    if (rc == SQLITE_OK && mode.toLower() != "delete") rc = SQLITE_BUSY;
    if (rc == SQLITE_OK) rc = runStatement(db_, "BEGIN EXCLUSIVE", mode);
    inTransaction_ = rc == SQLITE_OK;
    taken_ = inTransaction_ || (!isBusy(rc) && !logBeside);
}

ExclusiveSqliteFile::~ExclusiveSqliteFile()
{
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

bool backupSqliteDatabase(const QSqlDatabase& source, const QString& file, const CopyProgress& progress)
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
    bool stopped = false;
    for (int busy = 0; !stopped && (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && busy < kBusyRetries));) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            ++busy;
            sqlite3_sleep(kBusyWaitMs);
            continue;
        }
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && rc != SQLITE_DONE) stopped = !progress(total - sqlite3_backup_remaining(backup), total);
    }
    sqlite3_backup_finish(backup);
    if (stopped) return false;
    if (rc != SQLITE_DONE) throw DbError(sqliteError(to));
    // The pages carry the source's write-ahead-log mark: the copy leaves it.
    char* error = nullptr;
    if (sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : "journal_mode");
        sqlite3_free(error);
        throw DbError(text);
    }
    if (progress) progress(1, 1);
    return true;
}

}  // namespace axle
