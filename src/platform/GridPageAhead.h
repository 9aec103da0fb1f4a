#pragma once

// A list grid's first page asked for ahead: sent with the next statement of
// the open transaction (Database::rowsWithNext), the last of an operation
// that changes the grid's rows, and shown once that ran, as the grid would
// show it by a statement of its own after the operation (setQuery, or the
// refresh of the statement it shows) but without that statement and its
// footer's; on PostgreSQL inside a transaction only (elsewhere nothing is
// asked for). The page is a probe of the statement (KeysetPaging.h) with the
// count of every row and the footer's sums: for a statement of few rows (a
// voucher's lines). One of more rows, one that pages by OFFSET, a grid with
// a footer statement or an order walk of its own, and a page that never
// came (its transaction failed) are shown as ever: showIn says so.
//
//     std::optional<GridPageAhead> lines;
//     runInTransaction(db, [&] { ...; lines = GridPageAhead::query(grid, db, sql, binds); });
//     if (!lines->showIn(grid)) grid.setQuery(db, sql, binds);

#include "platform/DataGrid.h"
#include "platform/KeysetPaging.h"

#include <optional>

namespace axle {

class GridPageAhead {
public:
    // setQuery's first page of the statement.
    static GridPageAhead query(const DataGrid& grid, Database& db, const QString& sql, const Binds& binds);
    // refresh's: the grid's open statement in its sort, the current row kept.
    static GridPageAhead refresh(const DataGrid& grid);

    // Opens the grid on the page; false, the grid as it was, when the page
    // did not come or was not asked for, or when the grid shows another
    // statement than the one refreshed. Throws DbError as setQuery does.
    bool showIn(DataGrid& grid) const;

private:
    GridPageAhead() = default;
    static GridPageAhead ask(const DataGrid& grid, Database& db, const QString& sql, const Binds& binds,
                             const std::optional<TitleSort>& sort, bool refresh);

    Database* db_ = nullptr;
    QString sql_;
    Binds binds_;
    bool refresh_ = false;
    std::optional<TitleSort> sort_;
    QStringList totalled_;
    int pageRows_ = 0;
    std::optional<LaterRows> rows_;  // none when not asked for
};

}  // namespace axle
