#pragma once

// The payable settlement "应付款结算": the suppliers' receipts, transfers and
// returns still owing, and its settlement dialog.

#include "accounts/SettlementWindow.h"

namespace axle::accounts {

class TForm_zwgl_yfkjs : public SettlementWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_yfkjs(QWidget* parent = nullptr);
};

class TForm_zwgl_yfkjs_js : public SettlementDialog {
    Q_OBJECT
public:
    TForm_zwgl_yfkjs_js(const SettlementStart& start, SettlementConfirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::accounts
