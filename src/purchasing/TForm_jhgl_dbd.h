#pragma once

// The inbound transfer "入库调拨单": the purchase voucher window for the kind
// "RD", posting into stock as a receipt does.

#include "purchasing/PurchaseVoucherWindow.h"

namespace axle::purchasing {

class TForm_jhgl_dbd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_dbd(QWidget* parent = nullptr);
protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::purchasing
