#pragma once

// The engine's own connection under a Qt connection, for what Qt SQL does not
// offer (SQL functions, interrupts, backups, the socket). Null when the
// connection is of the other engine or has no open handle.

#include <QSqlDatabase>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;
typedef struct pg_conn PGconn;

namespace axle {

sqlite3* sqliteHandle(const QSqlDatabase& db);
PGconn* postgresHandle(const QSqlDatabase& db);
// The statement of an SQLite query that was run; null for any other.
sqlite3_stmt* sqliteStatement(const QSqlQuery& query);

}  // namespace axle
