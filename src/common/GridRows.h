#pragma once

// The rows of a list grid as an export reads them: the grid's statement run
// once in the grid's order (RowCursor), each visible column's values shown
// as the grid shows them, under its caption. The engine hands over the
// visible columns only (a grid's statement brings many fields it does not
// show). Where the cursor reads ahead the cells are made beside it.

#include "common/GridExport.h"
#include "common/RowCursor.h"
#include "platform/DataGrid.h"
#include "platform/NumberFormat.h"

namespace axle {

class GridRows final : public ExportRows {
public:
    // The grid must be open. Throws DbError, and when a visible column is
    // not in the statement.
    explicit GridRows(const DataGrid& grid);

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    QString caption(int column) const override { return columns_.at(column).caption; }
    qint64 expectedRows() const override { return expected_; }
    bool next() override { return cursor_.next(); }
    QVariant shown(int column) const override;
    QVariant number(int column) const override;
    void cell(int column, Cell& into) const override;

private:
    struct Column {
        QString caption;
        QString format;
        QString numberFormat;  // the format's spreadsheet form, worked out once
        int position = -1;  // in the statement's row
        std::optional<DecimalFormat> shown;  // the format read once; none when empty
    };
    struct Reading {
        QString sql;
        QList<Column> columns;
    };
    static Reading readingOf(const DataGrid& grid);
    GridRows(const DataGrid& grid, Reading reading);
    static void cellOf(const Column& column, const QVariant& value, Cell& into);
    static RowCursor::SetWork cellsOf(const QList<Column>& columns);

    QList<Column> columns_;
    RowCursor cursor_;
    qint64 expected_ = 0;
};

}  // namespace axle
