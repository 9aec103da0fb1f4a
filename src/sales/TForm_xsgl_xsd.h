#pragma once

// The sales voucher "销售单": the sales voucher window for the kind "XS".
// One process-wide instance while it is open, which its dialogs work on.

#include "sales/SalesVoucherWindow.h"

namespace axle::sales {

class TForm_xsgl_xsd : public SalesVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd(QWidget* parent = nullptr);
    ~TForm_xsgl_xsd() override;

    // The open sales voucher window, or null.
    static TForm_xsgl_xsd* instance();

protected:
    // "销售开单" over the voucher's total.
    void openIssueDialog() override;
    // "旧单转入": earlier sales vouchers and the quotation conversion.
    void openTakeOverDialog() override;
};

}  // namespace axle::sales
