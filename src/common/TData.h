#pragma once

// The data module: the main connection Conn, on which every window's query
// runs, and Conn_zt, which only lists the account sets and always stays on the
// built-in database.

#include "platform/Database.h"

#include <memory>

namespace axle {

// The built-in database, which also holds the account-set list FZ001.
inline const QString kBuiltInDatabase = QStringLiteral("VAVIDO");

class TData {
public:
    // Opens both connections to the built-in database of the server; throws DbError.
    explicit TData(ServerConfig server, QString builtInDatabase = kBuiltInDatabase);

    Database& Conn() { return *conn_; }
    Database& Conn_zt() { return *connZt_; }
    const ServerConfig& server() const { return server_; }
    const QString& builtInDatabase() const { return builtIn_; }
    // A new connection to the built-in database.
    std::unique_ptr<Database> openBuiltIn() const { return Database::open(server_, builtIn_); }

    // Puts Conn on an account set's connection string: kept when it is on
    // that SQLite database already, else reopened (without checking a SQLite
    // file that Conn_zt holds open); on failure Conn stays where it was and
    // the error is thrown.
    void reconnect(const QString& connectionString);
    // Reopens Conn on the built-in database.
    void reconnectBuiltIn();
    // Makes an already open connection the main one.
    void useConnection(std::unique_ptr<Database> connection) { conn_ = std::move(connection); }

private:
    ServerConfig server_;
    QString builtIn_;
    std::unique_ptr<Database> conn_;
    std::unique_ptr<Database> connZt_;
};

// The process-wide data module, once start-up has made it.
TData& Data();
void installData(std::unique_ptr<TData> module);

}  // namespace axle
