#include "accounts/LedgerWindows.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "catalogue/Partners.h"
#include "accounts/Settlement.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const QString kAmountZero = u"0"_s;

}  // namespace

const LedgerWindowKind& expenseWindows()
{
    static const LedgerWindowKind kind{&expenseLedger(),   u"Form_zwgl_fykz"_s, u"GridEh_fyzc"_s,
                                       u"Form_zwgl_fykz_add"_s, u"支付日期:"_s,   u"费用开支清单"_s,
                                       {u"qx246"_s, u"qx247"_s, u"qx248"_s, u"qx249"_s, u"qx250"_s}};
    return kind;
}

const LedgerWindowKind& incomeWindows()
{
    static const LedgerWindowKind kind{&incomeLedger(),    u"Form_zwgl_qtsr"_s, u"GridEh_qtsr"_s,
                                       u"Form_zwgl_qtsr_add"_s, u"收入日期:"_s,   u"其它收入清单"_s,
                                       {u"qx252"_s, u"qx253"_s, u"qx254"_s, u"qx255"_s, u"qx256"_s}};
    return kind;
}

// ---- the entry dialog -----------------------------------------------------

LedgerEntryDialog::LedgerEntryDialog(const LedgerWindowKind& kind, DataGrid* list, QWidget* parent)
    : QDialog(parent), kind_(kind), list_(list)
{
    const LedgerKind& ledger = *kind.ledger;
    setObjectName(kind.dialogName);
    setWindowTitle(ledger.caption + u"[新增]"_s);

    fymc = makeLineEdit(this, u"fymc"_s);
    je = makeMoneyEdit(this, u"je"_s);
    je->setText(kAmountZero);
    zffs = makeEditableCombo(this, u"zffs"_s);
    jbr = makeEditableCombo(this, u"jbr"_s);
    rq = makeDatePicker(this, u"rq"_s);
    rq->setDate(Platform::instance().today());
    bz = makeLineEdit(this, u"bz"_s);
    RzBitBtn1 = makeButton(this, u"保存[&S]"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(this, u"关闭[Esc]"_s, u"RzBitBtn2"_s);
    connect(RzBitBtn1, &QPushButton::clicked, this, &LedgerEntryDialog::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &LedgerEntryDialog::RzBitBtn2Click);

    auto* fields = new QGridLayout;
    const std::pair<QString, QWidget*> rows[] = {
        {ledger.nameCaption + u":"_s, fymc}, {ledger.amountCaption + u":"_s, je}, {u"支付方式:"_s, zffs},
        {u"经 办 人:"_s, jbr},                {kind.dateCaption, rq},               {u"备    注:"_s, bz},
    };
    int row = 0;
    for (const auto& [caption, control] : rows) {
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(control, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RzBitBtn1);
    buttons->addWidget(RzBitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    FormKeyNavigate(this);
}

void LedgerEntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void LedgerEntryDialog::FormShow()
{
    // An entry opened for changing keeps its own date and handler; a new one
    // is handled by the signed-in user unless another name is chosen.
    const bool fresh = EntryRecordId == "0"_L1;
    if (fresh) rq->setDate(Platform::instance().today());
    runShowingErrors([this, fresh] {
        fillDictionaryCombo(zffs, catalogue::DictionaryKinds::PaymentKind);
        const QString shown = jbr->currentText();
        jbr->clear();
        jbr->addItems(settlerNames(Data().Conn(), userContext()));
        jbr->setEditText(fresh ? userContext().CurrentUserName : shown);
    });
    fymc->setFocus();
}

void LedgerEntryDialog::loadEntry(const Row& row)
{
    EntryRecordId = row.value(u"id"_s).toString();
    fymc->setText(row.value(u"fymc"_s).toString());
    je->setText(catalogue::amountText(row.value(u"je"_s)));
    zffs->setEditText(row.value(u"zffs"_s).toString());
    jbr->setEditText(row.value(u"jbr"_s).toString());
    const QDate date = QDate::fromString(row.value(u"rq"_s).toString().left(10), u"yyyy-MM-dd"_s);
    if (date.isValid()) rq->setDate(date);
    bz->setText(row.value(u"bz"_s).toString());
}

void LedgerEntryDialog::clearInputs()
{
    ClearFormInputs(this);
    je->setText(kAmountZero);
}

void LedgerEntryDialog::RzBitBtn1Click()
{
    const LedgerKind& ledger = *kind_.ledger;
    if (const auto refusal = ledgerEntryRefusal(ledger, fymc->text(), je->text())) {
        ShowMessageKind(*refusal, u"1"_s);
        (fymc->text().trimmed().isEmpty() ? fymc : je)->setFocus();
        return;
    }
    const LedgerEntry entry{fymc->text(), *ledgerAmount(je->text()), zffs->currentText(), jbr->currentText(),
                            rq->date(),   bz->text()};
    const qint64 id = EntryRecordId.toLongLong();
    const bool saved = runShowingErrors([&] {
        Database& db = Data().Conn();
        saveLedgerEntry(db, userContext(), ledger, id, entry);
        if (list_) RefreshQuery(*list_, db, kLedgerTable, ledgerKindCondition(ledger), kLedgerOrder);
    });
    if (!saved) return;
    clearInputs();
    if (id != 0) accept();
    ShowMessageKind(u"数据保存成功!"_s, u"1"_s);
    if (id == 0) fymc->setFocus();
}

void LedgerEntryDialog::RzBitBtn2Click() { reject(); }

// ---- the list window ------------------------------------------------------

LedgerListWindow::LedgerListWindow(const LedgerWindowKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    const LedgerKind& ledger = *kind.ledger;
    setObjectName(kind.listName);
    setWindowTitle(ledger.caption);
    resize(860, 540);

    auto* tools = new QHBoxLayout;
    BtnNew = addToolButton(tools, u"BtnNew"_s, u"新增"_s);
    BtnEdit = addToolButton(tools, u"BtnEdit"_s, u"修改"_s);
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnNew, &QToolButton::clicked, this, &LedgerListWindow::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &LedgerListWindow::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &LedgerListWindow::BtnDeleteClick);
    connect(BtnPrint, &QToolButton::clicked, this, &LedgerListWindow::BtnPrintClick);
    connect(BtnXls, &QToolButton::clicked, this, &LedgerListWindow::BtnXlsClick);
    connect(BtnExit, &QToolButton::clicked, this, &LedgerListWindow::BtnExitClick);

    fymc = makeLineEdit(this, u"fymc"_s);
    rq1_bs = makeCheckBox(this, {}, u"rq1_bs"_s);
    rq1 = makeDatePicker(this, u"rq1"_s);
    rq2_bs = makeCheckBox(this, {}, u"rq2_bs"_s);
    rq2 = makeDatePicker(this, u"rq2"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &LedgerListWindow::Btn_cxClick);
    // F1 queries at once (a button's own shortcut clicks it only after a delay).
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, Btn_cx, &QPushButton::click);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(ledger.nameCaption + u":"_s, this));
    filter->addWidget(fymc);
    filter->addWidget(new QLabel(u"日期:"_s, this));
    filter->addWidget(rq1_bs);
    filter->addWidget(rq1);
    filter->addWidget(new QLabel(u"至:"_s, this));
    filter->addWidget(rq2_bs);
    filter->addWidget(rq2);
    filter->addWidget(Btn_cx);
    filter->addStretch();

    grid_ = new DataGrid(this);
    grid_->setObjectName(kind.gridName);
    grid_->setColumns({{u"rq"_s, u"日期"_s, true, 90},
                       {u"fymc"_s, ledger.nameCaption, true, 160},
                       {u"je"_s, ledger.amountCaption, true, 100, u"0.00"_s, true},
                       {u"zffs"_s, u"支付方式"_s, true, 100},
                       {u"jbr"_s, u"经办人"_s, true, 90},
                       {u"bz"_s, u"备注"_s, true, 220}});
    grid_->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(filter);
    layout->addWidget(grid_, 1);
}

void LedgerListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void LedgerListWindow::FormShow()
{
    QToolButton* const buttons[] = {BtnNew, BtnEdit, BtnDelete, BtnPrint, BtnXls};
    for (int i = 0; i < 5; ++i) ApplyToolButtonRight(buttons[i], kind_.rights.value(i));
    const QDate today = Platform::instance().today();
    rq1->setDate(today.addMonths(-1));
    rq2->setDate(today);
    rq1_bs->setChecked(false);
    rq2_bs->setChecked(false);
    fymc->setFocus();
}

LedgerSearch LedgerListWindow::search() const
{
    LedgerSearch search{fymc->text(), {}, {}};
    if (rq1_bs->isChecked()) search.from = rq1->date();
    if (rq2_bs->isChecked()) search.to = rq2->date();
    return search;
}

void LedgerListWindow::Btn_cxClick()
{
    const BoundCondition query = ledgerQuery(*kind_.ledger, search(), userContext());
    runShowingErrors([&] { grid_->setQuery(Data().Conn(), query.text, query.binds); });
}

bool LedgerListWindow::listHasRows() const
{
    return grid_->isOpen() && grid_->recordCount() > 0 && grid_->currentRow() >= 0;
}

void LedgerListWindow::BtnNewClick()
{
    if (!BtnNew->isEnabled()) return;
    const std::unique_ptr<LedgerEntryDialog> dialog = makeEntryDialog();
    Platform::instance().execModal(dialog.get());
}

void LedgerListWindow::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || !listHasRows()) return;
    const std::unique_ptr<LedgerEntryDialog> dialog = makeEntryDialog();
    dialog->loadEntry(currentGridRow(*grid_, {u"id"_s, u"fymc"_s, u"je"_s, u"zffs"_s, u"jbr"_s, u"rq"_s, u"bz"_s}));
    Platform::instance().execModal(dialog.get());
}

void LedgerListWindow::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !listHasRows() || !confirmDelete()) return;
    const qint64 id = grid_->value(u"id"_s).toLongLong();
    runShowingErrors([&] {
        deleteLedgerEntry(Data().Conn(), userContext(), *kind_.ledger, id);
        grid_->refresh();
    });
}

void LedgerListWindow::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printGridList(u"fyzk.grf"_s, *grid_, {{u"title"_s, kind_.printTitle}});
}

void LedgerListWindow::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*grid_, this);
}

void LedgerListWindow::BtnExitClick() { reject(); }

}  // namespace axle::accounts
