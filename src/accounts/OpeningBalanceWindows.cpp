/*
 * Runs the registration, correction, settlement and search of opening receivables and payables,
 * with one implementation for both sides. The side picks a set of texts and rights and a set of
 * column names, and the widgets, queries and saves are built from these. The window holds the
 * entry fields and the grid; it creates its dialogs through the make functions of the named
 * classes. Edit and settle dialogs must be given a row before they are shown, write to the
 * database themselves and then have the window reload its grid, while the search dialog only hands
 * the window a query to show.
 */
#include "accounts/OpeningBalanceWindows.h"

#include "accounts/Settlement.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Employees.h"
#include "common/ListWindowKit.h"
#include "common/TenantRows.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace axle::accounts {

namespace {

// Shared by the grid's money columns and the amount fields, so a value reads the same in both.
const QString kAmountFormat = QStringLiteral("0.00");

// Right-aligned money field. The validator limits typing to two decimals and to plus or minus
// 1e12, but it doesn't hold back setText() and lets unfinished input such as a lone minus stand,
// so the save paths still check the text. The edit owns the validator.
QLineEdit* amountEdit(QWidget* parent, const QString& name)
{
    QLineEdit* edit = makeLineEdit(parent, name);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new QDoubleValidator(-1e12, 1e12, 2, edit));
    return edit;
}

// Starts on the platform's current day, which therefore stands until a row or the user sets
// another date.
QDateEdit* dateEdit(QWidget* parent, const QString& name)
{
    auto* edit = makeDatePicker(parent, name);
    edit->setDate(Platform::instance().today());
    return edit;
}

// A null amount from the database is shown as 0.00 instead of an empty field.
QString amountText(const QVariant& value) { return gridDisplayValue(value.isNull() ? QVariant(0.0) : value, kAmountFormat).toString(); }

// Takes only the date part of the column's text: 2024-03-05T10:20:00 is cut to 2024-03-05. Null or
// unreadable text gives an invalid date, which the caller has to test for.
QDate rowDate(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }

// Label and field pairs, two to a row.
class FieldGrid {
public:
    FieldGrid(QWidget* parent, QGridLayout* grid) : parent_(parent), grid_(grid) {}
    template <class Field>
    Field* add(const QString& caption, Field* field)
    {
        // Each pair takes two grid columns, the label left of its field. Position 0 goes to row 0,
        // columns 0 and 1; position 1 to row 0, columns 2 and 3; position 2 starts row 1 at column
        // 0 again.
        grid_->addWidget(makeFieldLabel(parent_, caption, field), position_ / 2, (position_ % 2) * 2);
        grid_->addWidget(field, position_ / 2, (position_ % 2) * 2 + 1);
        ++position_;
        // Hands the field back with its own type, so creating, placing and storing it fit in one
        // expression.
        return field;
    }

private:
    QWidget* parent_;
    QGridLayout* grid_;
    int position_ = 0;
};

// Builds the same six inputs for the window and the edit dialog. The order of the add() calls is
// the order on screen. The code, name and amount fields take the side's column names as object
// names. The grid comes by reference because its position counter moves on with each field.
OpeningEntryFields makeEntryFields(QWidget* parent, FieldGrid& grid, const OpeningBalanceTexts& texts)
{
    const BalanceColumns& c = balanceColumns(texts.side);
    OpeningEntryFields fields;
    fields.code = grid.add(texts.codeLabel, makeLineEdit(parent, c.code));
    fields.name = grid.add(texts.nameLabel, makeLineEdit(parent, c.name));
    fields.amount = grid.add(texts.amountLabel, amountEdit(parent, c.amount));
    fields.fsrq = grid.add(QStringLiteral("发生日期:"), dateEdit(parent, QStringLiteral("fsrq")));
    fields.ywy = grid.add(QStringLiteral("业务员:"), makeEditableCombo(parent, QStringLiteral("ywy")));
    fields.bz = grid.add(QStringLiteral("备  注:"), makeLineEdit(parent, QStringLiteral("bz")));
    return fields;
}

// The salesmen drop-down, keeping its text.
void fillSalesmen(QComboBox* box)
{
    // Clearing an editable combo also empties its text, and refilling it can select the first
    // name, so the text is saved before and put back after.
    runShowingErrors([box] {
        const QString text = box->currentText();
        box->clear();
        box->addItems(catalogue::salesmanNames(Data().Conn(), userContext()));
        box->setEditText(text);
    });
}

