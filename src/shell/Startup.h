#pragma once

#include "platform/Database.h"

#include <QString>

#include <exception>

namespace axle {

// What the start says when it cannot open the built-in database; a second
// line says why and names the file or the server.
inline const QString kOpenDatabaseFailedText = QStringLiteral("打开数据库失败！");

struct DataModuleStart {
    QString refusal;  // empty: the data module is open
    bool administratorNeedsPassword = false;
};

// Opens the data module on the built-in database of the server, ready for
// sign-in: makes the database on the first start and brings it up to this
// version. A database that is not a whole AXLE database (common/
// DatabaseOpening.h), or a damaged page met by the start's reads, is refused
// before anything writes into it, and stays as it is; so is a server that
// cannot be reached or refuses the login. A refusal leaves no data module.
DataModuleStart openDataModule(const ServerConfig& server);

// What the user reads of an exception that nothing below main caught: the
// program's message for a database failure, else kInternalErrorText; the
// exception's own text goes to the log. Shown as an error box.
inline const QString kInternalErrorText = QStringLiteral("程序发生内部错误,本次操作未能完成!");
void reportUncaught(const std::exception& failure);

// The program: builds the built-in database on first start, opens the data
// module, shows the account-set chooser and runs the event loop. Returns the
// program's exit code.
int runAxle();

}  // namespace axle
