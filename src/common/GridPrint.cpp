#include "common/GridPrint.h"

#include "common/ListPrint.h"
#include "common/Messages.h"
#include "common/UserContext.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"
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

}  // namespace

void printGridAsShown(DataGrid& grid, const QString& title)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    QAbstractItemModel& model = grid.model();
    while (model.canFetchMore({})) model.fetchMore({});
    const QList<int> columns = grid.visibleColumns();

    // Laid out page by page: the time grows with the rows, where one text
    // document holding the whole table grows with their square.
    ReportData data;
    data.title = title;
    const int rows = model.rowCount();
    data.rows.reserve(size_t(rows) + 1);
    data.rowColors.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        QVariantMap values;
        for (int column : columns) values.insert(u"c%1"_s.arg(column), model.index(row, column).data().toString());
        data.rows.push_back(std::move(values));
        data.rowColors.push_back(grid.rowColor(row));
    }
    QVariantMap footer;  // the footer line closes the table
    for (int column : columns) footer.insert(u"c%1"_s.arg(column), grid.footerText(column));
    data.rows.push_back(std::move(footer));

    const RenderedReport rendered = renderReport(gridTemplate(grid, columns, title), data);
    if (!Platform::instance().outputReport(ReportJob(&rendered, title, listPrintTarget(userContext().Parameters))))
        ShowMessageKind(u"报表[%1]无法输出，请检查打印机或输出文件！"_s.arg(title), u"3"_s);
}

}  // namespace axle