// Refuses an entry without name or amount, focusing the field; true when it may be saved.
bool entryAccepted(const OpeningEntryFields& fields, BalanceSide side)
{
    // Has to come before checkOpeningEntry(): entry() turns an amount it can't read into zero, so
    // a typing mistake would otherwise be judged as a missing amount.
    if (!numberFieldsValid({fields.amount})) return false;
    const EntryProblem problem = checkOpeningEntry(fields.entry());
    if (problem == EntryProblem::None) return true;
    ShowMessageKind(entryProblemText(side, problem), QStringLiteral("1"));
    (problem == EntryProblem::NameEmpty ? fields.name : fields.amount)->setFocus();
    return false;
}

// Columns of the list, with the side's own database names and titles where the two sides differ.
// The id is not among them, yet the handlers read it from the grid's current row, so any query
// given to the grid must return it.
QList<GridColumn> listColumns(const OpeningBalanceTexts& texts)
{
    const BalanceColumns& c = balanceColumns(texts.side);
    return {{QStringLiteral("fsrq"), QStringLiteral("发生日期"), true, 90},
            {c.code, texts.codeTitle},
            {c.name, texts.nameTitle, true, 150},
            {QStringLiteral("ywy"), QStringLiteral("业务员")},
            {c.amount, texts.amountTitle, true, 90, kAmountFormat, true},
            {QStringLiteral("yhje"), QStringLiteral("优惠金额"), true, 90, kAmountFormat, true},
            {c.paid, texts.paidTitle, true, 90, kAmountFormat, true},
            {c.settleDate, texts.settleDateTitle, true, 90},
            {c.settler, texts.settlerTitle},
            {QStringLiteral("bz"), QStringLiteral("备注"), true, 150}};
}

}  // namespace

// Texts, right keys, lookup keys and print template of a side. Both tables are filled by position,
// so a member added to or moved in OpeningBalanceTexts must change in both at the same place; most
// are strings, and a swap would compile. The tables are built once, on the first call, and last
// until the program ends, so the returned reference stays valid.
const OpeningBalanceTexts& openingBalanceTexts(BalanceSide side)
{
    static const OpeningBalanceTexts receivable{
        BalanceSide::Receivable,
        QStringLiteral("期初应收款登记"), QStringLiteral("期初应收款[修改]"), QStringLiteral("期初应收款[结款]"),
        QStringLiteral("客户编码:"), QStringLiteral("客户名称:"), QStringLiteral("应收帐款:"), QStringLiteral("实收金额:"),
        QStringLiteral("结款日期:"), QStringLiteral("收 款 人:"),
        QStringLiteral("客户编码"), QStringLiteral("客户名称"), QStringLiteral("应收帐款"), QStringLiteral("实收金额"),
        QStringLiteral("结款日期"), QStringLiteral("收款人"),
        QStringLiteral("结款"), QStringLiteral("结款[&S]"), QStringLiteral("您确定要结款吗?"),
        QStringLiteral("qx44"), QStringLiteral("qx45"), QStringLiteral("qx46"), QStringLiteral("qx47"),
        QStringLiteral("qx48"), QStringLiteral("qx49"), QStringLiteral("qx801"),
        QStringLiteral("qcyskdj_khmc"), QStringLiteral("qcyskdj_search_khmc"),
        QStringLiteral("qc_ysk.grf"),
    };
    static const OpeningBalanceTexts payable{
        BalanceSide::Payable,
        QStringLiteral("期初应付款登记"), QStringLiteral("期初应付款[修改]"), QStringLiteral("期初应付款[付款]"),
        QStringLiteral("供应商编码:"), QStringLiteral("供应商名称:"), QStringLiteral("应付帐款:"), QStringLiteral("实付金额:"),
        QStringLiteral("付款日期:"), QStringLiteral("付 款 人:"),
        QStringLiteral("供应商编码"), QStringLiteral("供应商名称"), QStringLiteral("应付帐款"), QStringLiteral("实付金额"),
        QStringLiteral("付款日期"), QStringLiteral("付款人"),
        QStringLiteral("付款"), QStringLiteral("付款[&S]"), QStringLiteral("您确定要付款吗?"),
        QStringLiteral("qx51"), QStringLiteral("qx52"), QStringLiteral("qx53"), QStringLiteral("qx54"),
        QStringLiteral("qx55"), QStringLiteral("qx56"), QStringLiteral("qx802"),
        QStringLiteral("qcyfkdj_gysmc"), QStringLiteral("qcyfkdj_search_gysmc"),
        QStringLiteral("qc_yfk.grf"),
    };
    return side == BalanceSide::Receivable ? receivable : payable;
}

