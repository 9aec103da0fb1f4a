#pragma once

// Small builders shared by the maintenance windows.

#include "admin/ListQuery.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace axle {
class DataGrid;
}

namespace axle::admin {

// A password edit that shows "*" for every character typed.
QLineEdit* makePasswordEdit(QWidget* parent, const QString& name);

// A button that Enter does not press unless it has the focus.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name);

// A list's reload: a grid showing rows runs its statement again on the same
// row; a closed or empty one runs the given statement.
void refreshOrOpen(DataGrid& grid, Database& db, const ListQuery& query);

}  // namespace axle::admin
