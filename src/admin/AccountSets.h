#pragma once

// Account sets (FZ001 of the built-in database): each added set is a whole
// database of its own, copied from the account-set template database (made
// from the schema when the server has none). Rules without widgets for the
// account-sets window: add, remove, rename.
//
// Database names never come from a user: a new set's name is the built-in
// database's name followed by the lowest number that no registered set and
// no database on the server uses. A name read from FZ001 reaches a drop only
// when it is a plain name (isPlainDatabaseName), and then only as an
// identifier quoted by the schema routines.

#include "platform/Database.h"

#include <QDateTime>
#include <QString>

namespace axle::admin {

// The database new account sets are copied from.
inline const QString kAccountSetTemplate = QStringLiteral("VAVIDO_TEMPLATE");

// Besides the built-in set, at most this many sets.
inline constexpr int kMostAddedSets = 3;

// Where account sets are made and registered.
struct AccountSetPlace {
    Database& builtIn;           // holds FZ001
    ServerConfig server;         // where the set databases live
    QString builtInDatabase;     // the built-in database: never removed, prefix of new names
    QString templateDatabase = kAccountSetTemplate;
};

// The place of the data module: FZ001 on Conn_zt, the data module's server.
AccountSetPlace dataModuleAccountSets();

enum class AccountSetAddResult {
    Added,     // "帐套创建成功!"
    NoName,    // "[帐套名称]不能为空!"
    TooMany,   // "最多只能新增三个帐套!"
    Failed,    // "帐套创建失败!"
};

struct AccountSetAdded {
    AccountSetAddResult result = AccountSetAddResult::Failed;
    QString database;  // the new set's database when added
};

// The database name the next added set gets; empty when no plain name is free.
QString nextAccountSetDatabase(const AccountSetPlace& place);

// Makes the set's database from the template and registers it in FZ001
// (ztm the trimmed name, sjk, ljc the connection string, sj the moment,
// bs "N", sfsy "Y"); the set's built-in administrator gets the built-in
// database's administrator password, so the new set can be entered. When the
// registration fails the made database is dropped again: both stand or
// neither does.
AccountSetAdded addAccountSet(const AccountSetPlace& place, const QString& typedName, const QDateTime& now);

enum class AccountSetRemoveResult {
    Removed,   // "帐套删除成功!"
    BuiltIn,   // "此帐套为系统内置帐套,不能删除!"
    Failed,    // "帐套删除失败!"
};

// Is the row the built-in set (its database is the built-in one, or bs "Y")?
bool isBuiltInAccountSet(const AccountSetPlace& place, qint64 id);

// Drops the set's database and deletes its FZ001 row, together: a failed
// drop, or a database name that is not plain, leaves the row.
AccountSetRemoveResult removeAccountSet(const AccountSetPlace& place, qint64 id);

// Renames the set (ztm of the row); false when the trimmed name is empty.
bool renameAccountSet(Database& builtIn, qint64 id, const QString& typedName);

// The texts of the results.
QString accountSetAddMessage(AccountSetAddResult result);
QString accountSetRemoveMessage(AccountSetRemoveResult result);

}  // namespace axle::admin
