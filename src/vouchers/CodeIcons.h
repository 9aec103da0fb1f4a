#pragma once

// The picture columns of the purchase grids: one icon for each of the codes
// "0", "1" and "2" (a line's store kind ck_dd, an order's take-over mark
// dh_bs) instead of the code, and the legend labels that explain them.

class QString;
class QWidget;

namespace axle {
class DataGrid;
}

namespace axle::vouchers {

void showCodeIcons(DataGrid& grid, const QString& field);

// The code's icon followed by the text.
QWidget* codeIconLegend(QWidget* parent, const QString& code, const QString& text);

}  // namespace axle::vouchers