// ---------------------------------------------------------------- entry fields

OpeningEntry OpeningEntryFields::entry() const
{
    // An amount that can't be read becomes zero here without a message, so callers check the field
    // first.
    return {code->text(), name->text(), typedMoney(amount->text()).value_or(Money()), fsrq->date(), ywy->currentText(),
            bz->text()};
}

void OpeningEntryFields::show(const Row& row, const BalanceColumns& columns)
{
    code->setText(row.value(columns.code).toString());
    name->setText(row.value(columns.name).toString());
    amount->setText(amountText(row.value(columns.amount)));
    const QDate date = rowDate(row.value(QStringLiteral("fsrq")));
    // Without a valid date in the row the picker keeps the date it had, for a new edit dialog the
    // current day.
    if (date.isValid()) fsrq->setDate(date);
    ywy->setEditText(row.value(QStringLiteral("ywy")).toString());
    bz->setText(row.value(QStringLiteral("bz")).toString());
}

// ---------------------------------------------------------------- the window

OpeningBalanceWindow::OpeningBalanceWindow(BalanceSide side, QWidget* parent)
    : QDialog(parent), texts_(openingBalanceTexts(side))
{
    // Everything below is created before the connections at the end, which need the widgets to
    // exist. Rights and data are not touched here; they come with FormShow().
    setWindowTitle(texts_.caption);
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    layout->addLayout(tools);
    BtnSearch = addToolButton(tools, QStringLiteral("BtnSearch"), QStringLiteral("查询"));
    BtnEdit = addToolButton(tools, QStringLiteral("BtnEdit"), QStringLiteral("修改"));
    BtnDelete = addToolButton(tools, QStringLiteral("BtnDelete"), QStringLiteral("删除"));
    BtnXls = addToolButton(tools, QStringLiteral("BtnXls"), QStringLiteral("导出"));
    BtnPrint = addToolButton(tools, QStringLiteral("BtnPrint"), QStringLiteral("打印"));
    BtnExit = addToolButton(tools, QStringLiteral("BtnExit"), QStringLiteral("关闭"));
    BtnSettle = addToolButton(tools, QStringLiteral("BtnSettle"), texts_.settleButton);
    tools->addStretch();

    auto* entry = new QHBoxLayout;
    layout->addLayout(entry);
    auto* entryGrid = new QGridLayout;
    entry->addLayout(entryGrid, 3);
    FieldGrid entryFields(this, entryGrid);
    // The fields lie in the left part of the entry area; the stretch factors 3 and 2 divide its
    // width between them and the contact group.
    fields = makeEntryFields(this, entryFields, texts_);

    PartnerGroup = new QGroupBox(QStringLiteral("客户资料"), this);
    PartnerGroup->setObjectName(QStringLiteral("PartnerGroup"));
    entry->addWidget(PartnerGroup, 2);
    auto* groupGrid = new QGridLayout(PartnerGroup);
    FieldGrid group(PartnerGroup, groupGrid);
    // Contact fields only mirror what PartnerNameChange() finds, so they can't be typed in and
    // don't take the focus.
    const auto contactEdit = [&](const QString& name, const QString& caption) {
        QLineEdit* edit = group.add(caption, makeLineEdit(PartnerGroup, name));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    };
    dh = contactEdit(QStringLiteral("dh"), QStringLiteral("电话:"));
    cz = contactEdit(QStringLiteral("cz"), QStringLiteral("传真:"));
    xm = contactEdit(QStringLiteral("xm"), QStringLiteral("联系人:"));
    dz = contactEdit(QStringLiteral("dz"), QStringLiteral("公司地址:"));
    yb = contactEdit(QStringLiteral("yb"), QStringLiteral("邮编:"));
    // Named partner_bz because the entry fields already have an input with the object name bz; it
    // shows the partner's bz column, not the entry's.
    partner_bz = contactEdit(QStringLiteral("partner_bz"), QStringLiteral("备注:"));

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnSave = makeButton(this, QStringLiteral("保存[&S]"), QStringLiteral("BtnSave"));
    BtnClose = makeButton(this, QStringLiteral("关闭[&E]"), QStringLiteral("BtnClose"));
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumns(listColumns(texts_));
    DBGrid->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    layout->addWidget(DBGrid, 1);

    connect(BtnSearch, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnSearchClick);
    connect(BtnEdit, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(BtnSettle, &QToolButton::clicked, this, &OpeningBalanceWindow::BtnSettleClick);
    connect(BtnSave, &QPushButton::clicked, this, &OpeningBalanceWindow::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Fires for typed text as well as for text set by code, so the contact data follows the name
    // however it is filled in.
    connect(fields.name, &QLineEdit::textChanged, this, &OpeningBalanceWindow::PartnerNameChange);
    // Double click and Enter on a grid row share one handler and lead to the settlement.
    connect(DBGrid, &DataGrid::rowDoubleClicked, this, &OpeningBalanceWindow::DBGridDblClick);
    connect(DBGrid, &DataGrid::enterPressed, this, &OpeningBalanceWindow::DBGridDblClick);
    FormKeyNavigate(this, {DBGrid});
}

// Separate from the constructor and called by the named classes once the base is built, when
// fields.name exists. The result is kept in lookup_ as long as the window lives.
void OpeningBalanceWindow::attachLookup() { lookup_ = LookupTargets::attach(texts_.lookupKey, fields.name); }

// Rights, dates and the list are set up again with each show event, so a window shown a second
// time doesn't keep an old filter.
void OpeningBalanceWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Applies the user's rights, then the close-out, then loads the salesmen and the list.
void OpeningBalanceWindow::FormShow()
{
    ApplyToolButtonRight(BtnSearch, texts_.rightSearch);
    ApplyButtonRight(BtnSave, texts_.rightSave);
    ApplyToolButtonRight(BtnEdit, texts_.rightEdit);
    ApplyToolButtonRight(BtnDelete, texts_.rightDelete);
    ApplyToolButtonRight(BtnXls, texts_.rightExport);
    ApplyToolButtonRight(BtnPrint, texts_.rightPrint);
    ApplyToolButtonRight(BtnSettle, texts_.rightSettle);
    // Must follow the rights, which could otherwise enable the buttons again. Once the side is
    // closed out, entries can't be added, changed or deleted; settling, searching, printing and
    // exporting still depend on the rights alone.
    if (openingClosedOut(side(), userContext().Parameters)) {
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{BtnEdit, BtnDelete, BtnSave})
            button->setEnabled(false);
    }
    fillSalesmen(fields.ywy);
    fields.fsrq->setDate(Platform::instance().today());
    runShowingErrors([this] {
        const BoundCondition query = openEntriesQuery(side(), userContext());
        DBGrid->setQuery(Data().Conn(), query.text, query.binds);
    });
}

// Looks the partner up by the name as it stands after each change. When nothing is found or the
// query fails, contact stays empty and the empty row blanks the six fields, so they never show the
// data of a previously typed partner.
void OpeningBalanceWindow::PartnerNameChange()
{
    std::optional<Row> contact;
    runShowingErrors([&] { contact = openingPartnerContact(Data().Conn(), userContext(), side(), fields.name->text()); });
    const Row row = contact.value_or(Row{});
    const std::pair<QLineEdit*, const char*> shown[] = {{dh, "dh"}, {cz, "cz"}, {xm, "xm"},
                                                        {dz, "dz"}, {yb, "yb"}, {partner_bz, "bz"}};
    for (const auto& [edit, column] : shown) edit->setText(row.value(QLatin1String(column)).toString());
}

// The handlers ask this before reading the id; without an open query or a current row there is no
// entry to work on.
bool OpeningBalanceWindow::hasRow() const { return DBGrid->isOpen() && DBGrid->currentRow() >= 0; }

void OpeningBalanceWindow::BtnSaveClick()
{
    // The enabled test repeats what a click already implies, but keeps a direct call of the
    // handler from passing by the rights or the close-out.
    if (!BtnSave->isEnabled() || !entryAccepted(fields, side())) return;
    // Insert and reload share the try, so a DbError from either one shows the message and closes
    // the window.
    try {
        addOpeningEntry(Data().Conn(), userContext(), side(), fields.entry());
        RefreshAfterSave();
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("0"), QStringLiteral("1"));
        reject();
        return;
    }
    // Reached only after a successful save: the window stays open with empty inputs and the focus
    // on the code, ready for the next entry.
    ClearFormInputs(this);
    fields.code->setFocus();
}

