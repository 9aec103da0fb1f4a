#pragma once

// The purchase voucher window, one implementation for the kinds that write
// their lines in an entry row (receipt, order inquiry, inbound transfer):
// header with supplier, payment and invoice kind, the command buttons, the
// line entry fields with the supplier and stock drop-down lists, and the line
// grid. The kind description fills in number prefix, captions, rights and the
// codes the dialogs it opens hand results back under. The classes the system
// names (TForm_jhgl_rkd, ...) are thin classes over it.
//
// Its life: creation reserves a number (placeholder header "0") under the
// voucher open-lock; lines, park, New, void and close move the header as the
// rules of PurchaseVoucherRules.h say.

#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseVoucherHeader.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "vouchers/VoucherDocument.h"

#include "catalogue/DictionaryCallers.h"
#include "common/ListWindowKit.h"
#include "catalogue/PartnerTargets.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace axle::purchasing {

class PurchaseTakeOverDialog;

// The supplier values a pick from the supplier list (or the new-supplier
// dialog, or a take-over) leaves behind the name; typing the name keeps them.
struct PickedSupplier {
    QString gysmc_jm, gysmc_wbjm, gysdm, lxr, lxdh;
};

class PurchaseVoucherWindow : public QDialog {
    Q_OBJECT
public:
    ~PurchaseVoucherWindow() override;

    const PurchaseVoucherKind& kind() const { return kind_; }
    // The open voucher of the number in ywdh with the header as the window
    // holds it now; its lines are read when the number is new to it.
    vouchers::VoucherDocument& document();

    // ---- header
    QLineEdit* ywdh;
    QDateEdit* ywrq;
    QLineEdit* gysmc;
    QToolButton* But_add;
    QComboBox* fkfs;
    QComboBox* fplx;
    QComboBox* zdy;
    QComboBox* ywy;
    QLineEdit* bz;
    PickedSupplier picked;
    double VoucherTaxRate = 0;  // the chosen invoice kind's bs
    QString PaymentFlag;        // the chosen payment kind's bs: "1" paid on the spot

    // ---- commands
    QPushButton* Btn_kd;  // "开单[F1]"
    QPushButton* Btn_1;   // "新建"
    QPushButton* Btn_2;   // "暂存"
    QPushButton* Btn_3;   // "作废"
    QPushButton* Btn_4;   // "修改配件"
    QPushButton* Btn_5;   // "删除配件"
    QPushButton* Btn_6;   // "旧单转入" / "取消转入"
    QPushButton* Btn_7;   // "导出"
    QPushButton* Btn_8;   // "供应商档案"
    QPushButton* Btn_9;   // "数据字典"
    QPushButton* Btn_10;  // "入库历史" (kinds with part history)
    QPushButton* Btn_save;
    QPushButton* Btn_clear;

    // ---- line entry
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* pjmc_jm;
    QLineEdit* pjmc_wbjm;
    QComboBox* cx;
    QLineEdit* tycx;
    QComboBox* cd;
    QComboBox* dw;
    QComboBox* pjfl;
    QLineEdit* gg;
    QLineEdit* ycbm;
    QLineEdit* hhm;
    QComboBox* ck;
    QComboBox* hw;
    QLineEdit* kcsx;
    QLineEdit* kcxx;
    QLineEdit* sl;
    QLineEdit* jhdj;
    QLineEdit* xsdj;
    QLineEdit* ycdj;
    QLineEdit* pfdj;
    QLineEdit* dbdj;
    QLineEdit* wbdj;
    QLineEdit* pjbz;

    // ---- grids: the lines, and the two drop-down lists
    DataGrid* GridEh_rkd;
    DataGrid* GridEh_gys;
    DataGrid* GridEh_cxkc;

    // ---- published operations
    void rk_stock_new();       // a fresh number in this window
    void rk_temptable_del();   // releases the open-lock of the current number
    void rk_sjzd_fresh();      // refills the dictionary drop-downs
    void reloadLines();        // runs the line list for the current number again
    // The kind's own header fields of a taken-over voucher, if any.
    virtual void loadKindHeader(const PurchaseVoucherHeader&) {}

