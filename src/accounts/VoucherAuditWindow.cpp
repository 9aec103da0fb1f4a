/*
 * Shows the vouchers awaiting audit in an upper grid, the selected voucher's lines in a lower one,
 * and books the selected voucher on request. Everything that differs between purchase and sales
 * comes from the description passed to the constructor. Search and refresh fill the list through
 * auditListQuery, and each change of row reloads the lines. An audit asks its question, calls
 * auditVoucher, reports a refusal or an error, and on success refreshes the list. The opener's
 * AuditFilter narrows each newly built list query.
 */
#include "accounts/VoucherAuditWindow.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "vouchers/VoucherIssue.h"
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
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"0.00"_s;

Database& conn() { return Data().Conn(); }

// The partner, due and paid fields are taken from the family, the same source auditListQuery
// selects them from, so grid and statement stay in step.
QList<GridColumn> listColumns(const AuditWindowKind& kind)
{
    const AuditSide& side = *kind.side;
    return {{u"xh"_s, u"序号"_s, true, 40},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"djlx"_s, u"类型"_s, true, 50},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {side.family.partner, kind.partnerCaption, true, 160},
            {u"fkfs"_s, u"付款方式"_s},
            coloured({side.family.dueColumn, u"金额"_s, true, 90, kMoney}, Qt::red, true),
            coloured({side.family.issuePaidColumn, kind.paidCaption, true, 100, kMoney}, Qt::red, true),
            {u"fplx"_s, u"发票类型"_s},
            {u"ywy"_s, u"业务员"_s}};
}

// Here sl is the quantity of a line, unlike the header's sl, which auditVoucher reads as the tax
// rate.
QList<GridColumn> lineColumns(const AuditWindowKind& kind)
{
    return {{u"xh"_s, u"序号"_s, true, 40},
            {u"pjbm"_s, u"配件编码"_s, true, 100},
            {u"pjmc"_s, u"配件名称"_s, true, 140},
            {u"cx"_s, u"车型"_s},
            {u"cd"_s, u"产地"_s},
            {u"dw"_s, u"单位"_s, true, 50},
            coloured({u"sl"_s, u"数量"_s, true, 60}, Qt::red, true),
            coloured(kind.linePrice, Qt::blue, true),
            coloured(kind.lineAmount, Qt::darkRed, true),
            {u"ck"_s, u"仓库"_s},
            {u"hw"_s, u"货位"_s},
            {kind.lineNote, u"备注"_s, true, 140}};
}

}  // namespace

// Builds the controls and connects them, but runs no query; dates and auditor are filled in by
// showEvent.
VoucherAuditWindow::VoucherAuditWindow(const AuditWindowKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    resize(1000, 640);

    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    // The control is named after the family's partner column, so its object name differs between
    // the two sides.
    partner = makeLineEdit(this, kind.side->family.partner);
    vouchers::placeLabelled(filter, 0, 0, u"业务单号:"_s, ywdh);
    vouchers::placeLabelled(filter, 0, 1, kind.partnerCaption + u":"_s, partner);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);

    auto* stamp = new QHBoxLayout;
    layout->addLayout(stamp);
    shren = makeEditableCombo(this, u"shren"_s);
    // Locked so that the stamp carries the user whom showEvent enters, not a typed name.
    shren->setEnabled(false);
    shrq = makeDatePicker(this, u"shrq"_s);
    bz = makeLineEdit(this, u"bz"_s);
    stamp->addWidget(new QLabel(u"审核员:"_s, this));
    stamp->addWidget(shren);
    stamp->addWidget(new QLabel(u"审核日期:"_s, this));
    stamp->addWidget(shrq);
    stamp->addWidget(new QLabel(u"审核摘要:"_s, this));
    stamp->addWidget(bz, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    Btn_search = makeButton(this, u"查询[F1]"_s, u"Btn_search"_s);
    Btn_2 = makeButton(this, u"刷新[F5]"_s, u"Btn_2"_s);
    Btn_1 = makeButton(this, u"审核[F2]"_s, u"Btn_1"_s);
    Btn_3 = makeButton(this, u"退出[Esc]"_s, u"Btn_3"_s);
    for (QPushButton* b : {Btn_search, Btn_2, Btn_1, Btn_3}) buttons->addWidget(b);
    // Btn_1Click tests this button's enabled state again, so the right also holds for calls that
    // do not come from a click.
    ApplyButtonRight(Btn_1, kind.auditRight);

    auto* grids = new QSplitter(Qt::Vertical, this);
    layout->addWidget(grids, 1);
    GridEh_list = vouchers::makeStripedGrid(grids, u"GridEh_list"_s, listColumns(kind));
    GridEh_lines = vouchers::makeStripedGrid(grids, u"GridEh_lines"_s, lineColumns(kind));
    grids->addWidget(GridEh_list);
    grids->addWidget(GridEh_lines);

    connect(Btn_search, &QPushButton::clicked, this, &VoucherAuditWindow::Btn_searchClick);
    connect(Btn_2, &QPushButton::clicked, this, &VoucherAuditWindow::RefreshList);
    connect(Btn_1, &QPushButton::clicked, this, &VoucherAuditWindow::Btn_1Click);
    connect(Btn_3, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridEh_list, &DataGrid::currentRowChanged, this, &VoucherAuditWindow::showLines);
    FormKeyNavigate(this, {GridEh_list, GridEh_lines});
}

