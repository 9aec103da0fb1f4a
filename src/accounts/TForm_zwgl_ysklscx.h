#pragma once

// The receivables and payables settlement histories by their names.

#include "accounts/SettlementHistoryWindow.h"

namespace axle::accounts {

class TForm_zwgl_ysklscx : public SettlementHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_ysklscx(QWidget* parent = nullptr);
};

class TForm_zwgl_yfklscx : public SettlementHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_yfklscx(QWidget* parent = nullptr);
};

}  // namespace axle::accounts
