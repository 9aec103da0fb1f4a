#pragma once

// The read-only list of purchase vouchers not booked yet: the headers of one
// kind in one state (parked or submitted for audit) with the lines of the
// current header below; both lists can be exported. The awaiting-audit and
// the parked list are this window with another state; the opener sets the
// kind and the caption. It writes nothing.

#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "purchasing/PurchasePendingListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::purchasing {

struct PendingListKind {
    QString className;  // the window's own class name (lookup host)
    QString lookupKey;  // the supplier edit's caller key
    PendingState state = PendingState::Parked;
    bool clearButton = false;
};

class PurchasePendingList : public QDialog {
    Q_OBJECT

public:
    // The voucher kind listed: every number holding it; empty lists nothing.
    QString VoucherKind;

    QLineEdit* ywdh;
    QLineEdit* gysmc;
    QComboBox* zdy;
    QComboBox* ywy;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QPushButton* BtnQuery;
    QPushButton* BtnXls;
    QPushButton* BtnXlsMx;
    QPushButton* BtnClear = nullptr;  // the awaiting-audit list only
    DataGrid* GridEh_rkd;
    DataGrid* GridEh_rkd_mx;

    void BtnQueryClick();
    void BtnClearClick();
    // The lines of the current header row, none without one.
    void GridEh_rkdRowChanged();

    PendingHeaderSearch headerSearch() const;

protected:
    PurchasePendingList(const PendingListKind& kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PendingListKind kind_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::purchasing
