/*
 * Shows one side's settlement history in a dialog with search fields, a grid and buttons to
 * delete, print and export. A SettlementHistoryKind supplies what differs between receivables and
 * payables, so both window types share this base. The constructor builds the controls; showEvent
 * then resets the dates, fills the person list and, when HistoryVoucherNo is set, searches at
 * once. Btn_cxClick turns the fields into a query for the grid, and the other buttons work on what
 * the grid then holds.
 */
#include "accounts/SettlementHistoryWindow.h"

#include "accounts/TForm_zwgl_ysklscx.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "shell/Rights.h"
#include "vouchers/VoucherListParts.h"
#include "vouchers/VoucherWindowCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

// captions must hold five texts in this order: date, partner, person, voucher numbers, memo. The
// captions for amount and settlement kind are the same on both sides.
QList<GridColumn> historyColumns(const SettlementSide& side, const QStringList& captions)
{
    return {{side.family.settlementDate, captions.at(0), true, 90},
            {side.family.partner, captions.at(1), true, 160},
            coloured({u"bcjk"_s, u"结款金额"_s, true, 100, u"0.00"_s, true}, Qt::red),
            {u"jsfs"_s, u"结算方式"_s, true, 80},
            {side.family.settlementPerson, captions.at(2), true, 80},
            {u"ywdh"_s, captions.at(3), true, 260},
            {side.family.settlementMemo, captions.at(4), true, 160},
            {u"id"_s, u"id"_s, false}};
}

}  // namespace

// Built on the first call and kept until the program ends, so a window may go on using the
// returned reference.
const SettlementHistoryKind& receivableHistoryKind()
{
    static const SettlementHistoryKind kind{
        u"TForm_zwgl_ysklscx"_s, u"应收款历史查询"_s, u"客户名称"_s, u"收款人"_s, u"ysklscx_khmc"_s, u"qx221"_s,
        u"qx222"_s, u"qx223"_s, u"ysk_ls.grf"_s,
        historyColumns(receivableSide(), {u"结款日期"_s, u"客户名称"_s, u"收款人"_s, u"结款单号"_s, u"结款备注"_s}),
        &receivableSide()};
    return kind;
}

const SettlementHistoryKind& payableHistoryKind()
{
    static const SettlementHistoryKind kind{
        u"TForm_zwgl_yfklscx"_s, u"应付款历史查询"_s, u"供应商名称"_s, u"付款人"_s, u"hfklscx_gysmc"_s, u"qx225"_s,
        u"qx226"_s, u"qx227"_s, u"yfk_ls.grf"_s,
        historyColumns(payableSide(), {u"付款日期"_s, u"供应商名称"_s, u"付款人"_s, u"付款单号"_s, u"付款备注"_s}),
        &payableSide()};
    return kind;
}

// Controls that stand for a side's columns take the column name as their object name, so these
// names differ between the two sides. The person list is not filled here but at each showing.
SettlementHistoryWindow::SettlementHistoryWindow(const SettlementHistoryKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    resize(1000, 600);
    const SettlementSide& side = *kind.side;

    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    layout->addLayout(modes);
    const SearchModeRadios radios = addSearchModeRadios(modes, this);
    exactSearch = radios.exact;
    fuzzySearch = radios.fuzzy;
    modes->addStretch();

    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    partner = makeLineEdit(this, side.family.partner);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    person = makeEditableCombo(this, side.family.settlementPerson);
    vouchers::placeLabelled(filter, 0, 0, kind.partnerCaption + u":"_s, partner);
    vouchers::placeLabelled(filter, 0, 1, u"结款单号:"_s, ywdh);
    vouchers::placeLabelled(filter, 1, 0, kind.personCaption + u":"_s, person);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 2, this, u"rq1"_s, u"rq2"_s);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_1 = makeButton(this, u"删除[&D]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"打印[&P]"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出[&X]"_s, u"Btn_3"_s);
    for (QPushButton* b : {Btn_cx, Btn_1, Btn_2, Btn_3}) buttons->addWidget(b);
    buttons->addStretch();
    // The handlers of these three buttons test isEnabled themselves, so a disabled button also
    // stops its slot when that is called without a click.
    ApplyButtonRight(Btn_1, kind.deleteRight);
    ApplyButtonRight(Btn_2, kind.printRight);
    ApplyButtonRight(Btn_3, kind.exportRight);

    GridEh_list = vouchers::makeStripedGrid(this, u"GridEh_list"_s, kind.columns);
    layout->addWidget(GridEh_list, 1);

    connect(Btn_cx, &QPushButton::clicked, this, &SettlementHistoryWindow::Btn_cxClick);
    connect(Btn_1, &QPushButton::clicked, this, &SettlementHistoryWindow::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &SettlementHistoryWindow::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &SettlementHistoryWindow::Btn_3Click);
    FormKeyNavigate(this, {GridEh_list});
}

void SettlementHistoryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; returning here keeps the dates and person the user has entered.
    if (event->spontaneous()) return;
    // Attached once and kept, so showing the same window again does not attach a second lookup to
    // the partner field.
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(kind_.lookupKey, partner);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    runShowingErrors([&] {
        FillComboWithUsers(conn(), person, UserNames::InUse);
        // Index -1 leaves the person empty; otherwise the first name in the list would silently
        // narrow the search below.
        person->setCurrentIndex(-1);
    });
    // Runs last because the search reads the dates and person set above. Without a voucher number
    // the grid stays unfilled until the user searches.
    if (!HistoryVoucherNo.isEmpty()) Btn_cxClick();
}

void SettlementHistoryWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is masked out, so it does not block the key; F1 with Ctrl, Shift or Alt
    // goes on to QDialog.
    if (event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// isOpen is tested first, so the record count is asked only of a grid that has a query open.
bool SettlementHistoryWindow::listHasRows() const { return GridEh_list->isOpen() && GridEh_list->recordCount() > 0; }

void SettlementHistoryWindow::Btn_cxClick()
{
    SettlementHistorySearch search;
    // Taken on every search, so a window opened for one voucher stays limited to it whatever the
    // other fields say.
    search.voucherNo = HistoryVoucherNo;
    search.exact = exactSearch->isChecked();
    search.partner = partner->text();
    search.ywdh = ywdh->text();
    search.person = person->currentText();
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    search.from = dates.from;
    search.to = dates.to;
    const SettlementQuery q = settlementHistoryQuery(userContext(), *kind_.side, search);
    runShowingErrors([&] { GridEh_list->setQuery(conn(), q.sql, q.binds); });
}

// The id and row position are taken before the delete, since the reload replaces the grid's
// contents. Only a shown error stops the reload: when deleteSettlementHistory returns false, the
// row was already gone and the fresh list drops it.
void SettlementHistoryWindow::Btn_1Click()
{
    if (!Btn_1->isEnabled() || !listHasRows() || !confirmDelete()) return;
    const qint64 id = GridEh_list->value(u"id"_s).toLongLong();
    const int row = GridEh_list->currentRow();
    if (!runShowingErrors([&] { deleteSettlementHistory(conn(), userContext(), *kind_.side, id); })) return;
    // Repeats the grid's own statement and binds, so filter edits not yet searched for do not
    // change the list.
    runShowingErrors([&] { GridEh_list->setQuery(conn(), GridEh_list->sql(), GridEh_list->binds()); });
    // Keeps the position, or moves to the new last row: deleting row 4 of rows 0 to 4 leaves four
    // records, and min(4, 3) selects row 3.
    if (GridEh_list->recordCount() > 0) GridEh_list->setCurrentRow(std::min(row, GridEh_list->recordCount() - 1));
}

void SettlementHistoryWindow::Btn_2Click()
{
    if (Btn_2->isEnabled() && listHasRows()) printGridList(kind_.printTemplate, *GridEh_list);
}

void SettlementHistoryWindow::Btn_3Click()
{
    if (Btn_3->isEnabled() && listHasRows()) ExportGridToFile(*GridEh_list, this);
}

// The voucher number has to be in place before the window is shown, because showEvent decides by
// it whether to search at once.
void openSettlementHistory(const SettlementSide& side, const QString& voucherNo)
{
    const auto prepare = [&](SettlementHistoryWindow& w) { w.HistoryVoucherNo = voucherNo; };
    if (side.keepsPrepaid) vouchers::openModalWindow<TForm_zwgl_ysklscx>(prepare);
    else vouchers::openModalWindow<TForm_zwgl_yfklscx>(prepare);
}

TForm_zwgl_ysklscx::TForm_zwgl_ysklscx(QWidget* parent) : SettlementHistoryWindow(receivableHistoryKind(), parent) {}

TForm_zwgl_yfklscx::TForm_zwgl_yfklscx(QWidget* parent) : SettlementHistoryWindow(payableHistoryKind(), parent) {}

}  // namespace axle::accounts
