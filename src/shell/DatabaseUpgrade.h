#pragma once

// Brings a database opened by the program up to what this version expects:
// the open-lock's program columns, the wage year and month as numbers, the
// business-number indexes (schema/NumberIndexes.h), and the search indexes
// (schema/SearchIndexes.h) of a database made before them are built once,
// the last with a progress window while it runs.

#include "platform/Database.h"

namespace axle {

// Nothing to do returns at once; throws DbError when a build fails (what
// was built stays, the rest is built on the next opening).
void upgradeOpenedDatabase(Database& db);

}  // namespace axle
