#pragma once

// The sales finance audit "销售财务审核": sales, outbound transfers and
// quotations waiting for audit.

#include "accounts/VoucherAuditWindow.h"

namespace axle::accounts {

class TForm_zwgl_xscwsh : public VoucherAuditWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_xscwsh(QWidget* parent = nullptr);
};

}  // namespace axle::accounts
