#pragma once

// The sales voucher window, one implementation for the kinds of the sales
// family: header with customer, payment and invoice kind, transport,
// packing and repayment date, the command buttons, the part search edits
// over the stock grid, the line grid and the customer drop-down list. The
// kind description fills in number prefix, caption, rights, the codes the
// dialogs it opens hand results back under, and its switches. The classes
// the system names (TForm_xsgl_xsd, ...) are thin classes over it.
//
// Its life: creation reserves a number (placeholder header "0") under the
// voucher open-lock; park, void and close move the header as the rules of
// SalesVoucherRules.h say. The stock search and line dialogs (SalesLineEntry),
// the issue dialog, the take-over dialog, urgent parts and borrowing between
// shops come in through the protected hooks below; until a kind's dialog
// exists its hook does nothing.

#include "common/ListWindowKit.h"
#include "common/Money.h"
#include "sales/SalesIssueDialog.h"
#include "sales/SalesTakeOver.h"
#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"
#include "vouchers/VoucherDocument.h"

#include "catalogue/DictionaryCallers.h"
#include "catalogue/PartnerTargets.h"
#include "stock/StockPopups.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

class QAction;

namespace axle::sales {

class SalesLineEntry;

class SalesVoucherWindow : public QDialog {
    Q_OBJECT
public:
    ~SalesVoucherWindow() override;

    const SalesVoucherKind& kind() const { return kind_; }
    // The stock grid's searches and the line entry.
    SalesLineEntry& lineEntry() const { return *lineEntry_; }
    // The open voucher of the number in ywdh with the header as the window
    // holds it now; its lines are read when the number is new to it.
    vouchers::VoucherDocument& document();

    // ---- header
    QLineEdit* ywdh;
    QDateEdit* ywrq;
    QLineEdit* khmc;
    QToolButton* But_add;  // new customer
    QComboBox* fkfs;       // pick-only; items carry the paid-on-the-spot flag
    QComboBox* fplx;       // pick-only; items carry the VAT rate
    QComboBox* zdy;        // the clerk, disabled
    QComboBox* ywy;
    QComboBox* ysfs;
    QComboBox* bzfs;
    QCheckBox* hkrq_bs;    // the repayment date's tick box
    QDateEdit* hkrq;
    QLineEdit* bz;
    QLabel* L_qkze;        // the picked customer's arrears
    QLabel* L_scdj;        // last price (line entry)
    QLabel* L_cbjs;        // cost (line entry)

    // Public fields other windows read and write.
    QString CustomerPinyin, CustomerWubi, CustomerCode, CustomerContact, CustomerPhone;
    QString PaymentKindFlag;    // "1" paid on the spot
    double VoucherVatRate = 0;  // the invoice kind's rate in percent
    QString DefaultInvoiceKind, DefaultPaymentKind;
    QString CostColumnShown = QStringLiteral("0");

    // ---- commands
    QPushButton* Btn_kd;   // "开单[F1]"
    QPushButton* Btn_1;    // "查询" (Ins)
    QPushButton* Btn_2;    // "旧单转入" / "取消转入" (Ctrl+Z)
    QPushButton* Btn_3;    // "急件" (Ctrl+J)
    QPushButton* Btn_4;    // "修改配件" (Ctrl+E)
    QPushButton* Btn_5;    // "删除配件" (Ctrl+D)
    QPushButton* Btn_6;    // "出库历史" (F5)
    QPushButton* Btn_10;   // "入库历史" (F6)
    QPushButton* Btn_7;    // "导出" (Ctrl+X)
    QPushButton* Btn_8;    // "客户档案" (Ctrl+1)
    QPushButton* Btn_9;    // "数据字典" (Ctrl+2)
    QPushButton* Btn_11;   // "打印", hidden on the kinds that print from the issue only
    QPushButton* LbB_qc;   // "速查" (Ctrl+Enter)
    // Keys without a button whose right can take them away.
    QAction* CtrlR1;  // borrow in
    QAction* CtrlC1;  // lend out
    QAction* CtrlK1;  // other shops' prices

    // ---- part search
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;

    // ---- grids: stock, lines, and the customer drop-down
    DataGrid* GridEh_kc;
    DataGrid* GridEh_xsd_mx;  // Query_xsd_mx: the voucher's lines
    DataGrid* GridEh_kh;

    // ---- published operations
    void xs_stock_new();      // a fresh number in this window
    void xs_temptable_del();  // releases the open-lock of the number in ywdh
    void xs_sjzd_fresh();     // refills the dictionary combos
    void reloadLines();       // runs the open line list again, else opens it on the number in ywdh

    QString takeOverCaption() const { return Btn_2->text(); }
    void setTakeOverCaption(const QString& caption) { Btn_2->setText(caption); }
    LineListState lineListState() const;
    // The header as the window holds it.
    SalesVoucherHeader currentHeader() const;
    // Shows a stored header, for a take-over: number, date, customer and its
    // hidden values, payment and invoice kinds (a kind the dictionary no
    // longer has kept with its stored value) with the stored flag and rate,
    // salesman, transport, packing, note and, where the kind has it, the
    // repayment date. Runs no customer search.
    void showHeader(const SalesVoucherHeader& header);
    // Shows a voucher a take-over reopened (the header row as stored): its
    // header (the repayment date where the kind loads it), its lines, the
    // customer list hidden and Btn_2 "取消转入".
    void showTakenOver(const Row& header);
    // Shows the voucher a quotation was carried into: the quotation's
    // customer, kinds (the rate and flag of the items of those names),
    // salesman, transport, packing and note over the window's own number,
    // date and repayment date; its lines; Btn_2 "取消转入".
    void showConverted(const Row& quotation);

