#pragma once

// The sales voucher "销售单": the sales voucher window for the kind "XS".

#include "sales/SalesVoucherWindow.h"

namespace axle::sales {

class TForm_xsgl_xsd : public SalesVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd(QWidget* parent = nullptr);
protected:
    // "销售开单" over the voucher's total.
    void openIssueDialog() override;
    // "旧单转入": earlier sales vouchers and the quotation conversion.
    void openTakeOverDialog() override;
};

}  // namespace axle::sales
