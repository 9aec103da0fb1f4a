#pragma once

// The rows the parameters window keeps per tenant, the company data (SJWH002)
// and the parameters (SJWH003), read and written without the window. The
// tenant's newest row is the one that counts; without one a save inserts it.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QString>

namespace axle {

// The id of the tenant's newest row of the table, as text; "0" for none.
QString newestTenantRowId(Database& db, const UserContext& context, const QString& table);

// Updates the table's row of that id, or with "0" inserts a row of the tenant
// in the name of the signed-in user. The table is one of the two above.
void writeTenantRow(Database& db, const UserContext& context, const QString& table, const QString& rowId, Binds values);

}  // namespace axle
