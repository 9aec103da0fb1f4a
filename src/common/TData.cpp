#include "common/TData.h"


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
    connZt_ = openBuiltIn();
    conn_ = openBuiltIn();
}

void TData::reconnect(const QString& connectionString)
{
    conn_ = Database::openUrl(server_, connectionString);
}

void TData::reconnectBuiltIn() { conn_ = openBuiltIn(); }

TData& Data()
{
    if (!instance()) throw DbError(QStringLiteral("data module not started"));
    return *instance();
}

void installData(std::unique_ptr<TData> module) { instance() = std::move(module); }

}  // namespace axle
