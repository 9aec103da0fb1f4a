#pragma once

// The inbound transfer's take-over dialog "旧单转入": the purchase take-over dialog
// with the pages "暂存转入" and "Excel转入".

#include "purchasing/PurchaseTakeOverDialog.h"

namespace axle::purchasing {

class TForm_jhgl_dbd_jd : public PurchaseTakeOverDialog {
    Q_OBJECT
public:
    TForm_jhgl_dbd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

}  // namespace axle::purchasing
