#pragma once

// Opens a database of the program, refusing what is not a whole AXLE
// database before anything writes into it: a SQLite file that is missing
// (the engine would make an empty one), empty, cut short, its header
// overwritten, or another program's is refused before the engine opens it
// for writing, and stays as it was; a PostgreSQL database without AXLE's
// tables is refused once open, before any statement of the caller. Each
// refusal throws DbError with the program's text; any other failure comes as
// the engine's DbError (a connect that fails names the server in the
// program's words already, platform/Database). The checks of a SQLite file
// read it through the engine (platform/SqliteFile.h): they keep the locks of
// the process's connections that are on it already.

#include "platform/Database.h"

#include <initializer_list>
#include <memory>

namespace axle {

std::unique_ptr<Database> openAxleDatabase(const ServerConfig& server, const QString& name);
// The same for a connection string ("sqlite:NAME", "postgresql://host:port/NAME").
std::unique_ptr<Database> openAxleUrl(const ServerConfig& server, const QString& url);
// The same beside connections the program has open: a SQLite database one of
// them is on was checked when that one opened, and is not checked again.
std::unique_ptr<Database> openAxleUrlBeside(const ServerConfig& server, const QString& url,
                                            std::initializer_list<const Database*> open);
// Is the connection on the SQLite database of the connection string?
bool isOnSqliteUrl(const Database& db, const ServerConfig& server, const QString& url);

// The refusal of a SQLite file that is not a whole AXLE database.
QString notAxleFileText(const QString& file);

}  // namespace axle
