#pragma once

// On PostgreSQL each table whose lists the windows keep (common/KeptLists.h)
// has a statement trigger that sends a notice naming the table when a
// statement changes it, so that every workstation hears of the change at its
// writer's commit (platform/TableChanges.h). SQLite needs none: another
// program's commit moves the file's change counter.

#include "platform/Database.h"

#include <QStringList>

namespace axle::schema {

// The dictionary, the employees and the users.
const QStringList& noticedTables();

bool changeNoticesPresent(Database& db);
void buildChangeNotices(Database& db);

}  // namespace axle::schema
