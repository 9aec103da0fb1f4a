#pragma once

// The SQLite side of the stock searches' text index: a pre-filter that
// narrows KCGL001 rows to those whose indexed columns contain a run of the
// typed text, through the FTS5 table KCGL001_fts (trigram tokenizer). It is
// added beside the LIKE condition, which stays and decides, so the rows are
// the same with or without it; it only keeps the engine from reading every
// row. PostgreSQL needs no such term: its trigram indexes serve the LIKE
// condition itself.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QStringList>

namespace axle {

// " AND id IN (SELECT rowid FROM KCGL001_fts WHERE KCGL001_fts MATCH :bind)"
// with the bind set, or empty: on PostgreSQL, when a column is not in the
// index, or when the text has no run of three characters free of the LIKE
// wildcards "%" and "_" (a trigram index cannot find shorter ones).
QString stockTextPrefilter(Engine engine, const QStringList& columns, const QString& typedText, const QString& bind,
                           Binds& binds);

// The same statement over the stock rows without its pre-filter terms, for a
// list grid's order walk (GridOrderWalk): the same rows, tested one by one as
// the engine walks the order index (pjmc, id). Empty when the statement's
// order is another one: walking an order without an index sorts the table.
BoundCondition stockOrderWalk(const BoundCondition& statement);

// The columns KCGL001_fts holds.
const QStringList& stockTextIndexColumns();

}  // namespace axle
