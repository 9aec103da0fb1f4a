#pragma once

// The outbound transfer "调拨单": the sales voucher window for the kind
// "DB", stock taken as by a sale, lines offered at the transfer price.

#include "sales/SalesVoucherWindow.h"

namespace axle::sales {

class TForm_xsgl_dbd : public SalesVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd(QWidget* parent = nullptr);

protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::sales
