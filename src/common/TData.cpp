#include "common/TData.h"


namespace axle {

namespace {
std::unique_ptr<TData>& instance()
{
    static std::unique_ptr<TData> module;
    return module;
}
}  // namespace

TData::TData(ServerConfig server) : server_(std::move(server))
{
    connZt_ = Database::open(server_, kBuiltInDatabase);
    conn_ = Database::open(server_, kBuiltInDatabase);
}

void TData::reconnect(const QString& connectionString)
{
    conn_ = Database::openUrl(server_, connectionString);
}

void TData::reconnectBuiltIn() { conn_ = Database::open(server_, kBuiltInDatabase); }

TData& data()
{
    if (!instance()) throw DbError(QStringLiteral("data module not started"));
    return *instance();
}

void installData(std::unique_ptr<TData> module) { instance() = std::move(module); }

}  // namespace axle
