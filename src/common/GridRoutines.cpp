#include "common/GridRoutines.h"

#include "common/GridExport.h"
#include "common/Messages.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QWidget>

#include <stdexcept>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The folder of the last export of this run, where the next one starts.
QString& lastExportFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

void ExportGridToFile(DataGrid& grid, QWidget* window)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    ExportModelToFile(grid.model(), grid.visibleColumns(), window);
}

void ExportModelToFile(QAbstractItemModel& model, const QList<int>& columns, QWidget* window)
{
    try {
        if (model.rowCount() == 0) return;
        const FileRequest request(window ? window->windowTitle() : QString(), lastExportFolder(),
                                  kExportDefaultFileName, exportDialogFilters());
        const std::optional<FileChoice> choice = Platform::instance().saveFile(request);
        if (!choice) return;
        lastExportFolder() = QFileInfo(choice->path).absolutePath();
        switch (exportGrid(model, columns, choice->path, choice->filterIndex + 1)) {
        case ExportOutcome::NotExported: return;
        case ExportOutcome::Exported: ShowMessageKind(kExportSucceededText, u"1"_s); return;
        case ExportOutcome::Failed: break;
        }
    } catch (...) {
        // Reported below like any other failure.
    }
    ShowMessageKind(kExportFailedText, u"1"_s);
}

void RefreshQuery(DataGrid& grid, Database& db, const QString& table, const BoundCondition& condition,
                  const QString& orderClause)
{
    if (grid.isOpen() && grid.recordCount() > 0) {
        grid.refresh();
        return;
    }
    if (!isPlainIdentifier(table)) throw std::invalid_argument("not a table name: " + table.toStdString());
    QString sql = u"SELECT * FROM "_s + table + u" WHERE SOFT_ZFDMC = :rq_tenant"_s;
    if (!condition.text.trimmed().isEmpty()) sql += u" AND ("_s + condition.text + u")"_s;
    if (!orderClause.trimmed().isEmpty()) sql += u" "_s + orderClause;
    Binds binds = condition.binds;
    binds.insert(u"rq_tenant"_s, userContext().TenantCode);
    grid.setQuery(db, sql, binds);
}

void SortQueryByColumn(DataGrid& grid, int column) { grid.sortByColumn(column); }

}  // namespace axle
