#pragma once

// The voucher window of both families: the header with the partner and its
// drop-down list, payment and invoice kinds, clerk, salesman and note; the
// row of command buttons with their keys; the part code, name and model
// fields; the line grid; and the life of the open voucher (a number reserved
// under its open-lock at creation, take-over, park, void, issue, close). What
// a family fixes comes in as data (VoucherWindowShape); what it does its own
// way comes in through the protected hooks. The purchase family places the
// part fields in its entry row, the sales family in its stock search; each
// family's constructor ends with finishBuilding, and its destructor closes
// the voucher (closeUnlessClosed) while its hooks are still there.
//
//     PurchaseVoucherWindow(kind) : VoucherWindow(shapeOf(kind), parent) { ...; finishBuilding({GridEh_cxkc}); }

#include "catalogue/Partners.h"
#include "common/ListWindowKit.h"
#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/DataGrid.h"
#include "vouchers/VoucherDocument.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyCombination>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QVBoxLayout;

namespace axle {
class GridPageAhead;
class ReservedNumber;
}

namespace axle::vouchers {

// The values a pick from the partner list (or the new-partner dialog, or a
// take-over) leaves behind the name; typing the name keeps them.
struct PickedPartner {
    QString pinyin, wubi, code, contact, phone;
};

// A button of the command row and the key that presses it.
struct VoucherCommand {
    QString name;     // the button's object name: "Btn_4"
    QString caption;  // "修改配件"
    QString hint;     // the tooltip: "快捷键:Ctrl+E"
    std::optional<QKeyCombination> key{};  // none: no key of the window presses it
};

// What a family fixes of the window, filled from the voucher kind.
struct VoucherWindowShape {
    VoucherFamily family;
    QString prefix;   // of the numbers the window takes
    QString caption;  // the window title
    catalogue::PartnerKind partnerKind;
    QString partnerField;       // the partner name edit: "gysmc"
    QString partnerNoun;        // "供应商名称": the caption of the name, its list column and its refusal
    QString partnerList;        // the drop-down list: "GridEh_gys"
    QString partnerCodeCaption; // its code column: "供应商编码"
    QSize partnerListSize;
    bool takesNewPartner = true;  // a partner saved in the new-partner dialog fills the header
    bool newPartnerKeepsCode = false;  // a new partner leaves the code of the last pick
    QString lineGrid;           // "GridEh_rkd"
    QList<GridColumn> lineColumns;
    QString lineStatement;      // the line list's statement: "JHGL002"
    QString noteCaption = QStringLiteral("备注:");
    int noteRow = 2;            // the header row of the note; the rows between are the family's
    // The parameter naming the field the focus starts in ("B" code, "M" name,
    // else the partner), and whether the window has those fields at all.
    QString SystemParameters::*entryFocus = nullptr;
    bool partFieldsShown = true;
    // A default kind keeps its earlier name when no dictionary item is marked any more.
    bool defaultsOutliveUnmarking = false;
    // The buttons in their row; the window's own commands among them are
    // Btn_kd, Btn_4, Btn_5, Btn_7, Btn_8, Btn_9, Btn_10 and takeOverButton.
    std::vector<VoucherCommand> commands;
    QString takeOverButton;     // "Btn_6"
};

// What moved the window on to a fresh voucher.
enum class NextVoucherAfter { Issue, Park, Void, CancelTakeOver };

class VoucherWindow : public QDialog {
    Q_OBJECT
public:
    ~VoucherWindow() override;

    const VoucherWindowShape& shape() const { return shape_; }
    // The open voucher of the number in ywdh with the header as the window
    // holds it now; its lines are read when the number is new to it.
    VoucherDocument& document();

    // ---- header
    QLineEdit* ywdh;
    QDateEdit* ywrq;
    QLineEdit* partnerName;  // gysmc or khmc
    QToolButton* But_add;    // new partner (Ctrl+A)
    QComboBox* fkfs;         // pick-only; items carry the paid-on-the-spot flag
    QComboBox* fplx;         // pick-only; items carry the tax rate
    QComboBox* zdy;          // the clerk, disabled
    QComboBox* ywy;
    QLineEdit* bz;
    PickedPartner picked;

