#pragma once

// The grid routines of the list windows: export of a grid to the file the
// user picks, refresh keeping the position, and the title sort.

#include "common/UserContext.h"

class QAbstractItemModel;
class QWidget;

namespace axle {

class DataGrid;
class GridPageAhead;

// Exports every row of the grid, its visible columns as it shows them, to an
// xls, txt, htm, rtf or csv file chosen in the save dialog (titled after the
// window when one is given). Nothing happens for a grid without rows or when
// the dialog is cancelled; the outcome is told in a message box. Never throws.
void ExportGridToFile(DataGrid& grid, QWidget* window = nullptr);
// The same for the given columns of any grid's model (an editable grid).
void ExportModelToFile(QAbstractItemModel& model, const QList<int>& columns, QWidget* window = nullptr);

// Runs the grid's statement again, back on the same row number when it is
// below the new count, else on the last row. A grid that is closed or shows
// no rows gets the tenant's rows of the table instead:
// "SELECT * FROM table WHERE SOFT_ZFDMC = :tenant AND (condition) orderClause".
// The table must be a plain identifier (std::invalid_argument otherwise);
// database errors reach the caller.
void RefreshQuery(DataGrid& grid, Database& db, const QString& table, const BoundCondition& condition,
                  const QString& orderClause = QString());
// RefreshQuery's first page asked for with the next statement of the open
// transaction (platform/GridPageAhead.h), for the end of an operation that
// changes the grid's rows: what RefreshQuery would show after it.
GridPageAhead RefreshQueryAhead(const DataGrid& grid, Database& db, const QString& table,
                                const BoundCondition& condition, const QString& orderClause = QString());

// The title sort: ascending by a column not sorted yet, else the other order.
void SortQueryByColumn(DataGrid& grid, int column);

}  // namespace axle
