#pragma once

// The indexes behind the business-number search: a reservation looks for the
// highest number that begins with its series' head (ywdh LIKE 'RK-20261216-%',
// highest by length, then by text) in a header table and in its archive.
// Two indexes per table serve it, the engine choosing by the rows it expects:
// one on (SOFT_ZFDMC, length(ywdh), ywdh), read backwards from the highest
// until a row of the series comes (quick when the series holds the table's
// highest numbers), and one on the number's prefix, which the unique
// (SOFT_ZFDMC, ywdh) index cannot serve (PostgreSQL under a locale other than
// C, SQLite whose LIKE ignores case): text_pattern_ops on PostgreSQL, NOCASE
// on SQLite. Fresh databases get them with the schema; a database made
// before they existed gets them once, when it is opened.

#include "platform/Database.h"

namespace axle::schema {

// Are all of them in place?
bool numberIndexesPresent(Database& db);

// Builds whatever is missing.
void buildNumberIndexes(Database& db);

}  // namespace axle::schema
