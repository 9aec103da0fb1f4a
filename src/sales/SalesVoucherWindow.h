#pragma once

// The sales family's part of the voucher window (vouchers/VoucherWindow.h):
// the customer with its checks and arrears, transport, packing and repayment
// date, the part search edits over the stock grid, and the keys of the
// sales kinds (park, void, quick search, borrowing between shops). The kind
// description fills in number prefix, caption, rights and its switches. The
// classes the system names (TForm_xsgl_xsd, ...) are thin classes over it.
//
// The stock search and line dialogs (SalesLineEntry), the issue dialog, the
// take-over dialog, urgent parts and borrowing between shops come in
// through the protected hooks below.

#include "common/ListWindowKit.h"
#include "common/Money.h"
#include "sales/SalesIssueDialog.h"
#include "sales/SalesTakeOver.h"
#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"
#include "stock/StockPopups.h"
#include "vouchers/VoucherWindow.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>
#include <memory>

class QAction;

namespace axle::sales {

class SalesLineEntry;

class SalesVoucherWindow : public vouchers::VoucherWindow {
    Q_OBJECT
public:
    ~SalesVoucherWindow() override { closeUnlessClosed(); }

    const SalesVoucherKind& kind() const { return kind_; }
    // The stock grid's searches and the line entry.
    SalesLineEntry& lineEntry() const { return *lineEntry_; }

    // ---- header of the sales family
    QComboBox* ysfs;
    QComboBox* bzfs;
    QCheckBox* hkrq_bs;  // the repayment date's tick box
    QDateEdit* hkrq;
    QLabel* L_qkze;      // the picked customer's arrears
    QLabel* L_scdj;      // last price (line entry)
    QLabel* L_cbjs;      // cost (line entry)
    QString CostColumnShown = QStringLiteral("0");

    // ---- commands of the sales family
    QPushButton* Btn_1;   // "查询" (Ins)
    QPushButton* Btn_2;   // "旧单转入" / "取消转入" (Ctrl+Z)
    QPushButton* Btn_3;   // "急件" (Ctrl+J)
    QPushButton* Btn_6;   // "出库历史" (F5)
    QPushButton* Btn_11;  // "打印", hidden on the kinds that print from the issue only
    QPushButton* LbB_qc;  // "速查" (Ctrl+Enter)
    // Keys without a button whose right can take them away.
    QAction* CtrlR1;  // borrow in
    QAction* CtrlC1;  // lend out
    QAction* CtrlK1;  // other shops' prices

    DataGrid* GridEh_kc;  // the stock grid

    // The header as the window holds it.
    vouchers::VoucherHeader currentHeader() const;

    // Writes the issue the dialog returned (the window-free sales issue),
    // prints when asked, then releases the number and starts a fresh voucher
    // under a fresh lock. False, with the refusal or the error shown, when the
    // issue did not stand (the dialog stays open).
    bool issueChosen(const SalesIssueChoice& choice);
    // The voucher print (report or text) with the issue's amounts.
    void xs_print_ywdj(const SalesIssueChoice& choice);

protected:
    SalesVoucherWindow(const SalesVoucherKind& kind, QWidget* parent);

    // Stock search and line entry: the part query dialog (Ins, Btn_1), a
    // stock row taken into the add dialog (Enter or double-click in the
    // stock grid), the edit of the current line (Ctrl+E, Btn_4, double-click
    // on a line), the quick search (Ctrl+Enter, LbB_qc) and the stock
    // refresh (Ctrl+F); by default the line entry of SalesLineEntry.h.
    virtual void openPartQuery();
    virtual void addStockRow();
    void editCurrentLine() override;
    virtual void quickSearch();
    virtual void refreshStock();
    // The kind's issue and take-over dialogs; none until the kind has them.
    void openIssueDialog() override {}
    void openTakeOverDialog() override {}
    // Opens the kind's issue dialog class over the voucher's total, the
    // payment flag and the rate; its confirm writes the issue.
    template <class IssueDialog>
    void showIssueDialog()
    {
        if (const auto start = issueStart()) {
            IssueDialog dialog(*start, [this](const SalesIssueChoice& choice) { return issueChosen(choice); }, this);
            execDialog(dialog);
        }
    }
    // None, with the error shown, when the total cannot be read.
    std::optional<SalesIssueStart> issueStart();
    // The urgent-part dialog (Ctrl+J, Btn_3); by default the dialog of the
    // kind (UrgentPartDialogs.h), nothing for a kind without urgent parts.
    virtual void openUrgentPart();
    // Runs the window-free issue; a refusal (information) or an error is
    // shown and gives false. When it stood: the print when given, then the
    // number released, a fresh voucher under a fresh lock, the stock grid closed.
    bool issueStood(const std::function<void()>& issue, const std::function<void()>& print);
    // Borrowing from, lending to and prices of other shops (Ctrl+R, Ctrl+C,
    // Ctrl+K); by default the dialogs of ShopLendingDialogs.h.
    virtual void borrowIn();
    virtual void lendOut();
    virtual void shopPrices();

    // ---- the window's hooks
    const vouchers::VoucherKindRules& documentRules() const override;
    // A voucher reopened brings its header (the repayment date where the kind
    // loads it); a quotation carried its customer (its arrears shown), kinds,
    // salesman, transport, packing and note over the window's own number,
    // date and repayment date.
    vouchers::VoucherHeader takenHeader(const Row& row, vouchers::HeaderShown how) const override;
    void showPartHistory() override;  // Btn_10
    BoundCondition partnerSearch(const QString& text) const override;
    bool acceptPartner() override;
    void addFamilyHeader(vouchers::VoucherHeader& header) const override;
    void loadFamilyHeader(const vouchers::VoucherHeader& header) override;
    void headerShown(vouchers::HeaderShown how) override;
    void familyChoicesFresh() override;
    void familyFormShow() override;
    void clearFamilyFields() override;
    void afterNextVoucher(vouchers::NextVoucherAfter after) override;
    void applyRights() override;
    bool familyKey(QObject* watched, QKeyEvent* key) override;
    QWidget* pageUpTarget() const override;

private:
    void buildFamilyParts();
    void showArrears(Money arrears);  // L_qkze
    // The history presets from the current stock row; false when the stock
    // grid is open without rows (nothing is shown then).
    bool presetFromStockRow(stock::HistoryPresets& presets) const;

    const SalesVoucherKind& kind_;
    SalesLineEntry* lineEntry_;
};

}  // namespace axle::sales
