/*
 * Finds a tenant's row by its highest id and writes it back under that id. The text "0" travels
 * from the first function to the second as the sign that a row has still to be inserted.
 */
#include "shell/TenantRows.h"

#include "schema/Rows.h"

namespace axle {

QString newestTenantRowId(Database& db, const UserContext& context, const QString& table)
{
    const QVariant id = db.scalar(
        QStringLiteral("SELECT id FROM %1 WHERE SOFT_ZFDMC = :tenant ORDER BY id DESC LIMIT 1").arg(table),
        {{QStringLiteral("tenant"), context.TenantCode}});
    return id.isValid() && !id.isNull() ? id.toString() : QStringLiteral("0");
}

void writeTenantRow(Database& db, const UserContext& context, const QString& table, const QString& rowId, Binds values)
{
    if (rowId != QLatin1String("0")) {
        schema::updateRowById(db, table, rowId.toLongLong(), values);
        return;
    }
    // Tenant and user are added only here; an update passes the values on as given.
    values.insert(QStringLiteral("SOFT_ZFDMC"), context.TenantCode);
    values.insert(QStringLiteral("sys_Code"), context.CurrentUserCode);
    values.insert(QStringLiteral("sys_Name"), context.CurrentUserName);
    schema::insertRow(db, table, values);
}

}  // namespace axle
