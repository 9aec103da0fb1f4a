#pragma once

// The engine's own connection under a Qt connection, for what Qt SQL does not
// offer (SQL functions, interrupts, backups, the socket). Null when the
// connection is of the other engine or has no open handle.

#include <QSqlDatabase>

struct sqlite3;
typedef struct pg_conn PGconn;

namespace axle {

sqlite3* sqliteHandle(const QSqlDatabase& db);
PGconn* postgresHandle(const QSqlDatabase& db);

}  // namespace axle
