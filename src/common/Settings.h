#pragma once

// The installation's settings outside the database: axle.ini in the
// program's folder. Holds the engine and server, the database login name,
// and the other settings later windows read. No password is kept here:
// PostgreSQL reads it from its own password file.

#include "platform/Database.h"

#include <QString>

namespace axle {

// The program's folder: the home of Data/, BackUp/, Picture/, Report/ and axle.ini.
QString programFolder();
// For tests and tools that run the program's logic from another folder.
void setProgramFolder(const QString& folder);

QString settingsFile();

// Where the databases live: the [database] section of axle.ini (serverFromIni).
ServerConfig serverFromSettings();

// The text at the right end of a text print's footer line, from [print]
// footerText; empty unless configured.
QString printFooterText();

}  // namespace axle
