#pragma once

// What the wage and fixed-asset windows share: their striped read-only
// grids, the test of a grid with a current row, and Esc closing a window.

#include "platform/DataGrid.h"

class QDialog;

namespace axle::accounts {

DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns);

// The grid is open and has a current row.
bool gridHoldsRows(const DataGrid& grid);

// Esc rejects the window.
void closeOnEscape(QDialog* window);

}  // namespace axle::accounts
