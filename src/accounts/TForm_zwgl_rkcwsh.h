#pragma once

// The purchase finance audit "入库财务审核": receipts, inbound transfers,
// purchase returns and order inquiries waiting for audit.

#include "accounts/VoucherAuditWindow.h"

namespace axle::accounts {

class TForm_zwgl_rkcwsh : public VoucherAuditWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_rkcwsh(QWidget* parent = nullptr);
};

}  // namespace axle::accounts
