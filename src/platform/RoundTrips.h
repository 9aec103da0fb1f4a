#pragma once

// Round trips to the PostgreSQL server, counted by the driver: each time it
// sends and then waits for the answer (a statement, a pipeline segment of
// statements sent together, a transaction command, a cursor's fetch) is one;
// the connects it made (a connection opened, or one the server refused) are
// counted apart. SQLite has no server: its counts stay 0.

#include <QtGlobal>

class QSqlDatabase;

namespace axle {

class Database;

struct RoundTripCount {
    quint64 roundTrips = 0;
    quint64 connects = 0;
};

// Over every connection of the process, open or closed, since it started.
RoundTripCount processRoundTrips();
// On one connection (a lost one opened anew counts on), since it was made.
RoundTripCount roundTrips(const QSqlDatabase& connection);
RoundTripCount roundTrips(const Database& db);

}  // namespace axle
