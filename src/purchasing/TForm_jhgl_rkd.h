#pragma once

// The purchase receipt "入库单": the purchase voucher window for the kind
// "RK". One process-wide instance while it is open, which the issue and
// take-over dialogs work on.

#include "purchasing/PurchaseVoucherWindow.h"

namespace axle::purchasing {

class TForm_jhgl_rkd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd(QWidget* parent = nullptr);
    ~TForm_jhgl_rkd() override;

    // The open receipt window, or null.
    static TForm_jhgl_rkd* instance();

protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::purchasing
