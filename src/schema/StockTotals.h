#pragma once

// The whole stock list's footer kept by the stock rows' own triggers: the
// count of KCGL001 rows and the sums of sl, jhje, xsje and qcsl over every
// tenant, so that opening the whole list reads no row of KCGL001 for it.
// Every writer of KCGL001 (postings, corrections, clearing, restores) keeps
// it without knowing of it.
//
// SQLite has one writer at a time: one row, changed by row triggers.
// PostgreSQL: each statement on KCGL001 adds one row of its differences (a
// statement trigger over the changed rows), so concurrent postings never wait
// for one another on a shared row; the footer is the sum of the rows, and
// foldStockTotals folds them into one now and then.

#include "platform/Database.h"

namespace axle::schema {

inline const QString kStockTotalsTable = QStringLiteral("KCGL001_totals");

bool stockTotalsPresent(Database& db);

// The table, its triggers and its first figures from the rows there now, in
// one transaction (on PostgreSQL with writers of KCGL001 held off meanwhile).
void buildStockTotals(Database& db);

// One row: grid_count and the sums under their column names (sl, jhje, xsje, qcsl).
QString stockTotalsQuery();

// PostgreSQL: replaces the difference rows by their sum once there are more
// than a few hundred of them. Nothing on SQLite.
void foldStockTotals(Database& db);

}  // namespace axle::schema
