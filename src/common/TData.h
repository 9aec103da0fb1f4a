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
    explicit TData(ServerConfig server);

    Database& Conn() { return *conn_; }
    Database& Conn_zt() { return *connZt_; }
    const ServerConfig& server() const { return server_; }

    // Reopens Conn on an account set's connection string; on failure Conn
    // stays where it was and the error is thrown.
    void reconnect(const QString& connectionString);
    // Reopens Conn on the built-in database.
    void reconnectBuiltIn();

private:
    ServerConfig server_;
    std::unique_ptr<Database> conn_;
    std::unique_ptr<Database> connZt_;
};

// The process-wide data module, once start-up has made it.
TData& data();
void installData(std::unique_ptr<TData> module);

}  // namespace axle
