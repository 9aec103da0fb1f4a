#pragma once

struct sqlite3;

namespace axle {

// Adds this program's SQL functions to an SQLite connection:
// charindex(needle, haystack), which the schema makes on PostgreSQL.
void addSqliteFunctions(sqlite3* connection);

// The version of the connection's database schema, which every change of a
// table moves on (-1 when it cannot be read).
long long sqliteSchemaVersion(sqlite3* connection);
// Makes the connection read the database schema anew, which it does by
// itself only when a statement prepared on the old schema runs.
void rereadSqliteSchema(sqlite3* connection);

}  // namespace axle
