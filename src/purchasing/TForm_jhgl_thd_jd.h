#pragma once

// The purchase return's take-over dialog "旧单转入": the purchase take-over dialog
// with the page "暂存转入" alone, on the TForm_jhgl_thd window.

#include "purchasing/PurchaseTakeOverDialog.h"

namespace axle::purchasing {

class TForm_jhgl_thd;

class TForm_jhgl_thd_jd : public PurchaseTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_thd_jd(TForm_jhgl_thd& window, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