// Reloads the grid from the side's table after an insert or a change. The condition 1=1 filters
// nothing, so a search shown before gives way to the list in ascending id order, with a new entry
// towards its end.
void OpeningBalanceWindow::RefreshAfterSave()
{
    RefreshQuery(*DBGrid, Data().Conn(), balanceColumns(side()).table, {QStringLiteral("1=1"), {}},
                 QStringLiteral("ORDER BY id ASC"));
}

// After a settlement the grid switches to rows whose sqje, rounded to two decimals, isn't zero,
// highest id first. Rounding keeps a remainder such as 0.004 from counting as an amount.
void OpeningBalanceWindow::RefreshAfterSettle()
{
    RefreshQuery(*DBGrid, Data().Conn(), balanceColumns(side()).table, {QStringLiteral("ROUND(sqje, 2) <> 0"), {}},
                 QStringLiteral("ORDER BY id DESC"));
}

// Called by the search dialog while it is still open. Errors are shown here and don't reach the
// dialog.
void OpeningBalanceWindow::showQuery(const BoundCondition& query)
{
    runShowingErrors([&] { DBGrid->setQuery(Data().Conn(), query.text, query.binds); });
}

void OpeningBalanceWindow::BtnSearchClick()
{
    if (!BtnSearch->isEnabled()) return;
    // Nothing is read from the dialog after it closes, since it has already passed its query to
    // showQuery().
    std::unique_ptr<OpeningBalanceSearchDialog> dialog = makeSearchDialog();
    Platform::instance().execModal(dialog.get());
}

