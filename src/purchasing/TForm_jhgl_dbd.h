#pragma once

// The inbound transfer "入库调拨单": the purchase voucher window for the kind
// "RD", posting into stock as a receipt does. One process-wide instance while
// it is open.

#include "purchasing/PurchaseVoucherWindow.h"

namespace axle::purchasing {

class TForm_jhgl_dbd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_dbd(QWidget* parent = nullptr);
    ~TForm_jhgl_dbd() override;

    // The open transfer window, or null.
    static TForm_jhgl_dbd* instance();

protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::purchasing
