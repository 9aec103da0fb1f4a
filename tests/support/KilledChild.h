#pragma once

// What the test programs that are stopped half-way share: the server they
// read from their arguments (<sqlite|postgres> <folder-or-host> <port> <user>),
// and, on SQLite, the file size limit that stops them with SIGXFSZ part-way
// through a copy (no core file).

#include "platform/Database.h"

#include <QStringList>

#include <sys/resource.h>

namespace axle::test {

// The server of arguments 1 to 4.
inline ServerConfig childServer(const QStringList& args)
{
    ServerConfig server;
    server.engine = args.at(1) == QLatin1String("postgres") ? Engine::Postgres : Engine::Sqlite;
    if (server.engine == Engine::Sqlite) server.dataFolder = args.at(2);
    else server.host = args.at(2);
    server.port = args.at(3).toInt();
    server.user = args.at(4);
    return server;
}

// On SQLite: files may grow to 64 KiB only.
inline void limitFileSizeOnSqlite(const ServerConfig& server)
{
    if (server.engine != Engine::Sqlite) return;
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &small);
}

}  // namespace axle::test
