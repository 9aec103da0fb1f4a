#pragma once

// The lists a window shows at its opening (the dictionary's kinds, the
// employees, the users) read once and kept until their table changes, on
// this workstation or another (platform/TableChanges.h), so that opening a
// window on a server far away waits for no statement of them:
//
//     for (const Row& row : keptRows(db, u"JCDA002"_s, u"SELECT mc FROM JCDA002 WHERE …"_s, binds)) …
//
// The statement reads that one table. Inside a transaction the rows are read
// as they stand in it, and nothing is kept.

#include "platform/Database.h"

#include <vector>

namespace axle {

std::vector<Row> keptRows(Database& db, const QString& table, const QString& sql, const Binds& binds = {});

// Everything kept is read again (a sign-in: another account set, another tenant).
void forgetKeptRows();

}  // namespace axle