// Resets the dates and the auditor each time the program shows the window. Number, partner and
// memo texts are left as they were, and the list is not loaded here.
void VoucherAuditWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; without this return it would wipe the dates the user had chosen.
    if (event->spontaneous()) return;
    // The window can be shown more than once, but the lookup is attached to the partner field only
    // once.
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(kind_.lookupKey, partner);
    const QDate today = Platform::instance().today();
    // A week back: on the 15th the fields read the 8th and the 15th. They restrict nothing until
    // their boxes are ticked, which the lines below undo.
    rq1->setDate(today.addDays(-7));
    rq2->setDate(today);
    rq1_bs->setChecked(false);
    rq2_bs->setChecked(false);
    shren->clear();
    shren->addItem(userContext().CurrentUserName);
    shrq->setDate(today);
}

// Function keys act as their buttons, so a disabled button also disables its key. With Shift, Ctrl
// or Alt held the key goes on to QDialog, which also closes the window on Esc.
void VoucherAuditWindow::keyPressEvent(QKeyEvent* event)
{
    const auto press = [&](QPushButton* button) {
        if (button->isEnabled()) button->click();
    };
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_F1: return press(Btn_search);
        case Qt::Key_F2: return press(Btn_1);
        case Qt::Key_F5: return press(Btn_2);
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}

// Starts a new list from the fields as they stand; an unticked date stays unset and adds no limit.
void VoucherAuditWindow::Btn_searchClick()
{
    AuditSearch search;
    search.ywdh = ywdh->text();
    search.partner = partner->text();
    if (rq1_bs->isChecked()) search.from = rq1->date();
    if (rq2_bs->isChecked()) search.to = rq2->date();
    const AuditListQuery q = auditListQuery(userContext(), *kind_.side, AuditFilter, search);
    runShowingErrors([&] { GridEh_list->setQuery(conn(), q.sql, q.binds); });
    // Called directly, so the lines match the new result without relying on a row change being
    // signalled.
    showLines();
}

// A list with rows repeats its last statement, so later edits in the search fields have no effect
// here. An empty or unopened list is loaded without any search, so refreshing after a search that
// found nothing brings up all waiting vouchers.
void VoucherAuditWindow::RefreshList()
{
    if (GridEh_list->isOpen() && GridEh_list->recordCount() > 0) {
        // Its own statement again, on the same row number (the last when shorter).
        const int row = GridEh_list->currentRow();
        runShowingErrors([&] { GridEh_list->refresh(); });
        // With row 4 the last of five and one voucher booked, four rows remain and the selection
        // goes to row 3. The count is tested first because std::clamp needs an upper bound not
        // below the lower one, and an empty list would give -1.
        if (GridEh_list->recordCount() > 0)
            GridEh_list->setCurrentRow(std::clamp(row, 0, GridEh_list->recordCount() - 1));
    } else {
        const AuditListQuery q = auditListQuery(userContext(), *kind_.side, AuditFilter, std::nullopt);
        runShowingErrors([&] { GridEh_list->setQuery(conn(), q.sql, q.binds); });
    }
    showLines();
}

