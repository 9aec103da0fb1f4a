#pragma once

// The read-only list of purchase vouchers not booked yet: the shared pending
// list over JHGL001 / JHGL002 with the supplier, its controls named (object
// names) as the purchase windows name them. The awaiting-audit and the
// parked list are this window with another state.

#include "vouchers/PendingVoucherList.h"

namespace axle::purchasing {

class PurchasePendingList : public vouchers::PendingVoucherList {
    Q_OBJECT

public:
    void BtnQueryClick() { searchClick(); }
    void BtnClearClick() { clearClick(); }

protected:
    PurchasePendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state, QWidget* parent);
};

}  // namespace axle::purchasing
