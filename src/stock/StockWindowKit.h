#pragma once

// Pieces the stock windows share: the columns of their grids, the print of
// a stock list through "kc.grf", the number keys of quantity and value
// edits, and the operator and approver list of users.

#include "platform/DataGrid.h"

#include <QList>
#include <QString>

#include <utility>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace axle::stock {

enum class StockGridKind {
    Correction,  // the correction list
    Query,       // the stock query: with the common models
    Limits,      // shortage and overstock: store and bin after the size column (规格)
    MonthEnd,    // the month-end balance list: year, month and date first
};

// The grid's columns in order; the cost columns jhdj and jhje start hidden,
// sl, jhje, xsje and qcsl carry their sums.
QList<GridColumn> stockGridColumns(StockGridKind kind);
// The cost columns of those grids.
inline const QStringList kStockCostFields{QStringLiteral("jhdj"), QStringLiteral("jhje")};

// Prints the list through Report/kc.grf with the company block and, when
// given, the title as kc_title. Nothing for a closed or empty list.
void printStockList(const DataGrid& grid, const QString& title = QString());

// The edit takes digits, backspace, "." and "-" only; a "." or a "-" is
// refused once the edit already holds a ".".
void acceptNumberKeysOnly(QLineEdit* edit);

// A tool button of the bar that drops down its entries (object name, caption)
// when pressed; the entries' actions in their order.
QToolButton* addDropDownButton(QHBoxLayout* bar, const QString& objectName, const QString& caption,
                               const QList<std::pair<QString, QString>>& entries, QList<QAction*>& actions);

// A drop-down that only takes a pick from its items: typed keys and Delete
// do nothing; it starts with no pick.
QComboBox* makePickList(QWidget* parent, const QString& objectName, const QStringList& items = {});

// Refills the combo with yhmc of the tenant's users with zhty "N" and nzgly "N".
void fillOperatorCombo(QComboBox* combo);

// Reopens a grid with its statement, keeping its row; errors in a box.
void refreshShowingErrors(DataGrid& grid);

}  // namespace axle::stock
