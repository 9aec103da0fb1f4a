#pragma once

// PostgreSQL's client programs (pg_dump, pg_restore) run against a server
// with an argument list, never through a shell. The password is never
// passed: libpq reads it from its password file (PGPASSFILE).

#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace axle {

// The arguments that reach the server of the config: host, port and user
// where set, and no password prompt.
QStringList pgConnectionArguments(const ServerConfig& server);

// Runs one of the client programs found on the PATH and returns what it
// wrote to its standard output. Throws DbError with the program's own text
// when it cannot start or ends with an error.
QByteArray runPgTool(const QString& tool, const QStringList& arguments);

}  // namespace axle