void OpeningBalanceWindow::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || !hasRow()) return;
    // The entry is read again from the database by its id, because the grid may be older than the
    // stored row. If the read fails or the entry is gone, no dialog opens.
    std::optional<Row> row;
    if (!runShowingErrors([&] {
            row = tenantRow(Data().Conn(), userContext(), balanceColumns(side()).table, DBGrid->value(QStringLiteral("id")).toLongLong());
        })
        || !row)
        return;
    std::unique_ptr<OpeningBalanceEditDialog> dialog = makeEditDialog();
    // Fills the inputs and sets the id to be updated, so it has to come before the dialog is
    // shown.
    dialog->editRow(*row);
    Platform::instance().execModal(dialog.get());
}

void OpeningBalanceWindow::BtnDeleteClick()
{
    // The order matters: the question is put last, only when the button is enabled and a row is
    // chosen.
    if (!BtnDelete->isEnabled() || !hasRow() || !confirmDelete()) return;
    const qint64 id = DBGrid->value(QStringLiteral("id")).toLongLong();
    runShowingErrors([&] {
        deleteOpeningEntry(Data().Conn(), userContext(), side(), id);
        // Refreshes the query now in the grid, so a search result stays filtered after a deletion,
        // unlike after a save.
        DBGrid->refresh();
    });
}

void OpeningBalanceWindow::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

void OpeningBalanceWindow::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printGridList(texts_.templateName, *DBGrid);
}

void OpeningBalanceWindow::BtnSettleClick()
{
    if (!BtnSettle->isEnabled() || !hasRow()) return;
    std::unique_ptr<OpeningBalanceSettleDialog> dialog = makeSettleDialog();
    // Stays false when the entry no longer exists or when reading it or the settler names fails;
    // the half-filled dialog is then dropped unseen.
    bool ready = false;
    runShowingErrors([&] {
        const auto row = tenantRow(Data().Conn(), userContext(), balanceColumns(side()).table,
                                   DBGrid->value(QStringLiteral("id")).toLongLong());
        if (!row) return;
        dialog->settleRow(*row);
        ready = true;
    });
    // Outside the error wrapper, which covers only the preparation; the dialog handles the errors
    // of its own saving.
    if (ready) Platform::instance().execModal(dialog.get());
}

