#include "common/GridRows.h"

#include <algorithm>

namespace axle {

using namespace Qt::StringLiterals;

GridRows::GridRows(const DataGrid& grid)
    : cursor_(*grid.database(), grid.everyRowStatement(), grid.binds()), expected_(grid.recordCount())
{
    const QList<GridColumn> columns = grid.columns();
    for (int c : grid.visibleColumns()) {
        const GridColumn& column = columns.at(c);
        const QStringList& names = cursor_.names();
        const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(column.field, Qt::CaseInsensitive) == 0;
        });
        const qsizetype position = found - names.cbegin();
        if (found == names.cend()) throw DbError(u"grid column %1 is not in the statement"_s.arg(column.field));
        columns_.append({column.caption.isEmpty() ? column.field : column.caption, column.format, int(position)});
    }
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

}  // namespace axle
