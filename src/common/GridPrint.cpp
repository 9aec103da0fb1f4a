#include "common/GridPrint.h"

#include "common/Messages.h"
#include "common/UserContext.h"
#include "common/ListPrint.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"

#include <QAbstractItemModel>
#include <QTextDocument>

namespace axle {

using namespace Qt::StringLiterals;

void printGridAsShown(DataGrid& grid, const QString& title)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    QAbstractItemModel& model = grid.model();
    while (model.canFetchMore({})) model.fetchMore({});
    const QList<int> columns = grid.visibleColumns();

    QString html = u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr bgcolor=\"#C0C0C0\">"_s;
    for (int column : columns)
        html += u"<th>"_s + model.headerData(column, Qt::Horizontal).toString().toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>"_s;
    for (int row = 0; row < model.rowCount(); ++row) {
        html += u"<tr bgcolor=\"%1\">"_s.arg(grid.rowColor(row).name());
        for (int column : columns)
            html += u"<td>"_s + model.index(row, column).data().toString().toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>"_s;
    }
    html += u"<tr>"_s;
    for (int column : columns) html += u"<td>"_s + grid.footerText(column).toHtmlEscaped() + u"</td>"_s;
    html += u"</tr></table>"_s;

    QTextDocument document;
    document.setDefaultFont(QFont(u"宋体"_s, 9));
    document.setHtml(html);
    if (!Platform::instance().outputReport(ReportJob(&document, title, listPrintTarget(userContext().Parameters))))
        ShowMessageKind(u"报表[%1]无法输出，请检查打印机或输出文件！"_s.arg(title), u"3"_s);
}

}  // namespace axle