    // ---- commands (each null when the family's row has no such button)
    QPushButton* Btn_kd;   // "开单[F1]"
    QPushButton* Btn_4;    // "修改配件"
    QPushButton* Btn_5;    // "删除配件"
    QPushButton* Btn_7;    // "导出"
    QPushButton* Btn_8;    // the partner list
    QPushButton* Btn_9;    // "数据字典"
    QPushButton* Btn_10;   // "入库历史"
    QPushButton* command(const QString& name) const;

    // ---- part fields, placed by the family
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;

    // ---- grids: the lines and the partner drop-down
    DataGrid* lineGrid;
    DataGrid* partnerList;

    // ---- published operations
    void startFresh();     // a fresh number and an empty header
    void releaseNumber();  // lets go of the open-lock of the number in ywdh
    void refreshChoices(); // refills the dictionary drop-downs
    void reloadLines();    // runs the line list for the number in ywdh again

    // Does the window show a voucher taken over (or lines taken into the open
    // one)? The take-over button then cancels ("取消转入") instead of opening
    // the take-over dialog ("旧单转入").
    bool takenOver() const { return takenOver_; }
    void setTakenOver(bool taken);
    QString takeOverCaption() const;
    // The line list's state for the commands that need lines and for the close.
    LineListState lineListState() const;
    // The header as the window holds it (no total): the fields as shown, the
    // rate and payment flag as the document keeps them.
    VoucherHeader windowHeader() const;
    // Shows a stored header: partner with its values, payment and invoice
    // kinds (a kind the dictionary no longer has kept with its stored value),
    // salesman, note and the family's fields; its lines; the partner list
    // hidden and "取消转入". Reopened, it brings its number, date and its
    // stored rate and payment flag; carried, the rate and flag are those of
    // the items chosen.
    void showHeader(const VoucherHeader& header, HeaderShown how);
    // Shows what a take-over dialog left: the header taken (as the family
    // reads its row), or, when lines were imported into the open voucher,
    // its lines, the partner list hidden and "取消转入".
    void showTaken(const TakenVoucher& taken);

    // ---- commands of every family
    void FormShow();
    void issueClicked();         // Btn_kd
    void parkClicked();          // park: the header saved, a fresh voucher
    void voidClicked();          // the voucher and its lines go
    void takeOverClicked();      // the take-over dialog, or its cancel
    void deleteCurrentLine();    // Btn_5
    void partnerChange();
    void partnerPick();
    // The chosen payment kind's flag ("1" paid on the spot) and invoice
    // kind's rate in percent into the document's header.
    void fkfsChange();
    void fplxChange();

    // Releases the number (unless the issue did), takes a fresh one under a
    // fresh lock and empties what the step asks the family to empty.
    void startNextVoucher(NextVoucherAfter after);

    // The close of the window: parks, keeps or drops the voucher, and lets go
    // of its open-lock (once).
    void done(int result) override;

protected:
    VoucherWindow(VoucherWindowShape shape, QWidget* parent);

    // ---- what the family does its own way
    virtual const VoucherKindRules& documentRules() const = 0;
    // A question the kind asks before its issue dialog: false stops the issue.
    virtual bool issueMayStart() { return true; }
    virtual void openIssueDialog() = 0;
    virtual void openTakeOverDialog() = 0;
    // The header a take-over's stored row shows as.
    virtual VoucherHeader takenHeader(const Row& row, HeaderShown how) const = 0;
    virtual void editCurrentLine() = 0;
    virtual void showPartHistory() = 0;  // Btn_10
    // The search of the partner list for a typed text.
    virtual BoundCondition partnerSearch(const QString& text) const = 0;
    // The current row of the partner list is picked; false refuses it (the name is emptied).
    virtual bool acceptPartner() { return true; }
    // The family's own header fields: into the header, from a shown header.
    virtual void addFamilyHeader(VoucherHeader&) const {}
    virtual void loadFamilyHeader(const VoucherHeader&) {}
    // After a header was shown: its lines are in the grid.
    virtual void headerShown(HeaderShown) {}
    virtual void familyChoicesFresh() {}
    virtual void familyFormShow() {}
    // Empties the family's fields of a fresh voucher.
    virtual void clearFamilyFields() {}
    // What the family empties after a step moved on to the next voucher.
    virtual void afterNextVoucher(NextVoucherAfter) {}
    // The rights of the buttons and keys (an empty right leaves them enabled).
    virtual void applyRights() = 0;
    // Keys tried before the window's own; a family's drop-down that Esc hides.
    virtual bool familyKey(QObject*, QKeyEvent*) { return false; }
    // Keys of the family's controls, tried after the window's own.
    virtual bool familyControlKey(QObject*, QKeyEvent*) { return false; }
    virtual bool hideFamilyDropDown() { return false; }
    // The PageUp target.
    virtual QWidget* pageUpTarget() const { return pjbm; }

