#pragma once

// The purchase family's part of the voucher window (vouchers/VoucherWindow.h):
// the supplier, the New / Park / Void buttons, and the line entry row with
// its stock drop-down, save and clear, for the kinds that write their lines
// there (receipt, order inquiry, inbound transfer). The kind description
// fills in number prefix, captions, rights and the line editor's kind. The
// classes the system names (TForm_jhgl_rkd, ...) are thin classes over it.

#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseTakeOver.h"
#include "vouchers/VoucherDocument.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "vouchers/VoucherWindow.h"
#include "stock/PartLineControls.h"

#include "common/ListWindowKit.h"
#include "platform/Platform.h"

#include <memory>

namespace axle::purchasing {

class PurchaseVoucherWindow : public vouchers::VoucherWindow {
    Q_OBJECT
public:
    ~PurchaseVoucherWindow() override { closeUnlessClosed(); }

    const PurchaseVoucherKind& kind() const { return kind_; }

    // ---- commands of the purchase family
    QPushButton* Btn_1;   // "新建": park, then a fresh voucher
    QPushButton* Btn_2;   // "暂存": the header saved, the voucher stays open
    QPushButton* Btn_3;   // "作废"
    QPushButton* Btn_6;   // "旧单转入" / "取消转入"
    QPushButton* Btn_save = nullptr;
    QPushButton* Btn_clear = nullptr;

    // ---- line entry: the shared part-line controls over the window's own
    // pjbm, pjmc and cx, the note under the name pjbz; all null for a kind
    // without the entry row
    stock::PartLineControls entry;
    DataGrid* GridEh_cxkc = nullptr;  // the stock drop-down under the code and name

    // The header as the window holds it, with the total of its line list.
    vouchers::VoucherHeader currentHeader();
    // After an issue: the number released, a fresh one under a fresh lock,
    // the line entry emptied, the take-over caption back.
    void afterIssue() { startNextVoucher(vouchers::NextVoucherAfter::Issue); }

    // ---- event handlers
    void Btn_2Click();
    void Btn_saveClick();
    void Btn_clearClick();
    void pjbmChange();
    void pjmcChange();
    void jhdjChange();
    void pjmcEnterWhenEmpty();
    void GridEh_cxkcPick(bool storeFromRow);

protected:
    PurchaseVoucherWindow(const PurchaseVoucherKind& kind, QWidget* parent);

    // Creates the issue dialog on this window (it presets its amounts from the
    // header; a failing read there shows its error), shows it modally, frees it.
    template <class IssueDialog>
    void showIssueDialog()
    {
        std::unique_ptr<IssueDialog> dialog;
        if (!runShowingErrors([&] {
                const vouchers::VoucherHeader header = currentHeader();
                dialog = std::make_unique<IssueDialog>(header, IssueDialog::issueStep(header, issueByDocument()), this);
            }))
            return;
        if (Platform::instance().execModal(dialog.get()) == QDialog::Accepted) afterIssue();
    }

    // ---- the window's hooks
    const vouchers::VoucherKindRules& documentRules() const override;
    // The header row with the return's own fields.
    vouchers::VoucherHeader takenHeader(const Row& row, HeaderShown how) const override;
    bool issueMayStart() override;
    void editCurrentLine() override;  // the line editor; a return its own dialog
    void showPartHistory() override;
    BoundCondition partnerSearch(const QString& text) const override;
    void headerShown(HeaderShown how) override;  // a reopened voucher also empties the line entry
    void familyChoicesFresh() override;
    void clearFamilyFields() override;
    void afterNextVoucher(vouchers::NextVoucherAfter after) override;
    void applyRights() override;
    bool familyControlKey(QObject* watched, QKeyEvent* key) override;
    bool hideFamilyDropDown() override;

private:
    // The issue dialog's choice written by the document.
    std::function<void(const PurchaseIssueChoice&)> issueByDocument();
    void buildEntry();
    void entryFocusChanged(QWidget* old, QWidget* now);
    void fillStores();
    void searchParts(QLineEdit* edit, const QString& field);
    vouchers::LineValues lineEntry() const;

    const PurchaseVoucherKind& kind_;
    QString defaultStore_;
    // The document's lines were read with the issue's test, for the issue
    // dialog that opens next (currentHeader).
    bool linesRead_ = false;
};

}  // namespace axle::purchasing
