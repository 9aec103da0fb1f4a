#pragma once

// The few places where SQLite and PostgreSQL differ in the schema scripts.
// Scripts are written once in the subset both engines share and use these
// tokens where they differ:
//   {ID}    identity primary key: newest row = highest id
//   {DATE}  a date column (text "yyyy-MM-dd" on SQLite, DATE on PostgreSQL)
//   {NUM}   a quantity, price or amount
//   {PG: ...}      text kept only on PostgreSQL (dropped on SQLite)
//   {SQLITE: ...}  text kept only on SQLite

#include "platform/Database.h"

namespace axle::schema {

QString expandDialect(const QString& script, Engine engine);

using axle::isPlainDatabaseName;

}  // namespace axle::schema
