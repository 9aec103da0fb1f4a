#include "common/DatabaseOpening.h"

#include "platform/SqliteFile.h"

#include <QFileInfo>

#include <algorithm>

namespace axle {

namespace {

// The tables the start and the sign-in read and write (lower case): a
// database without them is no AXLE database.
const QStringList kStartTables{QStringLiteral("fz001"), QStringLiteral("sjwh003"), QStringLiteral("sjwh004"),
                               QStringLiteral("temptable")};

bool holdsStartTables(const QStringList& tables)
{
    return std::all_of(kStartTables.cbegin(), kStartTables.cend(),
                       [&](const QString& table) { return tables.contains(table); });
}

// Read only, the header and the schema: the file holds every page its
// header counts and AXLE's tables. The pages themselves are read as the
// program needs them. A write-ahead log left with content (the program
// stopped mid-checkpoint) may still complete the file: then the header's
// count is not asked.
bool isAxleSqliteFile(const QString& file)
{
    const QFileInfo log(file + QStringLiteral("-wal"));
    const bool logPending = log.exists() && log.size() > 0;
    if (!(logPending ? hasSqliteHeader(file) : holdsWholeSqlitePages(file))) return false;
    try {
        SqliteFile opened(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return holdsStartTables(
            opened.values(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")));
    } catch (const DbError&) {
        return false;
    }
}

void refuseUnlessAxleFile(const QString& file)
{
    if (!QFileInfo::exists(file)) throw DbError(QStringLiteral("数据库文件 %1 不存在。").arg(file));
    if (!isAxleSqliteFile(file)) throw DbError(notAxleFileText(file));
}

std::unique_ptr<Database> refuseUnlessAxleTables(std::unique_ptr<Database> db)
{
    QStringList tables;
    for (const Row& row : db->rows(QStringLiteral("SELECT lower(c.relname) AS name FROM pg_class c "
                                                  "JOIN pg_namespace s ON s.oid = c.relnamespace "
                                                  "WHERE s.nspname = 'public' AND c.relkind IN ('r', 'p')")))
        tables << row.value(QStringLiteral("name")).toString();
    if (!holdsStartTables(tables))
        throw DbError(QStringLiteral("数据库服务器上的数据库 %1 不是本系统的数据库，程序没有改动它。").arg(db->databaseName()));
    return db;
}

}  // namespace

QString notAxleFileText(const QString& file)
{
    return QStringLiteral("数据库文件 %1 已损坏或不是本系统的数据库，程序没有改动它，请从备份还原。").arg(file);
}

std::unique_ptr<Database> openAxleDatabase(const ServerConfig& server, const QString& name)
{
    if (server.engine != Engine::Sqlite) return refuseUnlessAxleTables(Database::open(server, name));
    refuseUnlessAxleFile(server.sqliteFile(name));
    return Database::open(server, name);
}

std::unique_ptr<Database> openAxleUrl(const ServerConfig& server, const QString& url)
{
    if (!url.startsWith(QLatin1String("sqlite:"))) return refuseUnlessAxleTables(Database::openUrl(server, url));
    // Database::openUrl refuses a name that is not plain.
    const QString name = url.mid(7);
    if (isPlainDatabaseName(name)) refuseUnlessAxleFile(server.sqliteFile(name));
    return Database::openUrl(server, url);
}

bool isOnSqliteUrl(const Database& db, const ServerConfig& server, const QString& url)
{
    if (db.engine() != Engine::Sqlite || !url.startsWith(QLatin1String("sqlite:"))) return false;
    return QFileInfo(db.server().sqliteFile(db.databaseName())) == QFileInfo(server.sqliteFile(url.mid(7)));
}

std::unique_ptr<Database> openAxleUrlBeside(const ServerConfig& server, const QString& url,
                                            std::initializer_list<const Database*> open)
{
    const bool checked = std::any_of(open.begin(), open.end(),
                                     [&](const Database* db) { return db && isOnSqliteUrl(*db, server, url); });
    return checked ? Database::openUrl(server, url) : openAxleUrl(server, url);
}

}  // namespace axle