    // The close of the voucher when the window goes without being closed:
    // the family's destructor calls it, while its hooks are still there.
    void closeUnlessClosed();

    // Puts a widget or a layout of the family above the line grid.
    void insertAboveLines(QWidget* widget, int stretch = 0);
    void insertAboveLines(QLayout* layout);
    // The end of the family's constructor: Enter moves on between the fields
    // (not in the grids), and the window sees the keys of every control first.
    void finishBuilding(const QList<QWidget*>& familyGrids);
    QGridLayout* headerGrid() const { return header_; }
    // Puts the widgets one after the other in the focus chain (the family's
    // fields among the window's, in the order they are seen).
    static void setTabChain(std::initializer_list<QWidget*> chain);
    // Watches the keys of controls the family adds after construction.
    void watchKeysOf(QWidget* widget);
    // The kind's dialog, shown modally.
    void execDialog(QDialog& dialog);
    // The document's issue (the issue dialog's confirm), the number's
    // open-lock let go and the next number reserved with its last statement,
    // for startNextVoucher to take. Throws as the document's issue does.
    void issueDocument(const IssueChoice& choice);
    // Builds the kind's take-over dialog over the kind and the open voucher
    // (a failing read there shows its error), shows it modally, then shows
    // what it left in `taken`.
    template <class TakeOverDialog, class Kind>
    void showTakeOver(const Kind& kind)
    {
        std::unique_ptr<TakeOverDialog> dialog;
        if (!runShowingErrors([&] { dialog = std::make_unique<TakeOverDialog>(kind, document(), this); })) return;
        execDialog(*dialog);
        if (dialog->taken) showTaken(*dialog->taken);
    }

    // A return's line dialog on the open voucher: the add dialog on the
    // source row, the edit dialog on the stored line.
    using LineDialogMaker = std::function<std::unique_ptr<QDialog>(VoucherDocument&, const Row&)>;
    using LineEditDialogMaker = std::function<std::unique_ptr<QDialog>(VoucherDocument&, const DocumentLine&)>;
    // The current row of a return's source list (the fields read) onto the
    // return through the add dialog; refused when a line of the return is
    // taken from it already.
    void addReturnLine(DataGrid& sources, const QStringList& fields, const LineDialogMaker& addDialog);
    // The current line of a return, as stored, through the edit dialog.
    void editReturnLine(DataGrid& sources, const LineEditDialogMaker& editDialog);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    bool windowKey(QObject* watched, QKeyEvent* key);
    bool controlKey(QObject* watched, QKeyEvent* key);
    void focusChanged(QWidget* old, QWidget* now);
    void takeNumber();
    void fillKinds();
    void selectDefaultKinds();
    // The new-partner dialog; its partner into the header when the kind takes it.
    void newPartnerClicked();
    void closeVoucher();
    // A return's line dialog: the lines again when it saved, the focus back in the source list.
    void execReturnLineDialog(DataGrid& sources, QDialog& dialog);
    void showTakenLines();
    BoundCondition lineCondition() const;  // the line list's rows: those of the number in ywdh

    VoucherWindowShape shape_;
    QGridLayout* header_;
    QVBoxLayout* column_;
    std::vector<std::pair<QPushButton*, std::optional<QKeyCombination>>> commands_;
    QPushButton* takeOver_;
    bool takenOver_ = false;
    std::unique_ptr<VoucherDocument> document_;
    // The line list's first page read with the document's last step, for the
    // reloadLines right after it; dropped by the next use of the document.
    std::unique_ptr<GridPageAhead> linesAhead_;
    // The next number reserved with the issue, until startNextVoucher takes it.
    std::unique_ptr<ReservedNumber> nextNumber_;
    // A number just reserved and locked here: its document has no lines to read.
    QString freshNumber_;
    QString defaultInvoice_, defaultPayment_;
    bool closed_ = false;
};

}  // namespace axle::vouchers
