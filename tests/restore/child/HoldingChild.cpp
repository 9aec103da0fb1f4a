// A program that is on a SQLite database file until its standard input
// closes, for the tests of a database another program holds:
// holding_child <folder> <database> <how>. How: "axle", the program's own
// connection (WAL mode) after its first read; "reading", a connection in
// rollback-journal mode inside a read transaction; "writing", the same inside
// a write transaction larger than its page cache, so that part of it is in
// the file already and its journal is on the disk (hot, were the program
// stopped). It prints "ready" once it is on the file. Exit code 2: wrong arguments, 3: the file could not be opened so.

#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

bool openRaw(const QString& file, const QString& how, sqlite3*& db)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    const char* statements = how == QLatin1String("reading")
        ? "PRAGMA journal_mode=DELETE; BEGIN; SELECT count(*) FROM sqlite_master;"
        : "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN IMMEDIATE; CREATE TABLE held_by_child (x BLOB); "
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO held_by_child SELECT randomblob(200) FROM n;";
    return sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 2;
    axle::ServerConfig server;
    server.dataFolder = args.at(1);
    const QString how = args.at(3);
    std::unique_ptr<axle::Database> axleConnection;
    sqlite3* raw = nullptr;
    if (how == QLatin1String("axle")) {
        try {
            axleConnection = axle::Database::open(server, args.at(2));
            axleConnection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const axle::DbError&) {
            return 3;
        }
    } else if (!openRaw(server.sqliteFile(args.at(2)), how, raw)) {
        sqlite3_close(raw);
        return 3;
    }
    std::puts("ready");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    sqlite3_close(raw);
    return 0;
}