void VoucherAuditWindow::showLines()
{
    // Without a selected voucher the lower grid is closed, so it cannot keep showing the lines of
    // an earlier one.
    if (!GridEh_list->isOpen() || GridEh_list->currentRow() < 0) {
        GridEh_lines->closeQuery();
        return;
    }
    const AuditListQuery q = auditLinesQuery(userContext(), *kind_.side, GridEh_list->value(u"ywdh"_s).toString());
    runShowingErrors([&] { GridEh_lines->setQuery(conn(), q.sql, q.binds); });
}

// Reads the current row, so the caller must have made sure there is one.
QString VoucherAuditWindow::question(const AuditKind& kind) const
{
    const QString number = GridEh_list->value(u"ywdh"_s).toString();
    switch (kind.question) {
    case AuditQuestion::WithAmounts:
        // The bracket opened before the number is not closed here: questionEnd has to bring the
        // closing one along with the rest of the sentence.
        return kind.amountCaption + Money::fromVariant(GridEh_list->value(kind_.side->family.dueColumn)).text(Money::kCents)
               + u"\n付款方式: "_s + GridEh_list->value(u"fkfs"_s).toString() + u"\n发票类型: "_s
               + GridEh_list->value(u"fplx"_s).toString() + u"\n\n您确认审核单号为["_s + number + kind.questionEnd;
    case AuditQuestion::PlainReturn: return u"您确认审核单号为["_s + number + u"]的退货业务单据吗?"_s;
    case AuditQuestion::Plain: break;
    }
    return u"您确认审核单号为["_s + number + u"]的业务单据吗?"_s;
}

void VoucherAuditWindow::Btn_1Click()
{
    if (!Btn_1->isEnabled() || !GridEh_list->isOpen() || GridEh_list->currentRow() < 0) return;
    // Number and kind are fixed before the question, so the voucher booked is the one the user was
    // asked about. The kind lives in the static side, not in the grid, and stays valid after the
    // refresh below.
    const QString number = GridEh_list->value(u"ywdh"_s).toString();
    const AuditKind& kind = auditKindOf(*kind_.side, number);
    // Some kinds test the state before the question, and silently.
    if (kind.stateTestFirst) {
        // Stays empty if the query fails, so after the error message the audit stops just as for a
        // voucher in another state.
        std::optional<VoucherState> state;
        runShowingErrors([&] { state = storedVoucherState(conn(), userContext(), *kind_.side, number); });
        if (state != VoucherState::AwaitingAudit) return;
    }
    if (!ShowMessageKind(question(kind), QString(), u"2"_s)) return;

    // Taken after the question is confirmed, from the fields as they stand then.
    const AuditStamp stamp{shren->currentText(), shrq->date(), bz->text()};
    bool audited = false;
    try {
        audited = auditVoucher(conn(), userContext(), *kind_.side, number, stamp);
    } catch (const AuditRefused& refused) {
        // AuditRefused derives from DbError, so its handler must come before the general one, or a
        // refusal would be shown as a database error.
        ShowMessageKind(refused.text(), u"1"_s);
        return;
    } catch (const vouchers::IssueRefused& refused) {
        // The posting refused the voucher as it stands (a return above what is returnable).
        ShowMessageKind(refused.text(), u"1"_s);
        return;
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
        return;
    }
    // After the question the claim tests the state: a voucher booked
    // meanwhile is refused alike for every kind.
    if (!audited) {
        ShowMessageKind(kAuditedAlreadyText, u"1"_s);
        return;
    }
    // The list is refreshed first, so the booked voucher has left it by the time the success
    // message appears.
    RefreshList();
    ShowMessageKind(kind.success, u"1"_s);
}

}  // namespace axle::accounts
