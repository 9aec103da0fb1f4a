#pragma once

// The receipt issue dialog "入库开单", opened by the receipt window's issue
// command:
//
//     TForm_jhgl_rkd_js dialog(currentHeader(), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) afterIssue();

#include "purchasing/PurchaseIssueDialog.h"

namespace axle::purchasing {

class TForm_jhgl_rkd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_js(const PurchaseVoucherHeader& header, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