    // Writes the issue the dialog returned (the window-free sales issue),
    // prints when asked, then releases the number and starts a fresh voucher
    // under a fresh lock. False, with the refusal or the error shown, when the
    // issue did not stand (the dialog stays open).
    bool issueChosen(const SalesIssueChoice& choice);
    // The voucher print (report or text) with the issue's amounts.
    void xs_print_ywdj(const SalesIssueChoice& choice);

    // ---- event handlers
    void FormShow();
    void Btn_kdClick();   // issue
    void Btn_2Click();    // take-over, or its cancel
    void Btn_6Click();    // part sales history
    void Btn_10Click();   // part purchase history
    void Btn_7Click();    // export of the lines
    void Btn_8Click();    // customer list
    void Btn_9Click();    // dictionary
    void But_addClick();  // new customer
    void CtrlN1Click();   // park
    void ShiftD1Click();  // void
    void Esc1Click();
    void khmcChange();
    void GridEh_khPick();
    void fkfsChange();
    void fplxChange();

    // The close of the window: parks, keeps or drops the voucher, and lets go
    // of its open-lock (once).
    void done(int result) override;

protected:
    SalesVoucherWindow(const SalesVoucherKind& kind, QWidget* parent);

    // Stock search and line entry: the part query dialog (Ins, Btn_1), a
    // stock row taken into the add dialog (Enter or double-click in the
    // stock grid), the edit and the delete of the current line (Ctrl+E,
    // Btn_4, double-click on a line; Ctrl+D, Btn_5), the quick search
    // (Ctrl+Enter, LbB_qc) and the stock refresh (Ctrl+F); by default the
    // line entry of SalesLineEntry.h.
    virtual void openPartQuery();
    virtual void addStockRow();
    virtual void editCurrentLine();
    virtual void deleteCurrentLine();
    virtual void quickSearch();
    virtual void refreshStock();
    // The kind's issue dialog, after the header passed its checks.
    virtual void openIssueDialog() {}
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
    void execDialog(QDialog& dialog);
    // The kind's take-over dialog; it loads a voucher and sets the caption
    // of Btn_2 to "取消转入".
    virtual void openTakeOverDialog() {}
    // Runs the kind's take-over dialog class over the kind and the open
    // voucher, then shows the voucher it left: reopened, or converted from a
    // quotation.
    template <class TakeOverDialog>
    void showTakeOver()
    {
        std::unique_ptr<TakeOverDialog> dialog;
        if (!runShowingErrors([&] { dialog = std::make_unique<TakeOverDialog>(kind_, document(), this); })) return;
        execDialog(*dialog);
        if (const auto& taken = dialog->taken)
            runShowingErrors([&] {
                if (taken->how == TakenSalesVoucher::How::Converted) showConverted(taken->row);
                else showTakenOver(taken->row);
            });
    }
    // The urgent-part dialog (Ctrl+J, Btn_3); by default the dialog of the
    // kind (UrgentPartDialogs.h), nothing for a kind without urgent parts.
    virtual void openUrgentPart();
    // Runs the window-free issue; a refusal (information) or an error is
    // shown and gives false. When it stood: the print when given, then the
    // number released, a fresh voucher under a fresh lock, the stock grid closed.
    bool issueStood(const std::function<void()>& issue, const std::function<void()>& print);
    void startNextVoucher();
    // The kind's own header fields: into the header the window holds, from a
    // shown header, and the refill of their dictionary combos.
    virtual void addKindHeader(SalesVoucherHeader&) const {}
    virtual void loadKindHeader(const SalesVoucherHeader&) {}
    virtual void kindChoicesFresh() {}
    // Borrowing from, lending to and prices of other shops (Ctrl+R, Ctrl+C,
    // Ctrl+K); by default the dialogs of ShopLendingDialogs.h.
    virtual void borrowIn();
    virtual void lendOut();
    virtual void shopPrices();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void watchKeys();
    bool windowKey(QObject* watched, QKeyEvent* key);
    bool controlKey(QObject* watched, QKeyEvent* key);
    void focusChanged(QWidget* old, QWidget* now);
    void applyRights();
    void takeNumber();
    void fillKinds();
    void selectDefaultKinds();
    void keepNewCustomer(const catalogue::NewPartner& partner);
    void showArrears(Money arrears);  // L_qkze
    // The history presets from the current stock row; false when the stock
    // grid is open without rows (nothing is shown then).
    bool presetFromStockRow(stock::HistoryPresets& presets) const;
    void closeVoucher();

    const SalesVoucherKind& kind_;
    SalesLineEntry* lineEntry_;
    std::unique_ptr<vouchers::VoucherDocument> document_;
    bool closed_ = false;
    catalogue::DictionaryCallerGuard dictionaryCaller_;
    catalogue::PartnerTargetGuard customerTarget_;
};

}  // namespace axle::sales
