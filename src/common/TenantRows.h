#pragma once

// Reading and removing single rows of the signed-in tenant's master records.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <functional>
#include <optional>

namespace axle {

// The tenant's row of the table with that id, if there is one.
std::optional<Row> tenantRow(Database& db, const UserContext& context, const QString& table, qint64 id);

// Deletes the tenant's row with that id and writes one system-log entry
// ("删除") whose description logText makes from the value of nameColumn read
// before the delete. Returns false, writing nothing, when the row is gone.
bool deleteTenantRowLogged(Database& db, const UserContext& context, const QString& table, qint64 id,
                           const QString& nameColumn, const std::function<QString(const QString&)>& logText);

}  // namespace axle
