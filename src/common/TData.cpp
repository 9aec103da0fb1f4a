#include "common/TData.h"

#include "common/DatabaseOpening.h"

namespace axle {

namespace {
std::unique_ptr<TData>& instance()
{
    static std::unique_ptr<TData> module;
    return module;
}
}  // namespace

TData::TData(ServerConfig server, QString builtInDatabase)
    : server_(std::move(server)), builtIn_(std::move(builtInDatabase))
{
    // What is not a whole AXLE database is refused before anything writes
    // into it; once open, it stays the database of the run.
    connZt_ = openAxleDatabase(server_, builtIn_);
    conn_ = openBuiltIn();
}

void TData::reconnect(const QString& connectionString)
{
    // Conn already on that SQLite database stays; the built-in database,
    // which Conn_zt is on, was checked when Conn_zt opened.
    if (isOnSqliteUrl(*conn_, server_, connectionString)) return;
    conn_ = openAxleUrlBeside(server_, connectionString, {connZt_.get()});
}

void TData::reconnectBuiltIn() { conn_ = openBuiltIn(); }

TData& Data()
{
    if (!instance()) throw DbError(QStringLiteral("data module not started"));
    return *instance();
}

void installData(std::unique_ptr<TData> module) { instance() = std::move(module); }

}  // namespace axle