// Goes through the button's handler, so a user without the settle right gets nothing from a double
// click or Enter.
void OpeningBalanceWindow::DBGridDblClick() { BtnSettleClick(); }

// ---------------------------------------------------------------- edit dialog

OpeningBalanceEditDialog::OpeningBalanceEditDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent)
    : QDialog(parent), texts_(openingBalanceTexts(side)), window_(window)
{
    setWindowTitle(texts_.editCaption);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    FieldGrid entryFields(this, grid);
    fields = makeEntryFields(this, entryFields, texts_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnModify = makeButton(this, QStringLiteral("修改[&M]"), QStringLiteral("BtnModify"));
    buttons->addWidget(BtnModify);
    connect(BtnModify, &QPushButton::clicked, this, &OpeningBalanceEditDialog::BtnModifyClick);
    FormKeyNavigate(this);
}

// Prepares the dialog for one entry. The salesmen are filled first, so that show() has the last
// word on the text of ywy, even for a name that isn't in the list.
void OpeningBalanceEditDialog::editRow(const Row& row)
{
    EntryId = row.value(QStringLiteral("id")).toLongLong();
    fillSalesmen(fields.ywy);
    fields.show(row, balanceColumns(texts_.side));
}

// Saves the inputs to the entry chosen by editRow(). Refused input leaves the dialog open; a
// DbError from the update or the reload closes it as rejected.
void OpeningBalanceEditDialog::BtnModifyClick()
{
    if (!entryAccepted(fields, texts_.side)) return;
    try {
        updateOpeningEntry(Data().Conn(), userContext(), texts_.side, EntryId, fields.entry());
        // Without a window the change is still saved, only no list is reloaded.
        if (window_) window_->RefreshAfterSave();
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("0"), QStringLiteral("1"));
        reject();
        return;
    }
    accept();
}

// ---------------------------------------------------------------- settle dialog

OpeningBalanceSettleDialog::OpeningBalanceSettleDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent)
    : QDialog(parent), texts_(openingBalanceTexts(side)), window_(window)
{
    const BalanceColumns& c = balanceColumns(side);
    setWindowTitle(texts_.settleCaption);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    FieldGrid settle(this, grid);
    Amount = settle.add(texts_.amountLabel, amountEdit(this, c.amount));
    // Amount and Paid are read-only: the user enters a discount and DiscountChange() works out
    // what is left to pay.
    Amount->setReadOnly(true);
    Discount = settle.add(QStringLiteral("优惠金额:"), amountEdit(this, QStringLiteral("yhje")));
    Paid = settle.add(texts_.paidLabel, amountEdit(this, c.paid));
    Paid->setReadOnly(true);
    SettleDate = settle.add(texts_.settleDateLabel, dateEdit(this, c.settleDate));
    Settler = settle.add(texts_.settlerLabel, makeEditableCombo(this, c.settler));
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnSettle = makeButton(this, texts_.settleDialogButton, QStringLiteral("BtnSettle"));
    buttons->addWidget(BtnSettle);
    connect(Discount, &QLineEdit::textChanged, this, &OpeningBalanceSettleDialog::DiscountChange);
    connect(BtnSettle, &QPushButton::clicked, this, &OpeningBalanceSettleDialog::BtnSettleClick);
    FormKeyNavigate(this);
}

// Loads the entry and the proposed values. It queries the settler names without catching errors,
// so the caller has to wrap the call.
void OpeningBalanceSettleDialog::settleRow(const Row& row)
{
    EntryId = row.value(QStringLiteral("id")).toLongLong();
    Settler->clear();
    Settler->addItems(settlerNames(Data().Conn(), userContext()));
    // Set after addItems(), which may select the first name. The current user is only a proposal
    // and can be overwritten.
    Settler->setEditText(userContext().CurrentUserName);
    Amount->setText(amountText(row.value(balanceColumns(texts_.side).amount)));
    Discount->setText(amountText(0.0));
    SettleDate->setDate(Platform::instance().today());
    // Called directly as well, because setText() sends textChanged only when the text differs; a
    // discount already at 0.00 would otherwise leave Paid at an older amount.
    DiscountChange();
}

