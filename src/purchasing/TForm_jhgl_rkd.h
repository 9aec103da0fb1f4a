#pragma once

// The purchase receipt "入库单": the purchase voucher window for the kind
// "RK".

#include "purchasing/PurchaseVoucherWindow.h"

namespace axle::purchasing {

class TForm_jhgl_rkd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd(QWidget* parent = nullptr);
protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::purchasing
