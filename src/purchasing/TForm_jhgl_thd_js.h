#pragma once

// The purchase return issue dialog "入库退货开单", opened by the return
// window's issue command: the purchase issue dialog with an amount receivable
// from the supplier that may be typed, the amount received back now, and the
// return posting th_stock_js behind its direct button.
//
//     TForm_jhgl_thd_js dialog(header, PurchaseIssueDialog::issueStep(header), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) moveOn();

#include "purchasing/PurchaseIssueDialog.h"

namespace axle::purchasing {

class TForm_jhgl_thd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent = nullptr);

    // The return's names of the amount edits.
    QLineEdit* const ysje;  // "应收金额:" (yfje)
    QLineEdit* const bcsk;  // "本次收款:" (bcfk)
};

}  // namespace axle::purchasing
