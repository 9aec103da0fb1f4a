#pragma once

struct sqlite3;

namespace axle {

// Adds this program's SQL functions to an SQLite connection:
// charindex(needle, haystack), which the schema makes on PostgreSQL.
void addSqliteFunctions(sqlite3* connection);

}  // namespace axle