    QString takeOverCaption() const { return Btn_6->text(); }
    void setTakeOverCaption(const QString& caption) { Btn_6->setText(caption); }
    // The line list's state for the commands that need lines and for the close.
    vouchers::LineListState lineListState() const;
    // The header as the window holds it, with the total of its line list.
    PurchaseVoucherHeader currentHeader() const;
    // Shows a taken-over header: supplier, payment and invoice kinds (a kind
    // the dictionary no longer has kept with its stored value), salesman,
    // note and the kind's own fields; then its lines, the supplier list
    // hidden and the take-over caption "取消转入". A reopened voucher brings
    // its number, date, stored rate and payment flag and empties the line entry.
    void showHeader(const PurchaseVoucherHeader& header, HeaderShown how);

    // After an issue: release the open-lock, take a fresh number under a fresh
    // lock, clear the line entry fields, set the take-over caption back.
    virtual void afterIssue();

    // ---- event handlers
    void FormShow();
    void Btn_kdClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    virtual void Btn_4Click();  // edit line: the line editor; a return its own dialog
    void Btn_5Click();
    void Btn_6Click();
    void Btn_7Click();
    void Btn_8Click();
    void Btn_9Click();
    void Btn_10Click();
    void But_addClick();
    void Btn_saveClick();
    void Btn_clearClick();
    void gysmcChange();
    void pjbmChange();
    void pjmcChange();
    void jhdjChange();
    void fkfsChange();
    void fplxChange();
    void pjmcEnterWhenEmpty();
    void GridEh_gysPick();
    void GridEh_cxkcPick(bool storeFromRow);

    // The close of the window: parks, keeps or drops the voucher, and lets go
    // of its open-lock (once).
    void done(int result) override;

protected:
    PurchaseVoucherWindow(const PurchaseVoucherKind& kind, QWidget* parent);

    // The kind's issue dialog on this window (shown modally, freed).
    virtual void openIssueDialog() = 0;
    // The kind's take-over dialog (shown modally through showTakeOver, freed).
    virtual void openTakeOverDialog() = 0;
    // Shows the take-over dialog modally, then the voucher it handed back, if any.
    void showTakeOver(PurchaseTakeOverDialog& dialog);
    // The kind's own header fields, keys and drop-downs, if any: added to
    // the header, tried before the window's keys, refilled with the others.
    virtual void addKindHeader(PurchaseVoucherHeader&) const {}
    virtual bool kindKey(QObject*, QKeyEvent*) { return false; }
    virtual void kindChoicesFresh() {}
    // Puts a widget of the kind above the line grid.
    void insertAboveLines(QWidget* widget);
    // Watches the keys of controls the kind adds after construction.
    void watchKeysOf(QWidget* widget);

    // Creates the issue dialog on this window (it presets its amounts from the
    // header; a failing read there shows its error), shows it modally, frees it.
    template <class IssueDialog>
    void showIssueDialog()
    {
        std::unique_ptr<IssueDialog> dialog;
        if (!runShowingErrors([&] {
                const PurchaseVoucherHeader header = currentHeader();
                dialog = std::make_unique<IssueDialog>(header, IssueDialog::issueStep(header, issueByDocument()), this);
            }))
            return;
        if (Platform::instance().execModal(dialog.get()) == QDialog::Accepted) afterIssue();
    }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The issue dialog's choice written by the document.
    std::function<void(const PurchaseIssueChoice&)> issueByDocument();
    void buildLayout();
    void watchKeys();
    bool windowKey(QKeyEvent* key);
    bool controlKey(QObject* watched, QKeyEvent* key);
    void focusChanged(QWidget* old, QWidget* now);
    void applyRights();
    void takeNumber();
    void fillChoices(QComboBox* combo, const QString& lx, QString& rememberedDefault);
    void selectDefault(QComboBox* combo, const QString& rememberedDefault, bool firstWhenNone);
    void showDropDown(DataGrid* list, QWidget* under, const BoundCondition& query);
    void searchParts(QLineEdit* edit, const QString& field);
    PurchaseLineEntry lineEntry() const;
    void focusAfterSave();
    void closeVoucher();

    const PurchaseVoucherKind& kind_;
    std::unique_ptr<vouchers::VoucherDocument> document_;
    QString defaultInvoice_, defaultPayment_, defaultStore_;
    bool closed_ = false;
    catalogue::DictionaryCallerGuard dictionaryCaller_;
    catalogue::PartnerTargetGuard supplierTarget_;
    AttachedWindowGuard lineEditTarget_;
    AttachedWindowGuard nameTarget_;
};

}  // namespace axle::purchasing
