#pragma once

// Where the databases live, read from an installation's ini file (QSettings),
// section [database]: engine = sqlite (default) or postgres; dataFolder
// (SQLite; relative to the base folder, default "Data"); host, port, user
// (PostgreSQL). No password is kept there: PostgreSQL reads it from its own
// password file.

#include "platform/Database.h"

#include <QString>

namespace axle {

ServerConfig serverFromIni(const QString& iniFile, const QString& baseFolder);

}  // namespace axle
