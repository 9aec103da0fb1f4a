#include "common/GridPrint.h"

#include "common/ListPrint.h"
#include "platform/DataGrid.h"
#include "platform/ReportRenderer.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The grid's visible columns as a table of the page renderer: each column
// its share of the width as the grid shows it, its caption on every page.
ReportTemplate gridTemplate(const DataGrid& grid, const QList<int>& columns, const QString& title)
{
    ReportTemplate report;
    report.title = title;
    report.page.font = u"宋体"_s;
    report.page.size = 9;
    ReportSection table;
    table.kind = ReportSectionKind::Detail;
    for (int column : columns) {
        ReportField field;
        field.name = u"c%1"_s.arg(column);
        field.caption = grid.model().headerData(column, Qt::Horizontal).toString();
        field.width = std::max(1, grid.view()->columnWidth(column));
        table.fields.push_back(field);
    }
    report.sections.push_back(table);
    return report;
}

// Every row of the grid, fetched as it is reached, as the texts it shows in
// the columns, with its stripe colour; the footer line closes the table.
bool readGridRows(DataGrid& grid, const QList<int>& columns, ReportData& data, const ReportProgress& progress)
{
    constexpr int kRowsPerProgress = 256;
    QAbstractItemModel& model = grid.model();
    QStringList names;
    for (int column : columns) names.append(u"c%1"_s.arg(column));
    const qint64 expected = grid.recordCount();
    data.rows.reserve(size_t(expected) + 1);
    data.rowColors.reserve(size_t(expected));
    for (int row = 0;; ++row) {
        while (row >= model.rowCount() && model.canFetchMore({})) model.fetchMore({});
        if (row >= model.rowCount()) break;
        if (row > 0 && row % kRowsPerProgress == 0 && !progress(row, std::max<qint64>(expected, row))) return false;
        QVariantMap values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values.insert(names[i], model.index(row, columns[i]).data().toString());
        data.rows.push_back(std::move(values));
        data.rowColors.push_back(grid.rowColor(row));
    }
    QVariantMap footer;
    for (qsizetype i = 0; i < columns.size(); ++i) footer.insert(names[i], grid.footerText(columns[i]));
    data.rows.push_back(std::move(footer));
    return true;
}

}  // namespace

void printGridAsShown(DataGrid& grid, const QString& title)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    const QList<int> columns = grid.visibleColumns();
    // Laid out page by page: the time grows with the rows, where one text
    // document holding the whole table grows with their square.
    ReportData data;
    data.title = title;
    printList(gridTemplate(grid, columns, title), data, title,
              [&](const ReportProgress& progress) { return readGridRows(grid, columns, data, progress); });
}

}  // namespace axle
