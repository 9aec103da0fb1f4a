#pragma once

// The list grid of the windows: a read-only table over one select statement
// with bound values, and a footer row of its count and sums.
//
// - GridModel holds the rows, read in pages of a screen each (pageRows) as
//   they are wanted, so the engine never hands over more rows than are shown;
//   the pages come from KeysetPaging (after the last row's key, else by
//   OFFSET), Ctrl+End and the scroll bar go anywhere without reading the rows
//   between.
// - GridFooter shows "记录数(n)" and the summed columns' sums, read with the
//   first page, by one aggregate over the statement (on a connection of its
//   own after a whole first page is shown: "记录数(统计中…)" until then), or
//   by a statement that reads them where they are kept (GridFooterQuery).
// - GridNumber.h formats the cells' numbers and gives them to the exports.
// - DataGrid puts them together: columns, title sort (ascending first, then
//   toggling, ties in the statement's own order), stripes, one selected row,
//   Enter and double click signalled, Ctrl+Delete swallowed.
//
//     grid->setColumns({{"ywdh", "业务单号"}, {"ywrq", "业务日期"},
//                       {"je", "金额", true, 90, "0.00", true}});
//     grid->setQuery(db, "SELECT * FROM XSGL001 WHERE SOFT_ZFDMC = :tenant", {{"tenant", tenant}});
//     connect(grid, &DataGrid::rowDoubleClicked, this, &TForm_x::GridDblClick);
//     const QString number = grid->value("ywdh").toString();  // of the current row
//
// The database must outlive the grid's query (closeQuery() lets go of it).

#include "platform/Database.h"
#include "platform/GridNumber.h"
#include "platform/GridOrderWalk.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QScrollBar;
class QTableView;

namespace axle {

class GridFooter;
class GridModel;
class GridPageAhead;
struct GridPage;
struct TitleSort;

// The footer of a statement whose count and sums are kept elsewhere: a select
// of one row with the count as grid_count and each summed field under its name.
struct GridFooterQuery {
    QString sql;
    Binds binds;
};

struct GridColumn {
    GridColumn() = default;
    GridColumn(QString field, QString caption, bool visible = true, int width = 80, QString format = {},
               bool sumInFooter = false)
        : field(std::move(field)), caption(std::move(caption)), visible(visible), width(width)
        , format(std::move(format)), sumInFooter(sumInFooter)
    {
    }

    QString field;       // the statement's column (compared without regard to case)
    QString caption;     // the title; empty: the field name
    bool visible = true;
    int width = 80;
    QString format;      // number format: "0", "0.00", "#,##0.00"; empty: the value as it comes
    bool sumInFooter = false;
    // The footer sum's own format, with its currency sign and a section for
    // negative sums: "￥,0.00;-￥,0.00"; empty: the column's format.
    QString footerFormat;
    QColor textColour;   // invalid: the grid's own
    bool bold = false;
};

// A column's text drawn in a colour, bold or not: {"sl_nh", "拿货数量"} | red bold.
inline GridColumn coloured(GridColumn column, const QColor& colour, bool bold = false)
{
    column.textColour = colour;
    column.bold = bold;
    return column;
}

// A column summed in the footer in a format of its own: {"zjje", "总计金额", ...} | "￥,0.00;-￥,0.00".
inline GridColumn summedAs(GridColumn column, QString footerFormat)
{
    column.sumInFooter = true;
    column.footerFormat = std::move(footerFormat);
    return column;
}

class DataGrid : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // ---- columns. Without setColumns the grid shows every column of the
    // statement under its field name. Fields are plain identifiers (they go
    // into the ORDER BY and sum statements); others throw std::invalid_argument.
    // On an open grid the statement runs again for the new columns.
    void setColumns(const QList<GridColumn>& columns);
    QList<GridColumn> columns() const;
    int columnOf(const QString& field) const;  // -1 when the grid has no such column
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // The visible columns in display order (for the export writers).
    QList<int> visibleColumns() const;

