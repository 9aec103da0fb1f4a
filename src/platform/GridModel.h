#pragma once

// The rows of a list grid's statement as a table model, and only that: the
// pages read (KeysetPaging) kept by their first row, the columns shown, the
// ticks set by the user, stripes and text colours.
//
// Until the count of every row is known the model holds the pages read from
// the start and reads the next one as the view asks for more (fetchMore).
// Once it is known (a short first page, the footer's count: setTotal) the
// model has every row, and a page is read when one of its rows is first
// wanted: after the page before it, before the page after it, the last two
// pages from the end (the last screen spans them), any other by OFFSET. So
// the last rows and those after any page read are at hand without reading
// what lies between.
//
// Before the count is known, the last rows can be read by the order turned
// round (readLast): they follow the rows read from the start, numbered from
// the end, with nothing fetched between them until the count comes; then the
// rows between join the model in front of them, so each row has its own
// index again. A count that fails takes the last rows out (dropLast), and
// the rows are read on from the start.

#include "platform/DataGrid.h"
#include "platform/KeysetPaging.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace axle {

class GridModel final : public QAbstractTableModel {
public:
    // A page: the rows of a screen, read as it comes into view.
    static constexpr int kMinPage = 16;
    static constexpr int kMaxPage = 256;

    using RowTextColour = std::function<QColor(int row, const QString& field)>;

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // ---- the statement's pages
    // Opens on the first page of pageRows rows, already read; total: the
    // count of every row, or -1.
    void open(GridPage first, KeysetPaging pages, int total, int pageRows);
    void close();
    bool isOpen() const { return open_; }
    bool knowsTotal() const { return total_ >= 0; }
    int fetched() const { return fetched_; }
    // The count of every row, once known: the rows not read yet join the
    // model, to be read as they are wanted.
    void setTotal(int total);
    // The last rows (two pages) read from the end while the count is not
    // known; false when the statement pages by OFFSET (it needs the count).
    bool readLast();
    // The last rows read before a count that failed leave the model, which
    // reads on from the start again.
    void dropLast();
    // The last rows read before the count: the first of them in the model,
    // -1 when there are none.
    int lastRowsStart() const { return tail_.empty() ? -1 : headRows_; }
    // Every page up to the one of the row read.
    void fetchThrough(int row);

    // ---- columns: the given ones (specs), or every field of the statement.
    void setSpecs(const QList<GridColumn>& specs);
    const QList<GridColumn>& specs() const { return specs_; }
    const QList<GridColumn>& columns() const { return columns_; }
    void setColumnVisible(int column, bool visible);
    QStringList fields() const;  // of the shown columns, in lower case

    // The raw value of a field of a row (a tick as set in the grid); invalid
    // when there is no such row or field.
    QVariant raw(int row, const QString& field) const;

    // ---- the tick column
    void setCheckField(const QString& field);
    const QString& checkField() const { return checkField_; }
    bool isCheckField(const QString& field) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    QList<int> editedRows() const;

    // ---- looks
    void setStripes(const QColor& odd, const QColor& even);
    QColor stripe(int row) const { return row % 2 == 0 ? odd_ : even_; }
    void setRowTextColour(RowTextColour colour);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // More rows to add: only while the count of every row is not known and
    // no last rows read from the end wait for it.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    const QList<QVariant>* rowAt(int row) const;
    const std::vector<QList<QVariant>>& pageAt(int start) const;
    int indexOf(const QString& field) const;
    void resolveColumns();
    void placeTail(int total);

    std::optional<KeysetPaging> paging_;
    int batch_ = kMaxPage;  // the rows of a page
    bool open_ = false;
    int total_ = 0;  // every row of the statement; -1 while not known
    mutable int fetched_ = 0;
    // The last rows read before the count, after the headRows_ rows read
    // from the start.
    std::vector<QList<QVariant>> tail_;
    int headRows_ = 0;
    // Rows being added (fetchMore, setTotal) or removed (dropLast): no page is fetched meanwhile,
    // from a slot of their coming or a view asking for more.
    bool inserting_ = false;
    QStringList names_;
    // The pages read, by their first row (a multiple of batch_).
    mutable std::map<int, std::vector<QList<QVariant>>> pagesByStart_;
    QString checkField_;
    std::map<int, bool> ticks_;  // row -> tick set in the grid
    QList<GridColumn> specs_;
    QList<GridColumn> columns_;
    QColor odd_{0xFF, 0xFF, 0xFF};
    QColor even_{0xFF, 0xFF, 0xE1};
    RowTextColour rowTextColour_;
};

}  // namespace axle
