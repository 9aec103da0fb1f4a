#pragma once

// The inbound transfer issue dialog "入库调拨开单": the purchase issue dialog
// with the transfer's captions, posting through the receipt posting.
//
//     TForm_jhgl_dbd_js dialog(currentHeader(), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) afterIssue();

#include "purchasing/PurchaseIssueDialog.h"

namespace axle::purchasing {

class TForm_jhgl_dbd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_dbd_js(const PurchaseVoucherHeader& header, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
