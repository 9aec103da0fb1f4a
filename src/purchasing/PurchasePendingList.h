#pragma once

// The read-only list of purchase vouchers not booked yet: the shared pending
// list over JHGL001 / JHGL002 with the supplier, under the purchase windows'
// control names. The awaiting-audit and the parked list are this window with
// another state.

#include "vouchers/PendingVoucherList.h"

namespace axle::purchasing {

class PurchasePendingList : public vouchers::PendingVoucherList {
    Q_OBJECT

public:
    QLineEdit*& gysmc = partner;
    QPushButton*& BtnQuery = searchButton;
    QPushButton*& BtnXls = exportHeadersButton;
    QPushButton*& BtnXlsMx = exportLinesButton;
    QPushButton*& BtnClear = clearButton;
    DataGrid*& GridEh_rkd = headerGrid;
    DataGrid*& GridEh_rkd_mx = lineGrid;

    void BtnQueryClick() { searchClick(); }
    void BtnClearClick() { clearClick(); }

protected:
    PurchasePendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state, QWidget* parent);
};

}  // namespace axle::purchasing
