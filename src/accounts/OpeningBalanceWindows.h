#pragma once

// The opening receivables and payables windows are twins: one list window
// with its edit, settle and search dialogs, parameterised by the side. The
// classes the system names (TForm_jcda_qcyskdj, TForm_jcda_qcyfkdj and their
// _edit, _jk and _search dialogs) are thin classes over these.

#include "common/LookupList.h"
#include "accounts/OpeningBalances.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace axle::accounts {

// What tells the two sides apart on screen.
struct OpeningBalanceTexts {
    BalanceSide side;
    QString caption, editCaption, settleCaption;
    QString codeLabel, nameLabel, amountLabel, paidLabel, settleDateLabel, settlerLabel;
    QString codeTitle, nameTitle, amountTitle, paidTitle, settleDateTitle, settlerTitle;
    QString settleButton, settleDialogButton, settleQuestion;
    QString rightSearch, rightSave, rightEdit, rightDelete, rightExport, rightPrint, rightSettle;
    QString lookupKey, searchLookupKey;
    QString templateName;
};
const OpeningBalanceTexts& openingBalanceTexts(BalanceSide side);

class OpeningBalanceEditDialog;
class OpeningBalanceSettleDialog;
class OpeningBalanceSearchDialog;

// The entry fields the window and its edit dialog share.
struct OpeningEntryFields {
    QLineEdit* code;     // khbm / gysbm
    QLineEdit* name;     // khmc / gysmc
    QLineEdit* amount;   // yszk / yfzk
    QDateEdit* fsrq;
    QComboBox* ywy;
    QLineEdit* bz;

    OpeningEntry entry() const;
    void show(const Row& row, const BalanceColumns& columns);
};

class OpeningBalanceWindow : public QDialog {
    Q_OBJECT
public:
    OpeningEntryFields fields;
    // The read-only "客户资料" group.
    QGroupBox* PartnerGroup;
    QLineEdit* dh;
    QLineEdit* cz;
    QLineEdit* xm;
    QLineEdit* dz;
    QLineEdit* yb;
    QLineEdit* partner_bz;
    QPushButton* BtnSave;
    QPushButton* BtnClose;
    QToolButton* BtnSearch;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    QToolButton* BtnSettle;
    DataGrid* DBGrid;

    BalanceSide side() const { return texts_.side; }
    const OpeningBalanceTexts& texts() const { return texts_; }

    void FormShow();
    void PartnerNameChange();
    void BtnSaveClick();
    void BtnSearchClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void BtnSettleClick();
    void DBGridDblClick();

    // The reload after a save or an edit: a list showing rows runs its own
    // statement again, else every entry of the tenant, oldest first.
    void RefreshAfterSave();
    // The reload after a settlement: likewise, else the open entries, newest first.
    void RefreshAfterSettle();
    // The search dialog's result.
    void showQuery(const BoundCondition& query);

protected:
    OpeningBalanceWindow(BalanceSide side, QWidget* parent);
    // Registers the name field with the lookup list; called by the named
    // class once it is constructed (the list checks the window's class).
    void attachLookup();
    virtual std::unique_ptr<OpeningBalanceEditDialog> makeEditDialog() = 0;
    virtual std::unique_ptr<OpeningBalanceSettleDialog> makeSettleDialog() = 0;
    virtual std::unique_ptr<OpeningBalanceSearchDialog> makeSearchDialog() = 0;

    void showEvent(QShowEvent* event) override;

private:
    bool hasRow() const;

    const OpeningBalanceTexts& texts_;
    LookupTargets::Guard lookup_;
};

class OpeningBalanceEditDialog : public QDialog {
    Q_OBJECT
public:
    qint64 EntryId = 0;
    OpeningEntryFields fields;
    QPushButton* BtnModify;  // "修改[&M]"

    // Fills the fields from the entry's row.
    void editRow(const Row& row);
    void BtnModifyClick();

protected:
    OpeningBalanceEditDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent);

private:
    const OpeningBalanceTexts& texts_;
    QPointer<OpeningBalanceWindow> window_;
};

class OpeningBalanceSettleDialog : public QDialog {
    Q_OBJECT
public:
    qint64 EntryId = 0;
    QLineEdit* Amount;      // read-only
    QLineEdit* Discount;    // yhje
    QLineEdit* Paid;        // read-only: amount minus discount
    QDateEdit* SettleDate;
    QComboBox* Settler;
    QPushButton* BtnSettle;  // "结款[&S]" / "付款[&S]"

    // Presets the dialog for the entry: its amount, no discount, today, the
    // signed-in user among the tenant's users. Throws DbError.
    void settleRow(const Row& row);
    void DiscountChange();
    void BtnSettleClick();

protected:
    OpeningBalanceSettleDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent);

private:
    const OpeningBalanceTexts& texts_;
    QPointer<OpeningBalanceWindow> window_;
};

class OpeningBalanceSearchDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* PartnerCode;
    QLineEdit* PartnerName;
    QLineEdit* ywy;
    QLineEdit* bz;
    QCheckBox* rq1_bs;  // "发生日期:" tick
    QDateEdit* rq1;
    QCheckBox* rq2_bs;  // "日期至:" tick
    QDateEdit* rq2;
    QPushButton* Btn_cx;  // "查询[F1]"

    OpeningEntrySearch search() const;
    void Btn_cxClick();

protected:
    OpeningBalanceSearchDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent);
    void attachLookup();

private:
    const OpeningBalanceTexts& texts_;
    QPointer<OpeningBalanceWindow> window_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::accounts
