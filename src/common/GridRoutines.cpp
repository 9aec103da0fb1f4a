#include "common/GridRoutines.h"

#include "common/GridExport.h"
#include "common/GridRows.h"
#include "common/Messages.h"
#include "platform/DataGrid.h"
#include "platform/GridPageAhead.h"
#include "platform/Platform.h"
#include "platform/ProgressWindow.h"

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

// The save dialog's choice of a file, or nothing when it was cancelled.
std::optional<FileChoice> chosenExportFile(QWidget* window)
{
    const FileRequest request(window ? window->windowTitle() : QString(), lastExportFolder(), kExportDefaultFileName,
                              exportDialogFilters());
    std::optional<FileChoice> choice = Platform::instance().saveFile(request);
    if (choice) lastExportFolder() = QFileInfo(choice->path).absolutePath();
    return choice;
}

void tellExportOutcome(ExportOutcome outcome)
{
    switch (outcome) {
    case ExportOutcome::NotExported: return;
    case ExportOutcome::Exported: ShowMessageKind(kExportSucceededText, u"1"_s); return;
    case ExportOutcome::Cancelled: ShowMessageKind(kExportCancelledText, u"2"_s); return;
    case ExportOutcome::Failed: break;
    }
    ShowMessageKind(kExportFailedText, u"1"_s);
}

}  // namespace

void ExportGridToFile(DataGrid& grid, QWidget* window)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    // A grid's ticks live in its model, not in its statement.
    if (!grid.checkColumn().isEmpty()) {
        ExportModelToFile(grid.model(), grid.visibleColumns(), window);
        return;
    }
    ExportOutcome outcome = ExportOutcome::Failed;
    try {
        const std::optional<FileChoice> choice = chosenExportFile(window);
        if (!choice) return;
        GridRows rows(grid);
        ProgressWindow progress(window ? window->windowTitle() : userContext().MessageCaption, kExportProgressText,
                                ProgressWindow::Cancel::Offered);
        outcome = exportGrid(rows, choice->path, choice->filterIndex + 1,
                             [&](qint64 done, qint64 total) { return progress.goOn(done, total); });
    } catch (...) {
        // Told below like any other failure.
    }
    tellExportOutcome(outcome);
}

void ExportModelToFile(QAbstractItemModel& model, const QList<int>& columns, QWidget* window)
{
    ExportOutcome outcome = ExportOutcome::Failed;
    try {
        if (model.rowCount() == 0) return;
        const std::optional<FileChoice> choice = chosenExportFile(window);
        if (!choice) return;
        outcome = exportGrid(model, columns, choice->path, choice->filterIndex + 1);
    } catch (...) {
        // Told below like any other failure.
    }
    tellExportOutcome(outcome);
}

namespace {

// What RefreshQuery runs again: the grid's own statement when it shows rows.
bool refreshesOwnStatement(const DataGrid& grid) { return grid.isOpen() && grid.recordCount() > 0; }

// The tenant's rows of the table that RefreshQuery shows otherwise.
BoundCondition tenantRows(const QString& table, const BoundCondition& condition, const QString& orderClause)
{
    if (!isPlainIdentifier(table)) throw std::invalid_argument("not a table name: " + table.toStdString());
    BoundCondition rows{u"SELECT * FROM "_s + table + u" WHERE SOFT_ZFDMC = :rq_tenant"_s, condition.binds};
    if (!condition.text.trimmed().isEmpty()) rows.text += u" AND ("_s + condition.text + u")"_s;
    if (!orderClause.trimmed().isEmpty()) rows.text += u" "_s + orderClause;
    rows.binds.insert(u"rq_tenant"_s, userContext().TenantCode);
    return rows;
}

}  // namespace

void RefreshQuery(DataGrid& grid, Database& db, const QString& table, const BoundCondition& condition,
                  const QString& orderClause)
{
    if (refreshesOwnStatement(grid)) return grid.refresh();
    const BoundCondition rows = tenantRows(table, condition, orderClause);
    grid.setQuery(db, rows.text, rows.binds);
}

GridPageAhead RefreshQueryAhead(const DataGrid& grid, Database& db, const QString& table,
                                const BoundCondition& condition, const QString& orderClause)
{
    if (refreshesOwnStatement(grid)) return GridPageAhead::refresh(grid);
    const BoundCondition rows = tenantRows(table, condition, orderClause);
    return GridPageAhead::query(grid, db, rows.text, rows.binds);
}

void SortQueryByColumn(DataGrid& grid, int column) { grid.sortByColumn(column); }

}  // namespace axle
