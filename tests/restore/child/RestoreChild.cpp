// A program that runs one restore and is stopped in the middle of it, for the
// killed-restore test: restore_child <sqlite|postgres> <folder-or-host> <port>
// <user> <file> <database>. On SQLite the file size limit stops it with
// SIGXFSZ part-way through the copy; on PostgreSQL the pg_restore on the PATH
// (a stand-in of the test) kills it. Exit code 3: the restore ran to its end.

#include "restore/DatabaseRestore.h"
#include "support/KilledChild.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) return 2;
    const axle::ServerConfig server = axle::test::childServer(args);
    try {
        axle::restore::RestoreServer restoring(server);
        axle::test::limitFileSizeOnSqlite(server);
        restoring.restore(args.at(5), args.at(6));
    } catch (const axle::DbError&) {
    }
    return 3;
}
