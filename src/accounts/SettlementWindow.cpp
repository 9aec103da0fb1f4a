/*
 * Takes a settlement from the list of owing vouchers to a confirmed entry. The list window turns
 * its fields into a search and fills the grid; on settling it first writes the edited ticks, then
 * gathers the rows it ticked itself, reads the starting figures and opens the dialog modally. The
 * dialog keeps its money fields in step, checks the input and calls back into a lambda of the list
 * window, whose outcome decides whether the list is read again. ownTicks_ links these steps:
 * writeTicks fills it, a settlement takes its ids out, and done clears what is left.
 */
#include "accounts/SettlementWindow.h"

#include "accounts/SettlementHistoryWindow.h"
#include "platform/EngineErrors.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Money.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "vouchers/VoucherWindowKit.h"
#include "platform/Platform.h"
#include "sales/TForm_xsgl_xszkcx_rq.h"
#include "vouchers/VoucherListParts.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>


namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

// Qt sets KeypadModifier on keys of the numeric pad, so that flag alone still counts as plain.
// Both tests compare the whole modifier set: Shift, Ctrl or Alt, alone or together with the keypad
// flag, gives false.
bool plainKey(const QKeyEvent* event)
{
    return event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
}

// A box chosen from its list only: typed characters and Delete are dropped.
class PickOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type test has to come first, since the cast is valid only for a key event. Returning
        // true ends the event here, so the box never sees the refused key.
        if (event->type() == QEvent::KeyPress && vouchers::refusedByPickOnlyCombo(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* makePickOnlyCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The filter is a child of the box it watches, so it lives as long as the box and is deleted
    // with it.
    combo->installEventFilter(new PickOnly(combo));
    return combo;
}

}  // namespace

// ============================================================ the list window

SettlementWindow::SettlementWindow(const SettlementWindowKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    // kind_ holds a reference, not a copy, so the kind passed in has to outlive the window; the
    // handlers keep reading the side, templates and callbacks through it.
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    resize(1100, 640);
    const SettlementSide& side = *kind.side;

    auto* layout = new QVBoxLayout(this);
    auto* ticks = new QHBoxLayout;
    layout->addLayout(ticks);
    // kindTicks has three slots, and showEvent and search go through all of them without a null
    // test, so side.kinds has to supply exactly three entries. The index also pairs each tick with
    // its place in SettlementSearch::kinds.
    for (std::size_t i = 0; i < side.kinds.size(); ++i) {
        kindTicks[i] = makeCheckBox(this, side.kinds[i].caption, side.kinds[i].name);
        ticks->addWidget(kindTicks[i]);
    }
    const SearchModeRadios radios = addSearchModeRadios(ticks, this);
    exactSearch = radios.exact;
    fuzzySearch = radios.fuzzy;
    ticks->addStretch();

    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    partner = makeLineEdit(this, side.family.partner);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    fkfs = makeEditableCombo(this, u"fkfs"_s);
    fplx = makeEditableCombo(this, u"fplx"_s);
    vouchers::placeLabelled(filter, 0, 0, kind.partnerCaption + u":"_s, partner);
    vouchers::placeLabelled(filter, 0, 1, u"业务单号:"_s, ywdh);
    vouchers::placeLabelled(filter, 1, 0, u"付款方式:"_s, fkfs);
    vouchers::placeLabelled(filter, 1, 1, u"发票类型:"_s, fplx);
    // The order matters: each tick is followed by its date, first the start and then the end.
    // Swapping the two pairs would still compile but exchange the limits of the search.
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 2, this, u"rq1"_s, u"rq2"_s);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_1 = makeButton(this, kind.settleCaption, u"Btn_1"_s);
    // Without a chase right Btn_2 keeps the nullptr of its declaration, which is why the button
    // row, the rights, the connection and Btn_2Click each test it. The other buttons have no such
    // default and must be created here.
    if (!kind.chaseRight.isEmpty()) Btn_2 = makeButton(this, u"追款[&Z]"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"打印[&P]"_s, u"Btn_3"_s);
    RzBitBtn1 = makeButton(this, u"统计[&T]"_s, u"RzBitBtn1"_s);
    Btn_4 = makeButton(this, u"导出[&X]"_s, u"Btn_4"_s);
    Btn_5 = makeButton(this, u"单据明细"_s, u"Btn_5"_s);
    Btn_6 = makeButton(this, kind.historyCaption, u"Btn_6"_s);
    Btn_7 = makeButton(this, kind.partnersCaption, u"Btn_7"_s);
    for (QPushButton* b : {Btn_cx, Btn_1, Btn_2, Btn_3, RzBitBtn1, Btn_4, Btn_5, Btn_6, Btn_7}) {
        if (b) buttons->addWidget(b);
    }
    buttons->addStretch();
    ApplyButtonRight(Btn_1, kind.settleRight);
    if (Btn_2) ApplyButtonRight(Btn_2, kind.chaseRight);
    ApplyButtonRight(Btn_3, kind.printRight);
    ApplyButtonRight(Btn_4, kind.exportRight);

    GridEh_list = vouchers::makeStripedGrid(this, u"GridEh_list"_s, kind.columns);
    GridEh_list->setCheckColumn(u"js_bs"_s);
    layout->addWidget(GridEh_list, 1);

    connect(Btn_cx, &QPushButton::clicked, this, &SettlementWindow::Btn_cxClick);
    connect(Btn_1, &QPushButton::clicked, this, &SettlementWindow::Btn_1Click);
    connect(Btn_3, &QPushButton::clicked, this, &SettlementWindow::Btn_3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &SettlementWindow::RzBitBtn1Click);
    connect(Btn_4, &QPushButton::clicked, this, &SettlementWindow::Btn_4Click);
    connect(Btn_5, &QPushButton::clicked, this, &SettlementWindow::Btn_5Click);
    if (Btn_2) connect(Btn_2, &QPushButton::clicked, this, &SettlementWindow::Btn_2Click);
    connect(Btn_7, &QPushButton::clicked, this, &SettlementWindow::Btn_7Click);
    connect(Btn_6, &QPushButton::clicked, this, &SettlementWindow::Btn_6Click);
    FormKeyNavigate(this, {GridEh_list});
}

void SettlementWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored. Going on would reset the ticks and dates the user has set; only a show by the
    // program starts the fields afresh.
    if (event->spontaneous()) return;
    // The guard is kept across shows, so showing the window again does not attach the partner
    // field a second time.
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(kind_.lookupKey, partner);
    for (QCheckBox* tick : kindTicks) tick->setChecked(true);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    runShowingErrors([&] {
        fillDictionaryCombo(fkfs, u"付款方式"_s);
        fillDictionaryCombo(fplx, u"发票类型"_s);
    });
}

void SettlementWindow::keyPressEvent(QKeyEvent* event)
{
    if (plainKey(event) && event->key() == Qt::Key_F1) {
        if (Btn_cx->isEnabled()) Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<SettlementSearch> SettlementWindow::search() const
{
    SettlementSearch s;
    for (std::size_t i = 0; i < kindTicks.size(); ++i) s.kinds[i] = kindTicks[i]->isChecked();
    // With no kind ticked the callers get nothing and stop, so the list on screen stays as it was.
    if (s.kinds == std::array<bool, 3>{false, false, false}) {
        ShowMessageKind(kind_.side->kindRefusal, u"1"_s);
        return std::nullopt;
    }
    s.exact = exactSearch->isChecked();
    s.partner = partner->text();
    s.ywdh = ywdh->text();
    s.fkfs = fkfs->currentText();
    s.fplx = fplx->currentText();
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    s.from = dates.from;
    s.to = dates.to;
    return s;
}

// A grid without an open query counts as empty. The handlers that read the current voucher or the
// ticks test this before they touch a row.
bool SettlementWindow::listHasRows() const { return GridEh_list->isOpen() && GridEh_list->recordCount() > 0; }

void SettlementWindow::Btn_cxClick()
{
    const std::optional<SettlementSearch> s = search();
    if (!s) return;
    const std::optional<SettlementQuery> q = settlementListQuery(userContext(), *kind_.side, *s);
    if (!runShowingErrors([&] { GridEh_list->setQuery(conn(), q->sql, q->binds); })) return;
    // The vouchers found take the focus: Space ticks the current one.
    if (listHasRows()) GridEh_list->view()->setFocus();
}

// Collects only the rows edited in the grid, each with its present state, so a row ticked and
// loaded that way is not written again. ownTicks_ is brought up to date after the write has
// succeeded; on failure it still matches what this window had written before.
bool SettlementWindow::writeTicks()
{
    QList<std::pair<qint64, bool>> ticks;
    for (const int row : GridEh_list->editedRows())
        ticks.append({GridEh_list->value(row, u"id"_s).toLongLong(), GridEh_list->isChecked(row)});
    if (!runShowingErrors([&] { writeSettlementTicks(conn(), userContext(), *kind_.side, ticks); }))
        return false;
    for (const auto& [id, ticked] : ticks) {
        // An edited row that is now unticked leaves the set, even if it was ticked here earlier,
        // so done has no reason to reset it.
        if (ticked) ownTicks_.insert(id);
        else ownTicks_.remove(id);
    }
    return true;
}

void SettlementWindow::Btn_1Click()
{
    // writeTicks stands last because it writes: a disabled button or an empty list ends the click
    // before the database is touched. It also has to run before the rows are gathered, as the loop
    // below relies on an up-to-date ownTicks_.
    if (!Btn_1->isEnabled() || !listHasRows() || !writeTicks()) return;
    const SettlementSide& side = *kind_.side;
    // The rows ticked in this window, in list order.
    std::vector<Row> ticked;
    for (int row = 0; row < GridEh_list->recordCount(); ++row) {
        // A tick loaded from another workstation's settlement is not this window's.
        if (!GridEh_list->isChecked(row) || !ownTicks_.contains(GridEh_list->value(row, u"id"_s).toLongLong()))
            continue;
        Row r;
        // These columns are all that tickedSelection gets to see of a row; if it is to use another
        // one, that column has to be added here.
        for (const QString& column : {u"id"_s, u"ywdh"_s, u"sqje"_s, u"khdm"_s, side.family.partner})
            r.insert(column, GridEh_list->value(row, column));
        ticked.push_back(std::move(r));
    }
    const TickedRows rows = tickedSelection(side, ticked);
    // The ticks are already written at this point. A refusal leaves them in place and in
    // ownTicks_, so the user can untick a row and try again, or done resets them.
    if (rows.twoPartners) {
        ShowMessageKind(side.twoPartnersRefusal, u"1"_s);
        return;
    }
    if (!rows.selection) return;
    std::optional<SettlementStart> start;
    if (!runShowingErrors([&] { start = settlementStart(conn(), userContext(), side, *rows.selection); })) return;
    // Failed is also the starting value, so a dialog closed without a confirmed entry counts the
    // same as a failed one.
    SettleOutcome outcome = SettleOutcome::Failed;
    // The lambda holds references to locals of this method, outcome and side among them. That
    // works because the dialog is run modally and destroyed before the method returns; a dialog
    // that lived longer would call into dead variables.
    const SettlementConfirm settleStep = [&](const SettlementEntry& entry) {
        try {
            settle(conn(), userContext(), side, entry);
            outcome = SettleOutcome::Settled;
        } catch (const SettlementRefused& refused) {
            // The list no longer shows what is owed: it is read again.
            ShowMessageKind(refused.text(), u"1"_s);
            outcome = SettleOutcome::ListChanged;
        } catch (const DbError& error) {
            ShowMessageKind(userMessage(error), u"3"_s);
            outcome = SettleOutcome::Failed;
        }
        return outcome;
    };
    std::unique_ptr<SettlementDialog> dialog = kind_.makeDialog(*start, settleStep, this);
    Platform::instance().execModal(dialog.get());
    // Nothing was settled and no voucher was found changed, so the list stays as it is. The ticks
    // remain in ownTicks_ for another attempt or for done.
    if (outcome == SettleOutcome::Failed) return;
    if (outcome == SettleOutcome::Settled) {
        // Settled vouchers are no longer this window's to reset. After ListChanged the ids stay in
        // the set, so done still clears those ticks.
        for (const Row& row : ticked) ownTicks_.remove(row.value(u"id"_s).toLongLong());
    }
    runShowingErrors([&] {
        // The condition 1=1 carries nothing from the search fields, so this re-read is not
        // narrowed by what was typed there; Btn_cxClick applies the fields again.
        RefreshQuery(*GridEh_list, conn(), side.family.owingView, {u"1=1"_s, {}}, u"ORDER BY id ASC"_s);
    });
}

void SettlementWindow::Btn_3Click()
{
    if (Btn_3->isEnabled()) printGridList(kind_.listTemplate, *GridEh_list);
}

// The totals are queried anew from the fields as they stand now, not added up from the grid. The
// list only serves as a gate: without rows nothing is printed.
void SettlementWindow::RzBitBtn1Click()
{
    if (!listHasRows()) return;
    const std::optional<SettlementSearch> s = search();
    if (!s) return;
    const std::optional<SettlementQuery> q = settlementTotalsQuery(userContext(), *kind_.side, *s);
    printQueryList(kind_.totalsTemplate, {q->sql, q->binds});
}

void SettlementWindow::Btn_4Click()
{
    if (Btn_4->isEnabled() && GridEh_list->isOpen()) ExportGridToFile(*GridEh_list, this);
}

void SettlementWindow::Btn_2Click()
{
    if (!Btn_2 || !Btn_2->isEnabled() || !listHasRows()) return;
    // The date dialog gets the voucher of the current row. When it returns false the list is not
    // read again.
    if (!sales::chooseChaseDate(u"XSJK"_s, GridEh_list->value(u"ywdh"_s).toString())) return;
    runShowingErrors([&] {
        RefreshQuery(*GridEh_list, conn(), kind_.side->family.owingView, {u"1=1"_s, {}}, u"ORDER BY id ASC"_s);
    });
}

void SettlementWindow::Btn_5Click()
{
    // An empty std::function throws when called, so the callback is tested first; a side without
    // one has a button that does nothing.
    if (kind_.openLines && listHasRows()) kind_.openLines(GridEh_list->value(u"ywdh"_s).toString());
}

void SettlementWindow::Btn_6Click()
{
    // An empty list still opens the history, only without a voucher number to start from.
    openSettlementHistory(*kind_.side, listHasRows() ? GridEh_list->value(u"ywdh"_s).toString() : QString());
}

void SettlementWindow::Btn_7Click()
{
    if (kind_.openPartners) kind_.openPartners();
}

// QDialog sends accept, reject and Escape through done, which makes it the one place to give the
// ticks back. If the reset fails the error is shown and the window closes all the same.
void SettlementWindow::done(int result)
{
    // The ticks this window wrote and no settlement reset.
    if (!ownTicks_.isEmpty()) {
        const QList<qint64> ids(ownTicks_.begin(), ownTicks_.end());
        if (runShowingErrors([&] { clearSettlementTicks(conn(), userContext(), *kind_.side, ids); }))
            ownTicks_.clear();
    }
    QDialog::done(result);
}

// ============================================================ the dialog

SettlementDialog::SettlementDialog(const SettlementDialogKind& kind, const SettlementStart& start,
                                   SettlementConfirm confirm, QWidget* parent)
    : QDialog(parent), SettledVoucherList(voucherNumbers(start.selection.vouchers).join(u',')), kind_(kind), start_(start),
      confirm_(std::move(confirm))
{
    // kind_ is a reference and has to outlive the dialog, while start_ and confirm_ are copies, so
    // the caller's start may go away.
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    const bool receivable = kind.side->keepsPrepaid;

    auto* layout = new QVBoxLayout(this);
    L_khmc = new QLabel(this);
    L_khmc->setObjectName(u"L_khmc"_s);
    layout->addWidget(L_khmc);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    C_zyle_hj = makeMoneyEdit(this, u"C_zyle_hj"_s, true);
    C_sqje_hj = makeMoneyEdit(this, u"C_sqje_hj"_s, true);
    C_yh_je = makeMoneyEdit(this, u"C_yh_je"_s, false);
    C_ysje_hj = makeMoneyEdit(this, u"C_ysje_hj"_s, true);
    C_bcjk_hj = makeMoneyEdit(this, u"C_bcjk_hj"_s, false);
    C_syylk = makeCheckBox(this, u"使用预存款"_s, u"C_syylk"_s);
    jsfs = makePickOnlyCombo(this, u"jsfs"_s);
    person = makePickOnlyCombo(this, kind.personName);
    date = makeDatePicker(this, kind.dateName);
    memo = makeLineEdit(this, kind.memoName);
    int row = 0;
    const auto place = [&](const QString& caption, QWidget* control) {
        vouchers::placeLabelled(form, row++, 0, caption, control);
    };
    if (receivable) {
        place(u"总预存款:"_s, C_zyle_hj);
        // place has already moved row on, so row - 1 is the line just filled: the balance goes to
        // row 0, row becomes 1, and the tick lands in row 0 beside it.
        form->addWidget(C_syylk, row - 1, 2);
    } else {
        // Off the receivables the two controls are created but hidden, so code that reads them
        // needs no null test.
        C_zyle_hj->hide();
        C_syylk->hide();
    }
    place(kind.dueCaption, C_sqje_hj);
    place(u"优惠金额:"_s, C_yh_je);
    place(kind.netCaption, C_ysje_hj);
    place(kind.amountCaption, C_bcjk_hj);
    place(u"结算方式:"_s, jsfs);
    place(kind.personCaption, person);
    place(kind.dateCaption, date);
    place(kind.memoCaption, memo);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    Btn_1 = makeButton(this, kind.settleCaption, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);

    // textEdited fires for typing only, not for setText, so setting the discount to zero below
    // does not run C_yh_jeChange. In the same way clicked, unlike toggled, stays silent when
    // C_syylkClick unticks the box itself.
    connect(C_yh_je, &QLineEdit::textEdited, this, &SettlementDialog::C_yh_jeChange);
    connect(C_syylk, &QCheckBox::clicked, this, &SettlementDialog::C_syylkClick);
    connect(Btn_1, &QPushButton::clicked, this, &SettlementDialog::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &QDialog::reject);

    L_khmc->setText(start.selection.partner);
    setAmount(C_sqje_hj, start.selection.owed);
    setAmount(C_ysje_hj, start.selection.owed);
    setAmount(C_yh_je, Money());
    setAmount(C_bcjk_hj, start.selection.owed);
    if (receivable) setAmount(C_zyle_hj, start.prepaid);
    vouchers::selectChoice(jsfs, vouchers::fillChoiceCombo(jsfs, start.kinds), true);
    person->addItems(start.persons);
    // findText gives -1 when the person is not in the list; the box then shows no choice, and
    // Btn_1Click refuses until one is picked.
    person->setCurrentIndex(person->findText(start.person));
    date->setDate(Platform::instance().today());
}

// Text that cannot be read as money counts as zero. Btn_1Click therefore runs numberFieldsValid
// before it relies on these amounts.
Money SettlementDialog::amountOf(const QLineEdit* edit) const
{
    return Money::parseShown(edit->text()).value_or(Money()).cents();
}

void SettlementDialog::setAmount(QLineEdit* edit, Money amount) { edit->setText(amount.text(Money::kCents)); }

void SettlementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    C_bcjk_hj->setFocus();
    // With the proposed amount selected, the first digit typed replaces it.
    C_bcjk_hj->selectAll();
}

void SettlementDialog::keyPressEvent(QKeyEvent* event)
{
    if (plainKey(event) && event->key() == Qt::Key_F1) {
        Btn_1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Works from the owed sum in start_, not from the field that shows it. With 100.00 owed, a
// discount of 5.00 sets both the net and the amount to 95.00. When the deposit is in use, the net
// becomes 95.00 and the amount is emptied, to be typed anew.
void SettlementDialog::C_yh_jeChange()
{
    const Money total = start_.selection.owed.cents();
    const Money discount = amountOf(C_yh_je);
    if (kind_.side->keepsPrepaid && C_syylk->isChecked()) {
        if (discount.isZero()) return;
        setAmount(C_ysje_hj, total - discount);
        C_bcjk_hj->clear();
        return;
    }
    setAmount(C_ysje_hj, total - discount);
    setAmount(C_bcjk_hj, total - discount);
}

void SettlementDialog::C_syylkClick()
{
    // The box has already changed state when clicked arrives, so isChecked tells what the user
    // just chose. A zero balance takes the tick back.
    if (C_syylk->isChecked() && start_.prepaid.cents().isZero()) {
        C_syylk->setChecked(false);
        ShowMessageKind(u"此客户预留款为零不能使用！"_s, u"1"_s);
        return;
    }
    // Runs for ticking and unticking alike: the amount returns to the net, replacing whatever was
    // typed.
    C_bcjk_hj->setText(C_ysje_hj->text());
}

void SettlementDialog::Btn_1Click()
{
    if (!numberFieldsValid({C_yh_je, C_bcjk_hj})) return;
    if (jsfs->currentText().isEmpty()) {
        ShowMessageKind(u"[结算方式]不能为空！"_s, u"1"_s);
        jsfs->setFocus();
        return;
    }
    if (person->currentText().isEmpty()) {
        ShowMessageKind(kind_.personRefusal, u"1"_s);
        person->setFocus();
        return;
    }
    const SettlementSide& side = *kind_.side;
    SettlementEntry entry;
    entry.vouchers = start_.selection.vouchers;
    entry.partner = start_.selection.partner;
    entry.customer = start_.customer;
    entry.prepaid = start_.prepaid;
    entry.total = start_.selection.owed.cents();
    entry.discount = amountOf(C_yh_je);
    entry.net = amountOf(C_ysje_hj);
    entry.amount = amountOf(C_bcjk_hj);
    // The side is tested too, so the deposit can only be used where one is kept.
    entry.usePrepaid = side.keepsPrepaid && C_syylk->isChecked();
    entry.jsfs = jsfs->currentText();
    entry.person = person->currentText();
    entry.date = date->date();
    entry.memo = memo->text();
    // Captures entry by reference, so the second call further down judges the entry with
    // keepChangeAsDeposit filled in.
    const auto refused = [&] {
        const std::optional<QString> refusal = settlementRefusal(side, entry);
        if (!refusal) return false;
        ShowMessageKind(*refusal, u"1"_s);
        C_bcjk_hj->setFocus();
        return true;
    };
    if (refused()) return;

    const QString question = side.keepsPrepaid
        ? u"本次结款【"_s + entry.amount.yuan() + u"】您确定要结款吗？"_s
        : u"本次付款【"_s + entry.amount.abs().yuan() + u"】您确定要付款吗？"_s;
    if (!ShowMessageKind(question, QString(), u"2"_s)) return;
    // Asked before anything is written, so that the settlement is one transaction.
    if (settlementAsksForChange(side, entry)) {
        // The answer is negated: yes hands out the change and leaves the flag false, no keeps the
        // change as deposit and sets it.
        entry.keepChangeAsDeposit =
            !ShowMessageKind(u"[本次结款]大于[实收金额],选择找钱方式?\n\n是—找零     否—保存为预存款"_s, QString(), u"2"_s);
        // A refund kept as deposit needs a deposit that holds it.
        if (refused()) return;
    }
    if (!confirm_) return;
    switch (confirm_(entry)) {
    case SettleOutcome::Settled: accept(); break;
    case SettleOutcome::ListChanged: reject(); break;
    case SettleOutcome::Failed: break;
    }
}

}  // namespace axle::accounts
