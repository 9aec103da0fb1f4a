#pragma once

// Loading the system parameters, the company block and the rights string of
// the signed-in user into the user context.

#include "common/UserContext.h"
#include "platform/Database.h"

namespace axle {

class ReadBatch;

// Copies the newest SJWH003 row of the tenant into context.Parameters and the
// newest SJWH002 row into context.Company; without a row the record keeps its
// values; then reads and keeps the lists most windows open with
// (keepOpeningLists). Throws DbError when a read fails (what was copied
// before stays).
void loadParametersAndCompany(Database& db, UserContext& context);
// The same reads among others that go to the server with them, copied into
// the context (which outlives the batch's run) once they are there.
void loadParametersAndCompany(ReadBatch& batch, UserContext& context);

// The rights string of the signed-in user's row (empty when there is no such row).
QString loadUserRights(Database& db, const UserContext& context);
// The same into context.UserRights, among others.
void loadUserRights(ReadBatch& batch, UserContext& context);

// The SJWH003 columns that the parameter record holds, in table order.
QStringList parameterColumns();

}  // namespace axle
