#pragma once

// Single-row insert and update statements composed from a map of column
// names (fixed by the code) to values, every value bound.

#include "platform/Database.h"

namespace axle::schema {

void insertRow(Database& db, const QString& table, const Binds& values);
// Rows changed: 0 when there is no row with that id.
int updateRowById(Database& db, const QString& table, qint64 id, const Binds& values);

}  // namespace axle::schema
