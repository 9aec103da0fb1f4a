#pragma once

// The read-only list of sales-family vouchers not booked yet: the shared
// pending list over XSGL001 / XSGL002 with the customer, under the sales
// windows' control names. The awaiting-audit and the parked list are this
// window with another state; the opener sets the kind (XS, BJ, DB, TH) and
// the caption.

#include "vouchers/PendingVoucherList.h"

namespace axle::sales {

class SalesPendingList : public vouchers::PendingVoucherList {
    Q_OBJECT

public:
    QLineEdit*& khmc = partner;
    QPushButton*& Btn_search = searchButton;
    QPushButton*& Btnmx_3 = exportHeadersButton;  // "导出主表"
    QPushButton*& RzBitBtn1 = exportLinesButton;  // "导出明细"
    QPushButton*& Btn_clear = clearButton;        // the awaiting-audit list only
    DataGrid*& GridEh_xsd = headerGrid;
    DataGrid*& GridEh_xsd_mx = lineGrid;

    void Btn_searchClick() { searchClick(); }
    void Btn_clearClick() { clearClick(); }

protected:
    SalesPendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state,
                     QWidget* parent);
};

}  // namespace axle::sales