    // ---- the statement. setQuery runs it (unsorted) and makes the first row
    // current; refresh runs it again in its current sort order and goes back
    // to the same row number when that is below the new count, else to the
    // last row. Database errors are thrown (DbError) and leave the grid as it was.
    void setQuery(Database& db, const QString& sql, const Binds& binds = {});
    void setQuery(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& keptFooter);
    void setQuery(Database& db, const QString& sql, const Binds& binds, const GridOrderWalk& walk);
    void refresh();
    void closeQuery();
    bool isOpen() const;
    QString sql() const { return sql_; }
    Binds binds() const { return binds_; }
    // The connection of the open statement; null when the grid is closed.
    Database* database() const { return db_; }
    // Every row of the statement in the order the grid shows them, as one
    // statement with the binds above, to be read once from the first row to
    // the last (an export) instead of page by page. Throws DbError.
    QString everyRowStatement() const;

    // Every row of the statement (the footer's count) and the rows fetched so far.
    int recordCount() const;
    int fetchedRowCount() const;
    // The rows of one page read: a screen of the table at the grid's height
    // (16 to 256).
    int pageRows() const;

    // ---- rows. -1 when there is no current row; setCurrentRow fetches as far
    // as needed and stops at the last row.
    int currentRow() const;
    void setCurrentRow(int row);
    // A field of the current row or of a given row, fetched columns of the
    // statement included even when the grid does not show them. Dates come as
    // "yyyy-MM-dd" texts on both engines. Invalid when there is no such row.
    QVariant value(const QString& field) const;
    QVariant value(int row, const QString& field) const;

    // ---- one editable tick column. The column of the field shows a check box
    // (ticked for a value of 1) that the user sets by click or Space. The
    // ticks stay in the grid (value() gives them as "1" or "0") until the
    // statement runs again; editedRows() are the rows ticked or unticked since.
    void setCheckColumn(const QString& field);
    QString checkColumn() const;  // empty: none
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    QList<int> editedRows() const;

    // ---- footer: the text under a column ("记录数(n)" under the first visible
    // column other than the tick column, a sum, or empty).
    QString footerText(int column) const;
    // The text the footer shows now, without waiting for a count being read.
    QString shownFooterText(int column) const;
    // The footer's sum of a summed column as read (invalid while it is being
    // read, when the footer's statement failed, or for a column not summed),
    // and the failure's text. footerShown() says when the footer has come.
    QVariant footerSum(int column) const;
    QString footerError() const;

    // ---- sorting. A title click and sortByColumn both sort ascending by a
    // column not sorted yet and toggle the order on the sorted one.
    void sortByColumn(int column);
    int sortColumn() const;  // -1 when unsorted
    Qt::SortOrder sortOrder() const;

    // ---- stripes: first, third, ... row and second, fourth, ... row.
    void setStripeColors(const QColor& odd, const QColor& even);
    QColor rowColor(int row) const;
    // Text colours by row: the colour of a cell's text (invalid: the column's
    // own). A selected cell keeps the selection's text colour.
    using RowTextColour = std::function<QColor(int row, const QString& field)>;
    void setRowTextColour(RowTextColour colour);

    // The model (display texts, captions) and the table itself.
    QAbstractItemModel& model() const;
    QTableView* view() const;

Q_SIGNALS:
    void rowDoubleClicked(int row);
    void enterPressed(int row);
    void currentRowChanged(int row);
    // The footer's count and sums of the statement are in (or have failed).
    void footerShown();

private:
    class View;
    friend class GridPageAhead;  // opens the grid on a first page read ahead

    // A first page read elsewhere, of pageRows rows at the most.
    struct GivenPage {
        GridPage& page;
        int pageRows;
    };
    void open(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& keptFooter,
              const GridOrderWalk& walk, const GivenPage* given = nullptr);
    void run(bool keepRow, const GivenPage* given = nullptr);
    // The title sort: the column's field and direction, or nothing.
    std::optional<TitleSort> titleSort() const;
    void showRow(int row);
    void sortBy(int column, Qt::SortOrder order);
    void applyColumnLayout();
    void onSortIndicatorChanged(int section, Qt::SortOrder order);
    void syncScrollBar();

    GridModel* model_ = nullptr;  // a child, created before the view
    View* view_ = nullptr;
    GridFooter* footer_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;

    Database* db_ = nullptr;
    QString sql_;
    Binds binds_;
    GridFooterQuery keptFooter_;
    GridOrderWalk walk_;
    bool settingIndicator_ = false;
    int scrollBeforeInsert_ = -1;  // the scroll bar's value while rows are inserted above the screen
};

}  // namespace axle
