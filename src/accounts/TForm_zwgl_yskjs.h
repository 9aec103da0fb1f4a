#pragma once

// The receivable settlement "应收款结算": the customers' sales, transfers and
// returns still owing, and its settlement dialog.

#include "accounts/SettlementWindow.h"

namespace axle::accounts {

class TForm_zwgl_yskjs : public SettlementWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_yskjs(QWidget* parent = nullptr);
};

class TForm_zwgl_yskjs_js : public SettlementDialog {
    Q_OBJECT
public:
    TForm_zwgl_yskjs_js(const SettlementStart& start, SettlementConfirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::accounts
