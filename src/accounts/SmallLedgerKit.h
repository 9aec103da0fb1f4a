#pragma once

// What the wage and fixed-asset windows share: their striped read-only
// grids, the test of a grid with a current row, Esc closing a window, the
// amount edits and the drop-downs of suggested texts.

#include "platform/DataGrid.h"

class QComboBox;
class QDialog;
class QLineEdit;

namespace axle::accounts {

DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns);

// The grid is open and has a current row.
bool gridHoldsRows(const DataGrid& grid);

// Esc rejects the window.
void closeOnEscape(QDialog* window);

// An amount edit: right-aligned, starting at "0", taking number keys only.
QLineEdit* makeAmountEdit(QWidget* parent, const QString& name);

// An editable drop-down offering the items, its text empty.
QComboBox* makeChoiceCombo(QWidget* parent, const QString& name, const QStringList& items);

}  // namespace axle::accounts
