#pragma once

// The picture columns of the voucher grids: one icon for each of the codes
// "0", "1" and "2" (a line's kind ck_dd, an order's or a quotation's carry
// mark dh_bs, bj_bs) instead of the code, and the legend labels that explain
// them.

class QString;
class QWidget;

namespace axle {
class DataGrid;
}

namespace axle::vouchers {

void showCodeIcons(DataGrid& grid, const QString& field);
// Whether the grid's column of the field shows its codes as icons.
bool showsCodeIcons(const DataGrid& grid, const QString& field);

// The code's icon followed by the text.
QWidget* codeIconLegend(QWidget* parent, const QString& code, const QString& text);

}  // namespace axle::vouchers
