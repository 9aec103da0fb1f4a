// A program that takes one backup and is stopped while writing it, for the
// killed-backup test: backup_child <sqlite|postgres> <folder-or-host> <port>
// <user> <database> <file>. On SQLite the file size limit stops it with
// SIGXFSZ part-way through the copy; on PostgreSQL the pg_dump on the PATH
// (a stand-in of the test) kills it. Exit code 3: the backup ran to its end.

#include "common/DatabaseBackup.h"
#include "support/KilledChild.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) return 2;
    const axle::ServerConfig server = axle::test::childServer(args);
    try {
        auto db = axle::Database::open(server, args.at(5));
        axle::test::limitFileSizeOnSqlite(server);
        axle::backupDatabase(*db, args.at(6));
    } catch (const axle::DbError&) {
    }
    return 3;
}
