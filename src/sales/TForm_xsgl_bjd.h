#pragma once

// The quotation "报价单": the sales voucher window for the kind "BJ",
// which moves no stock and takes no money.

#include "sales/SalesVoucherWindow.h"

namespace axle::sales {

class TForm_xsgl_bjd : public SalesVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd(QWidget* parent = nullptr);

protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
};

}  // namespace axle::sales
