#pragma once

// The read-only list of sales-family vouchers not booked yet: the shared
// pending list over XSGL001 / XSGL002 with the customer, its controls named
// (object names) as the sales windows name them. The awaiting-audit and the
// parked list are this window with another state; the opener sets the kind
// (XS, BJ, DB, TH) and the caption. The cost columns of the lines (进货单价,
// 进货金额) are hidden at every show; Space in the line list shows them (with
// the cost-price password when one is set) and hides them again.

#include "common/CostColumnToggle.h"
#include "vouchers/PendingVoucherList.h"

namespace axle::sales {

class SalesPendingList : public vouchers::PendingVoucherList {
    Q_OBJECT

public:
    CostColumnToggle* costColumns;  // Space in the line list

    void Btn_searchClick() { searchClick(); }
    void Btn_clearClick() { clearClick(); }

protected:
    SalesPendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state,
                     QWidget* parent);
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::sales
