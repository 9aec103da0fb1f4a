#pragma once

// The order inquiry "订货询价单": the purchase voucher window for the kind
// "DH", issued through its own dialog without money and never posting stock.

#include "purchasing/PurchaseVoucherWindow.h"

namespace axle::purchasing {

class TForm_jhgl_dhd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_dhd(QWidget* parent = nullptr);
protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::purchasing
