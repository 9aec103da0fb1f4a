#pragma once

// Pieces the part and partner list windows share: their tool buttons, the
// exact/fuzzy radio pair, the current row as a record, the
// list print through a template of the Report folder, and the error box for
// a failed statement.

#include "common/UserContext.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QRadioButton;
class QToolButton;
class QWidget;

namespace axle {

// A tool button of a list window's tool bar, added to the bar.
QToolButton* addToolButton(QHBoxLayout* bar, const QString& objectName, const QString& caption);

// The radios "精确查询" and "模糊查询", exact ticked when jqmhsz is "J".
struct SearchModeRadios {
    QRadioButton* exact;
    QRadioButton* fuzzy;
};
SearchModeRadios addSearchModeRadios(QHBoxLayout* row, QWidget* parent);

// The current row of the grid as a record of the table's columns.
Row currentGridRow(const DataGrid& grid, const QStringList& columns);

// Prints the grid's rows through the template with the company block
// (gsmc, gsdz, gsdh, gscz, zjxx) and the extra parameters; previews when the
// parameter printpreview is "Y", else prints at once. Does nothing for an
// empty list; a failed print shows its message. A long one shows its
// progress and can be stopped (printList).
void printGridList(const QString& templateName, const DataGrid& grid, const QVariantMap& extra = {});
// The same for the rows of a select (printed even when it finds none).
void printQueryList(const QString& templateName, const BoundCondition& query, const QVariantMap& extra = {});

// Runs a step that writes; a failed statement shows the engine's text in an
// error box and the window stays as it is. False when it failed.
bool runShowingErrors(const std::function<void()>& step);

// Refills an editable drop-down with the tenant's dictionary items of a kind
// (JCDA002.lx), keeping its text.
void fillDictionaryCombo(QComboBox* combo, const QString& kind);

// The standard delete confirmation "您确定要删除此条记录吗？".
bool confirmDelete();

}  // namespace axle
