#pragma once

#include "common/UserContext.h"
#include "platform/Database.h"

namespace axle {

// Appends one SJWH005 row (time, user, workstation with IP, description,
// action word, tenant and creator) when logging is switched on (rzsz_kg "1").
void WriteSystemLog(Database& db, const UserContext& context, const QString& description, const QString& action);
// The same on the main connection with the process-wide context.
void WriteSystemLog(const QString& description, const QString& action);

}  // namespace axle
