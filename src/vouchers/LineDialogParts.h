#pragma once

// What the small dialogs that add or edit one voucher line do alike on the
// purchase and the sales side: their labelled fields one a row, the save and
// close buttons at the bottom right, the keys F1 (save) and Esc (close), the
// numbers they show, and how a failed save is reported.

#include "platform/Database.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QGridLayout;
class QKeyEvent;
class QLayout;
class QPushButton;
class QWidget;

namespace axle::vouchers {

// Adds each (caption, field) as the next row of the grid: the caption (a
// label owned by owner) left, the field right.
void addLabelledRows(QGridLayout* grid, QWidget* owner, const std::vector<std::pair<QString, QWidget*>>& cells);

// Lays the dialog out: the body, below it the buttons at the right. Close
// rejects the dialog, and the keys move between its fields, so every field
// is made before this is called.
void layOutLineDialog(QDialog* dialog, QLayout* body, QPushButton* save, QPushButton* close);

// The dialog's own keys: F1 saves, Esc rejects. False for every other key.
bool lineDialogKey(QDialog* dialog, const QKeyEvent* key, const std::function<void()>& save);

// A save that failed: the line refused (refused true) is told as
// information and the quantity takes the focus; any other error is shown
// as an error.
void showLineSaveFailure(const DbError& error, bool refused, QWidget* quantity);

}  // namespace axle::vouchers
