#pragma once

// Opens a database of the program, refusing what is not a whole AXLE
// database before anything writes into it: a SQLite file that is missing
// (the engine would make an empty one), empty, cut short, its header
// overwritten, or another program's is refused before the engine opens it
// for writing, and stays as it was; a PostgreSQL database without AXLE's
// tables is refused once open, before any statement of the caller. Each
// refusal throws DbError with the program's text; any other failure comes as
// the engine's DbError (a connect that fails names the server in the
// program's words already, platform/Database).

#include "platform/Database.h"

#include <memory>

namespace axle {

std::unique_ptr<Database> openAxleDatabase(const ServerConfig& server, const QString& name);
// The same for a connection string ("sqlite:NAME", "postgresql://host:port/NAME").
std::unique_ptr<Database> openAxleUrl(const ServerConfig& server, const QString& url);

// The refusal of a SQLite file that is not a whole AXLE database.
QString notAxleFileText(const QString& file);

}  // namespace axle
