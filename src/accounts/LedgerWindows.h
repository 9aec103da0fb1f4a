#pragma once

// The list window and the entry dialog that both ledgers share. The expense
// and the income windows are these with the texts, rights and kind of their
// ledger (LedgerWindowKind); the thin classes in TForm_zwgl_fykz.h give them
// their names.

#include "accounts/Ledger.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace axle::accounts {

struct LedgerWindowKind {
    const LedgerKind* ledger;
    QString listName;    // object name of the list window
    QString gridName;    // "GridEh_fyzc" / "GridEh_qtsr"
    QString dialogName;  // object name of the entry dialog
    QString dateCaption; // the entry date: "支付日期:" / "收入日期:"
    QString printTitle;  // "费用开支清单" / "其它收入清单"
    QStringList rights;  // new, edit, delete, print, export
};

const LedgerWindowKind& expenseWindows();
const LedgerWindowKind& incomeWindows();

// The entry dialog "费用开支[新增]" / "其它收入[新增]": inserts entries one
// after the other, or changes the one entry it was opened for and closes.
class LedgerEntryDialog : public QDialog {
    Q_OBJECT

public:
    // "0": every save inserts a new entry; else the id of the entry to change.
    QString EntryRecordId = QStringLiteral("0");

    QLineEdit* fymc;
    QLineEdit* je;
    QComboBox* zffs;
    QComboBox* jbr;
    QDateEdit* rq;
    QLineEdit* bz;
    QPushButton* RzBitBtn1;  // "保存[&S]"
    QPushButton* RzBitBtn2;  // "关闭[Esc]"

    // Opens the dialog on an entry of the list for changing it.
    void loadEntry(const Row& row);

    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

protected:
    // list: the grid of the window that opened the dialog, refreshed after
    // every save (none: nothing is refreshed).
    LedgerEntryDialog(const LedgerWindowKind& kind, DataGrid* list, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void clearInputs();

    const LedgerWindowKind& kind_;
    DataGrid* list_;
};

// The list window "费用开支" / "其它收入": query, new, edit, delete, print and
// export of the ledger's entries.
class LedgerListWindow : public QDialog {
    Q_OBJECT

public:
    QToolButton* BtnNew;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* BtnPrint;
    QToolButton* BtnXls;
    QToolButton* BtnExit;
    QLineEdit* fymc;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QPushButton* Btn_cx;  // "查询[F1]"

    DataGrid* grid() const { return grid_; }
    // The filter as the controls stand.
    LedgerSearch search() const;

    void FormShow();
    void Btn_cxClick();
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnPrintClick();
    void BtnXlsClick();
    void BtnExitClick();

protected:
    LedgerListWindow(const LedgerWindowKind& kind, QWidget* parent);
    // The ledger's own entry dialog, refreshing this list.
    virtual std::unique_ptr<LedgerEntryDialog> makeEntryDialog() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool listHasRows() const;

    const LedgerWindowKind& kind_;
    DataGrid* grid_;
};

}  // namespace axle::accounts
