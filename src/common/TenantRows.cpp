#include "common/TenantRows.h"

#include "common/SystemLog.h"

namespace axle {

std::optional<Row> tenantRow(Database& db, const UserContext& context, const QString& table, qint64 id)
{
    auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id AND SOFT_ZFDMC = :tenant").arg(table),
                        {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool deleteTenantRowLogged(Database& db, const UserContext& context, const QString& table, qint64 id,
                           const QString& nameColumn, const std::function<QString(const QString&)>& logText)
{
    Transaction tx(db);
    const auto row = tenantRow(db, context, table, id);
    if (!row) return false;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE id = :id AND SOFT_ZFDMC = :tenant").arg(table),
            {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
    WriteSystemLog(db, context, logText(row->value(nameColumn.toLower()).toString()), QStringLiteral("删除"));
    tx.commit();
    return true;
}

}  // namespace axle
