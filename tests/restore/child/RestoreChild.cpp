// A program that runs one restore and is stopped in the middle of it, for the
// killed-restore test: restore_child <sqlite|postgres> <folder-or-host> <port>
// <user> <file> <database>. On SQLite the file size limit stops it with
// SIGXFSZ part-way through the copy; on PostgreSQL the pg_restore on the PATH
// (a stand-in of the test) kills it. Exit code 3: the restore ran to its end.

#include "restore/DatabaseRestore.h"

#include <QCoreApplication>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) return 2;
    axle::ServerConfig server;
    server.engine = args.at(1) == QLatin1String("postgres") ? axle::Engine::Postgres : axle::Engine::Sqlite;
    if (server.engine == axle::Engine::Sqlite) server.dataFolder = args.at(2);
    else server.host = args.at(2);
    server.port = args.at(3).toInt();
    server.user = args.at(4);
    try {
        axle::restore::RestoreServer restoring(server);
        if (server.engine == axle::Engine::Sqlite) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            const rlimit small{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &small);
        }
        restoring.restore(args.at(5), args.at(6));
    } catch (const axle::DbError&) {
    }
    return 3;
}
