#pragma once

// The controls and the header rows that the purchase and the sales voucher
// windows build alike, and the end of their key filters.

#include "platform/DataGrid.h"

#include <QString>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace axle::vouchers {

// A command button; its shortcut, when given, as the tooltip.
QPushButton* makeCommandButton(QWidget* window, const QString& name, const QString& caption,
                               const QString& hint = QString());

// A combo that only picks among its items (no typing).
QComboBox* makePickOnlyCombo(QWidget* window, const QString& name);

// The "+" beside the partner name that adds a new partner (Ctrl+A).
QToolButton* makeNewPartnerButton(QWidget* window);

// The first two header rows, each caption in the column before its field:
// the partner name with its "+" over three columns, number and date; payment
// kind, invoice kind, clerk and salesman.
struct CommonHeaderWidgets {
    QLineEdit* partner;
    QToolButton* newPartner;
    QWidget *ywdh, *ywrq, *fkfs, *fplx, *zdy, *ywy;
};
void placeCommonHeader(QGridLayout* header, QWidget* window, const QString& partnerCaption,
                       const CommonHeaderWidgets& fields);

// The part columns of a voucher window's line grid: code, name, model,
// origin, unit and the quantity, summed in the footer.
QList<GridColumn> voucherLinePartColumns();

// The end of a window's key filter: a key the window handled is accepted
// and goes no further (true).
bool keyTaken(QKeyEvent* key, bool handled);

}  // namespace axle::vouchers