// Paid is the amount less the discount: 100.00 with a discount of 5.00 gives 95.00. An empty or
// unreadable discount counts as zero, so Paid then shows the full amount while the user is typing.
void OpeningBalanceSettleDialog::DiscountChange()
{
    const Money paid = typedMoney(Amount->text()).value_or(Money()) - typedMoney(Discount->text()).value_or(Money());
    Paid->setText(amountText(paid.bound()));
}

void OpeningBalanceSettleDialog::BtnSettleClick()
{
    // The typedMoney() results below are dereferenced without a fallback, so both fields have to
    // be checked before.
    if (!numberFieldsValid({Discount, Paid})) return;
    if (!ShowMessageKind(texts_.settleQuestion, QString(), QStringLiteral("2"))) return;
    const OpeningSettlement settlement{*typedMoney(Discount->text()), *typedMoney(Paid->text()), SettleDate->date(),
                                       Settler->currentText()};
    // On an error the message is shown and the dialog stays open with its inputs; it closes only
    // when settlement and reload went through.
    if (!runShowingErrors([&] {
            settleOpeningEntry(Data().Conn(), userContext(), texts_.side, EntryId, settlement);
            if (window_) window_->RefreshAfterSettle();
        }))
        return;
    accept();
}

// ---------------------------------------------------------------- search dialog

OpeningBalanceSearchDialog::OpeningBalanceSearchDialog(BalanceSide side, OpeningBalanceWindow* window, QWidget* parent)
    : QDialog(parent), texts_(openingBalanceTexts(side)), window_(window)
{
    const BalanceColumns& c = balanceColumns(side);
    setWindowTitle(QStringLiteral("查询"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    FieldGrid search(this, grid);
    PartnerCode = search.add(texts_.codeLabel, makeLineEdit(this, c.code));
    PartnerName = search.add(texts_.nameLabel, makeLineEdit(this, c.name));
    ywy = search.add(QStringLiteral("业务员:"), makeLineEdit(this, QStringLiteral("ywy")));
    bz = search.add(QStringLiteral("备注:"), makeLineEdit(this, QStringLiteral("bz")));
    // Puts a tick box and a date side by side in one field cell. Both pointers are passed by
    // reference to be filled in, and the box gets the date's name with _bs added, such as rq1_bs
    // beside rq1.
    const auto tickedDate = [&](const QString& caption, const QString& name, QCheckBox*& tick, QDateEdit*& date) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        tick = new QCheckBox(row);
        tick->setObjectName(name + QStringLiteral("_bs"));
        date = dateEdit(row, name);
        line->addWidget(tick);
        line->addWidget(date, 1);
        search.add(caption, row);
    };
    tickedDate(QStringLiteral("发生日期:"), QStringLiteral("rq1"), rq1_bs, rq1);
    tickedDate(QStringLiteral("日期至:"), QStringLiteral("rq2"), rq2_bs, rq2);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    Btn_cx = makeButton(this, QStringLiteral("查询[F1]"), QStringLiteral("Btn_cx"));
    buttons->addWidget(Btn_cx);
    connect(Btn_cx, &QPushButton::clicked, this, &OpeningBalanceSearchDialog::Btn_cxClick);
    // F1 clicks the button instead of calling the handler, so it does nothing while the button is
    // disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, Btn_cx, &QPushButton::click);
    FormKeyNavigate(this);
}

// Uses a lookup key of its own, apart from the window's, and like there needs the name field to
// exist first.
void OpeningBalanceSearchDialog::attachLookup() { lookup_ = LookupTargets::attach(texts_.searchLookupKey, PartnerName); }

// A date whose box isn't ticked is left empty in the result, although the picker itself always
// shows one.
OpeningEntrySearch OpeningBalanceSearchDialog::search() const
{
    OpeningEntrySearch s{PartnerCode->text(), PartnerName->text(), ywy->text(), bz->text(), {}, {}};
    if (rq1_bs->isChecked()) s.from = rq1->date();
    if (rq2_bs->isChecked()) s.to = rq2->date();
    return s;
}

void OpeningBalanceSearchDialog::Btn_cxClick()
{
    // The window runs the query and shows its errors, so the dialog closes even when the search
    // fails.
    if (window_) window_->showQuery(openingEntrySearchQuery(texts_.side, userContext(), search()));
    accept();
}

}  // namespace axle::accounts
