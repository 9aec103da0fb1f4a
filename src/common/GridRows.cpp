#include "common/GridRows.h"

#include "platform/GridStatement.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

QString quotedName(QString name) { return u"\""_s + name.replace(u"\""_s, u"\"\""_s) + u"\""_s; }

}  // namespace

GridRows::GridRows(const DataGrid& grid) : GridRows(grid, readingOf(grid)) {}

GridRows::GridRows(const DataGrid& grid, Reading reading)
    : columns_(std::move(reading.columns)),
      cursor_(*grid.database(), reading.sql, grid.binds(), cellsOf(columns_)),
      expected_(grid.recordCount())
{
}

// The statement's columns, as the engine names them, from a run that reads
// no row; then the statement around it that gives the visible ones, in
// their order (a plain select of an ordered subquery keeps its order on
// both engines). A statement with two columns of one name is read whole.
GridRows::Reading GridRows::readingOf(const DataGrid& grid)
{
    const QString whole = grid.everyRowStatement();
    const QSqlRecord record =
        grid.database()->exec(u"SELECT * FROM "_s + gridSubquery(whole) + u"\nLIMIT 0"_s, grid.binds()).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names.append(record.fieldName(i));
    const auto positionOf = [&names](const QString& field) {
        const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (found == names.cend()) throw DbError(u"grid column %1 is not in the statement"_s.arg(field));
        return int(found - names.cbegin());
    };
    Reading reading;
    QStringList shown;
    bool sameNames = false;
    const QList<GridColumn> columns = grid.columns();
    for (int c : grid.visibleColumns()) {
        const GridColumn& column = columns.at(c);
        const int position = positionOf(column.field);
        const QString& name = names.at(position);
        sameNames = sameNames
            || std::count_if(names.cbegin(), names.cend(),
                             [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; })
                > 1;
        reading.columns.append({column.caption.isEmpty() ? column.field : column.caption, column.format,
                                column.format.isEmpty() ? QString() : spreadsheetNumberFormat(column.format),
                                int(shown.size()),
                                column.format.isEmpty() ? std::nullopt : std::optional(DecimalFormat(column.format))});
        shown.append(quotedName(name));
    }
    if (sameNames || shown.isEmpty()) {
        reading.sql = whole;
        int i = 0;
        for (int c : grid.visibleColumns()) reading.columns[i++].position = positionOf(columns.at(c).field);
    } else {
        reading.sql = u"SELECT "_s + shown.join(u", "_s) + u" FROM "_s + gridSubquery(whole);
    }
    return reading;
}

QVariant GridRows::shown(int column) const
{
    const Column& c = columns_.at(column);
    return gridDisplayValue(cursor_.value(c.position), c.format);
}

QVariant GridRows::number(int column) const
{
    const Column& c = columns_.at(column);
    return gridNumber(cursor_.value(c.position), c.format);
}

// A cell made beside a cursor reading ahead is taken as made. The engine's
// own values that the grid shows as they come or in the column's number
// format are shown straight from them, as the grid's display value shows
// them; any other value goes through the variant.
void GridRows::cell(int column, Cell& into) const
{
    if (const auto* cells = std::any_cast<std::vector<Cell>>(&cursor_.made())) {
        into = (*cells)[static_cast<std::size_t>(cursor_.rowInSet() * columns_.size() + column)];
        return;
    }
    const Column& c = columns_.at(column);
    switch (cursor_.kind(c.position)) {
    case RowCursor::Kind::Null:
        into.text = QString();
        into.number.reset();
        return;
    case RowCursor::Kind::Integer: {
        const qint64 number = cursor_.integer(c.position);
        into.text = c.shown ? c.shown->text(number) : QString::number(number);
        into.number = GridNumber{double(number), c.numberFormat};
        return;
    }
    case RowCursor::Kind::Real: {
        const double number = cursor_.real(c.position);
        if (!c.shown || !std::isfinite(number)) break;
        into.text = c.shown->text(number);
        into.number = GridNumber{number, c.numberFormat};
        return;
    }
    case RowCursor::Kind::Text:
        if (c.shown) break;
        into.text = cursor_.text(c.position);
        into.number.reset();
        return;
    case RowCursor::Kind::Other: break;
    }
    cellOf(c, cursor_.value(c.position), into);
}

// The value read once for both; the number's format is the column's.
void GridRows::cellOf(const Column& c, const QVariant& value, Cell& into)
{
    const QVariant shown = gridDisplayValue(value, c.format);
    into.text = shown.toString();
    if (const std::optional<double> number = gridNumberValue(value, c.format))
        into.number = GridNumber{*number, c.numberFormat};
    else if (const std::optional<double> read = isNumberType(shown) ? gridNumberValue(shown, {}) : std::nullopt)
        into.number = GridNumber{*read, {}};
    else into.number.reset();
}

// The cells of a set of rows, row after row.
RowCursor::SetWork GridRows::cellsOf(const QList<Column>& columns)
{
    return [columns](const std::vector<QVariant>& values, qsizetype rows) -> std::any {
        const qsizetype width = qsizetype(values.size()) / rows;
        std::vector<Cell> cells(static_cast<std::size_t>(rows * columns.size()));
        auto into = cells.begin();
        for (qsizetype row = 0; row < rows; ++row)
            for (const Column& c : columns)
                cellOf(c, values[static_cast<std::size_t>(row * width + c.position)], *into++);
        return cells;
    };
}

}  // namespace axle
