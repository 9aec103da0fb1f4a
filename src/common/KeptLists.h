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

class ReadBatch;

std::vector<Row> keptRows(Database& db, const QString& table, const QString& sql, const Binds& binds = {});
// The same for a statement that reads several of the watched tables: kept
// until one of them changes.
std::vector<Row> keptRows(Database& db, const QStringList& tables, const QString& sql, const Binds& binds = {});

// The lists most windows open with, read together in one statement and kept
// (the sign-in reads them, so that a window's first opening waits for none):
// the tenant's dictionary of every kind (rows lx, mc, bs, mc_mr, ck_bs), its
// employees (ygxm, ywy_bs) and its users (yhmc, zhty, nzgly), each by id.
void keepOpeningLists(Database& db, const QString& tenant);
// The same read among others that go to the server with it (nothing added
// when they are kept and current).
void keepOpeningLists(ReadBatch& batch, const QString& tenant);
std::vector<Row> keptDictionary(Database& db, const QString& tenant, const QString& lx);
// The employees' names; salesmenOnly: those marked as salesmen (ywy_bs '1').
QStringList keptEmployeeNames(Database& db, const QString& tenant, bool salesmenOnly);
enum class UserNames {
    All,
    InUse,  // not disabled (zhty 'N')
    InUseNotAdmin,  // nor the built-in administrator (nzgly 'N')
};
QStringList keptUserNames(Database& db, const QString& tenant, UserNames which);

// Everything kept is read again (a sign-in: another account set, another tenant).
void forgetKeptRows();

}  // namespace axle
