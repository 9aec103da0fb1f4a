#pragma once

// The receipt issue dialog "入库开单", opened by the receipt window's issue
// command:
//
//     TForm_jhgl_rkd_js dialog(header, PurchaseIssueDialog::issueStep(header), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) moveOn();

#include "purchasing/PurchaseIssueDialog.h"

namespace axle::purchasing {

class TForm_jhgl_rkd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    TForm_jhgl_rkd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
