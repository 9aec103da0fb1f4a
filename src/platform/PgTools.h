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
// wrote to its standard output. The program never outlives the caller's
// process. Throws DbError with the program's own text when it cannot start
// or ends with an error.
QByteArray runPgTool(const QString& tool, const QStringList& arguments);

// The table of contents of a custom-format archive (pg_dump -Fc, starting
// "PGDMP") as pg_restore lists it. Throws DbError when the file is no such
// archive or pg_restore cannot list it.
QString archiveContents(const QString& file);

}  // namespace axle
