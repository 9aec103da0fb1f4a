#pragma once

// The read-only list of vouchers not booked yet, purchase or sales side: the
// headers of one kind in one state (parked or submitted for audit) with the
// lines of the current header below; both lists can be exported. Each family's
// awaiting-audit and parked lists are this window with their own family,
// state, columns and control names; the opener sets the kind and the caption.
// It writes nothing.

#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "vouchers/PendingListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::vouchers {

// The object names of the controls that differ between the two sides.
struct PendingListNames {
    QString partner, partnerCaption;  // the partner name edit and its label
    QString headerGrid, lineGrid;
    QString search, exportHeaders, exportLines, clear;
};

// The part columns the line list of either side starts with: row number,
// code, name, model, origin, unit.
QList<GridColumn> pendingPartColumns();

struct PendingListKind {
    QString className;  // the window's own class name (lookup host)
    QString lookupKey;  // the partner edit's caller key
    PendingState state = PendingState::Parked;  // the awaiting-audit lists have a clear button
    // What one family's lists share: the family, control names and grid columns.
    VoucherFamily family = VoucherFamily::Purchase;
    PendingListNames names;
    QList<GridColumn> headerColumns, lineColumns;
};

class PendingVoucherList : public QDialog {
    Q_OBJECT

public:
    // The voucher kind listed: every number holding it; empty lists nothing.
    QString VoucherKind;

    QLineEdit* ywdh;
    QLineEdit* partner;
    QComboBox* zdy;
    QComboBox* ywy;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QPushButton* searchButton;
    QPushButton* exportHeadersButton;
    QPushButton* exportLinesButton;
    QPushButton* clearButton = nullptr;  // the awaiting-audit list only
    DataGrid* headerGrid;
    DataGrid* lineGrid;

    void searchClick();
    void clearClick();
    // The lines of the current header row, none without one.
    void headerRowChanged();

    PendingHeaderSearch headerSearch() const;

protected:
    PendingVoucherList(const PendingListKind& kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PendingListKind kind_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::vouchers
