#pragma once

// The purchase return's take-over dialog "旧单转入": the purchase take-over dialog
// with the page "暂存转入" alone.

#include "purchasing/PurchaseTakeOverDialog.h"

namespace axle::purchasing {

class TForm_jhgl_thd_jd : public PurchaseTakeOverDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

}  // namespace axle::purchasing
