#pragma once

// The inbound transfer issue dialog "入库调拨开单": the purchase issue dialog
// with the transfer's captions, posting through the receipt posting.
//
//     TForm_jhgl_dbd_js dialog(header, PurchaseIssueDialog::issueStep(header), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) moveOn();

#include "purchasing/PurchaseIssueDialog.h"

namespace axle::purchasing {

class TForm_jhgl_dbd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    TForm_jhgl_dbd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
