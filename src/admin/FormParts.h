#pragma once

// Small builders shared by the maintenance windows.

#include "admin/ListQuery.h"
#include "common/WidgetParts.h"

#include <QString>

namespace axle {
class DataGrid;
}

namespace axle::admin {

using axle::makeButton;
using axle::makePasswordEdit;

// The folder chooser titled caption, starting at the edit's folder; the
// chosen folder goes into the edit, a cancel leaves it.
void chooseFolderInto(QLineEdit* edit, const QString& caption);

// A list's reload: a grid showing rows runs its statement again on the same
// row; a closed or empty one runs the given statement.
void refreshOrOpen(DataGrid& grid, Database& db, const ListQuery& query);

}  // namespace axle::admin
