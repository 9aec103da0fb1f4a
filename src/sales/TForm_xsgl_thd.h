#pragma once

// The sales return "销售退货单": the sales voucher window for the kind "TH".
// Its lines come from the sold-lines list (GridEh_kc) of the customer's
// earlier sales, through the add and edit dialogs; the part search row, the
// urgent part, the purchase history and the quick search are not there; it
// carries the return reason thyy; its refund dialog posts the return back
// into stock.

#include "sales/SalesVoucherWindow.h"
#include "sales/TForm_xsgl_thd_js.h"

namespace axle::sales {

class TForm_xsgl_thd : public SalesVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_thd(QWidget* parent = nullptr);
    QComboBox* thyy;  // 退货原因

    // Writes the refund the dialog returned (the window-free return issue),
    // prints when asked, then releases the number and starts a fresh return
    // under a fresh lock with the sold-lines list closed. False, with the
    // refusal or the error shown, when the refund did not stand.
    bool refundChosen(const SalesReturnChoice& choice);
    // The return print with the refund dialog's freight, write-off and VAT tick.
    void xs_print_ywdj(const SalesReturnChoice& choice);
    // "- 刷新": runs the sold-lines query again, keeping the current row.
    void RefreshSoldLines();

protected:
    void openPartQuery() override;     // the sold-lines query dialog
    void addStockRow() override;       // a sold line onto the return
    void editCurrentLine() override;
    void openIssueDialog() override;   // "销售退货开单"
    void openTakeOverDialog() override;  // "旧单转入" of parked and submitted returns
    void addFamilyHeader(vouchers::VoucherHeader& header) const override;
    void loadFamilyHeader(const vouchers::VoucherHeader& header) override;
    void familyChoicesFresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::sales
