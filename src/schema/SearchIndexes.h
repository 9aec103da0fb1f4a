#pragma once

// The indexes behind the stock searches, the lookup lists and the stock
// list's order: the text indexes of the searched tables (textIndexedTables),
// on PostgreSQL trigram GIN indexes (pg_trgm) on the lower-cased searched
// columns and on the stock row's name after its first character, on SQLite an FTS5 table <table>_fts each (trigram tokenizer,
// content in the table, kept by triggers), and on both an index on the list's order
// (pjmc, id) and on the month-end balance list's (SOFT_ZFDMC, nf, yf, pjmc, id), partial indexes on the rows beyond their stock limits and on
// the vouchers the navigation panel counts (awaiting the audit, sales on
// credit not settled), and the whole list's kept footer (StockTotals.h).
// Fresh databases get them with the schema; a database made before they
// existed gets them once, when it is opened.

#include "platform/Database.h"

#include <functional>

namespace axle::schema {

// Are all of them in place?
bool searchIndexesPresent(Database& db);

// Builds whatever is missing; progress(done, steps) after each step. On
// PostgreSQL without the pg_trgm extension the trigram indexes are left out
// (searches stay correct, only slower).
using UpgradeProgress = std::function<void(int done, int steps)>;
void buildSearchIndexes(Database& db, const UpgradeProgress& progress = {});

}  // namespace axle::schema
