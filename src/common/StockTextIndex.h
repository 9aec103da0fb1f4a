#pragma once

// The SQLite side of the text indexes of the searched tables (the stock
// rows, the parts, the customers and the suppliers): a pre-filter that
// narrows a table's rows to those whose indexed columns contain a run of the
// typed text, through the FTS5 table <table>_fts (trigram tokenizer). It is
// added beside the LIKE condition, which stays and decides, so the rows are
// the same with or without it; it only keeps the engine from reading every
// row. PostgreSQL needs no such term: its trigram indexes on lower(column)
// serve the LIKE condition itself.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "platform/KeysetPaging.h"

#include <QStringList>

namespace axle {

// " AND id IN (SELECT rowid FROM KCGL001_fts WHERE KCGL001_fts MATCH :bind)"
// with the bind set, or empty: on PostgreSQL, when a column is not in the
// index, or when the text has no run of three characters free of the LIKE
// wildcards "%" and "_" (a trigram index cannot find shorter ones).
QString stockTextPrefilter(Engine engine, const QStringList& columns, const QString& typedText, const QString& bind,
                           Binds& binds);
// The same over another text-indexed table (textIndexedTables).
QString textPrefilter(Engine engine, const QString& table, const QStringList& columns, const QString& typedText,
                      const QString& bind, Binds& binds);

// The same statement over the stock rows without its pre-filter terms, for a
// list grid's order walk (GridOrderWalk): the same rows, tested one by one as
// the engine walks the order index (pjmc, id). Empty when the statement's
// order is another one: walking an order without an index sorts the table.
// When the statement searches names containing a text that has no letters
// (characters, digits, marks: nothing that letter case could change; three
// or more), the walk has the run of names beginning with it
// (GridOrderRun): the outside statement is the statement with that name
// test made a test of the name after its first character (stockNameTail,
// which PostgreSQL's trigram index serves) and its pre-filter leaving out
// the names that begin with the text. For a row whose name does not begin
// with the text both tests agree, so outside the run the two statements
// hold the same rows.
GridOrderWalk stockOrderWalk(const BoundCondition& statement);

// The stock row's name after its first character, lower-cased, as its
// trigram index on PostgreSQL holds it.
QString stockNameTail();

// The tables with a text index, and the columns each one's index holds
// (empty for any other table).
const QStringList& textIndexedTables();
const QStringList& textIndexColumns(const QString& table);

}  // namespace axle
