#pragma once

// The inbound transfer's take-over dialog "旧单转入": the purchase take-over dialog
// with the pages "暂存转入" and "Excel转入", on the TForm_jhgl_dbd window.

#include "purchasing/PurchaseTakeOverDialog.h"

namespace axle::purchasing {

class TForm_jhgl_dbd;

class TForm_jhgl_dbd_jd : public PurchaseTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_dbd_jd(TForm_jhgl_dbd& window, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
