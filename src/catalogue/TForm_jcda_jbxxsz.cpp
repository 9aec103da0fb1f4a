/*
 * Shows and edits the user's dictionaries in one window, with a tab for each entry of
 * dictionaryKinds() sorted onto three stacked pages. Showing the window loads every tab's grid; a
 * double click copies a row into the edits below it, and the buttons save them as a new item,
 * write them over the current row or delete that row. Saving and editing both run through write,
 * deleting through deleteCurrent, and each refreshes the grid after the database call. A kind
 * without a value or default has no edit for it, so code using bs or mc_mr has to test for null.
 */
#include "catalogue/TForm_jcda_jbxxsz.h"
#include "common/WidgetParts.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/ListWindowKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

namespace {

// Typed characters an edit accepts; keys that type nothing (arrows, Delete,
// Tab) and control characters such as Backspace always pass.
class TypedCharFilter : public QObject {
public:
    using Accepts = std::function<bool(QChar typed, const QString& text)>;
    // The edit is the filter's parent and deletes it along with itself, which is why the callers
    // can create one with new and keep no pointer.
    TypedCharFilter(QLineEdit* edit, Accepts accepts) : QObject(edit), accepts_(std::move(accepts))
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || typed.at(0).category() == QChar::Other_Control) return false;
        // This is the text before the key takes effect, so accepts_ judges the typed character
        // against what is already there.
        const QString text = static_cast<QLineEdit*>(watched)->text();
        for (const QChar c : typed) {
            // Returning true swallows the key. One refused character drops everything the key
            // press carried.
            if (!accepts_(c, text)) return true;
        }
        return false;
    }

private:
    Accepts accepts_;
};

// Takes ASCII digits only; QChar::isDigit would also let through the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

void digitsOnly(QLineEdit* edit)
{
    new TypedCharFilter(edit, [](QChar c, const QString&) { return isDigit(c); });
}

// Digits, and "." or "-" while the text holds no ".".
void rateKeys(QLineEdit* edit)
{
    // With "13" in the edit a "." passes and gives "13."; from then on a further "." or "-" is
    // swallowed and only digits go in, as in "13.5".
    new TypedCharFilter(edit, [](QChar c, const QString& text) {
        return isDigit(c) || ((c == u'.' || c == u'-') && !text.contains(u'.'));
    });
}

QList<GridColumn> gridColumns(const DictionaryKind& kind)
{
    // The name column is headed with the kind's own lx. This list only settles what is displayed:
    // write and deleteCurrent also read id, and for stores bs, from the row, so the list query
    // must go on supplying them.
    QList<GridColumn> columns{{u"mc"_s, kind.lx, true, 200}};
    switch (kind.extra) {
    case DictionaryExtra::None: break;
    case DictionaryExtra::PaymentFlag:
        columns << GridColumn(u"bs"_s, u"标识"_s) << GridColumn(u"mc_mr"_s, u"是否默认"_s);
        break;
    case DictionaryExtra::TaxRate:
        columns << GridColumn(u"bs"_s, u"税率(%)"_s) << GridColumn(u"mc_mr"_s, u"是否默认"_s);
        break;
    case DictionaryExtra::Store:
        columns << GridColumn(u"ck_bs"_s, u"标识(0-配件库 SBK-三包库 CCK-残次库)"_s, true, 240)
                << GridColumn(u"mc_mr"_s, u"是否默认"_s);
        break;
    }
    return columns;
}

const QString kDefaultHint = u"1-默认 0-不默认[只能设置一个默认值]"_s;

}  // namespace

// ---- one kind's tab ---------------------------------------------------------

DictionaryKindTab::DictionaryKindTab(const DictionaryKind& kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setObjectName(u"Tab_"_s + kind.lx);
    grid = new DataGrid(this);
    grid->setObjectName(u"grid"_s);
    grid->setColumns(gridColumns(kind));
    connect(grid, &DataGrid::rowDoubleClicked, this, &DictionaryKindTab::GridDblClick);

    mc = makeLineEdit(this, u"mc"_s);
    auto* entries = new QGridLayout;
    int line = 0;
    entries->addWidget(new QLabel(kind.lx + u":"_s, this), line, 0);
    entries->addWidget(mc, line++, 1);
    // Only the last addWidget advances line, which keeps caption, edit and hint on one grid row.
    // For a payment kind with a default, mc lands on row 0, bs on row 1 and mc_mr on row 2.
    const auto extraLine = [&](const QString& caption, QLineEdit* edit, const QString& hint) {
        entries->addWidget(new QLabel(caption, this), line, 0);
        entries->addWidget(edit, line, 1);
        entries->addWidget(new QLabel(hint, this), line++, 2);
    };
    switch (kind.extra) {
    case DictionaryExtra::None: break;
    case DictionaryExtra::PaymentFlag:
        bs = makeLineEdit(this, u"bs"_s);
        digitsOnly(bs);
        extraLine(u"标    识:"_s, bs, u"1-收款 0-未收款"_s);
        break;
    case DictionaryExtra::TaxRate:
        bs = makeLineEdit(this, u"bs"_s);
        rateKeys(bs);
        extraLine(u"税    率:"_s, bs, u"%"_s);
        break;
    // The store mark is shown in the grid but gets no edit, so write passes an empty value for it
    // and GridDblClick skips it.
    case DictionaryExtra::Store: break;
    }
    if (kind.hasDefault()) {
        mc_mr = makeLineEdit(this, u"mc_mr"_s);
        digitsOnly(mc_mr);
        extraLine(kind.extra == DictionaryExtra::Store ? u"默认:"_s : u"是否默认:"_s, mc_mr, kDefaultHint);
    }

    BtnSave = makeButton(this, u"保存[&S]"_s, u"BtnSave"_s);
    BtnEdit = makeButton(this, u"修改[&X]"_s, u"BtnEdit"_s);
    BtnDelete = makeButton(this, u"删除[&D]"_s, u"BtnDelete"_s);
    connect(BtnSave, &QPushButton::clicked, this, &DictionaryKindTab::BtnSaveClick);
    connect(BtnEdit, &QPushButton::clicked, this, &DictionaryKindTab::BtnEditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &DictionaryKindTab::BtnDeleteClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnEdit);
    buttons->addWidget(BtnDelete);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(entries);
    layout->addLayout(buttons);
}

void DictionaryKindTab::load()
{
    // The constructor sets up columns only. The query is given here, when the window shows, so
    // building the window does not touch the database.
    const BoundCondition query = dictionaryListQuery(userContext(), kind_.lx);
    grid->setQuery(Data().Conn(), query.text, query.binds);
}

// Returns null when the kind has no such edit, so callers must test the result before using it.
QLineEdit* DictionaryKindTab::editOf(DictionaryField field) const
{
    switch (field) {
    case DictionaryField::Name: return mc;
    case DictionaryField::Value: return bs;
    case DictionaryField::Default: return mc_mr;
    }
    return mc;
}

void DictionaryKindTab::write(DictionaryAction action)
{
    // Edits this kind lacks become empty strings. The entry is a copy, so changing its default
    // further down leaves the typed text alone.
    DictionaryEntry entry{mc->text(), bs ? bs->text() : QString(), mc_mr ? mc_mr->text() : QString()};
    // The check comes before any database access. A refusal shows its text, puts the cursor in the
    // field at fault if there is one, and writes nothing.
    if (const auto refusal = dictionaryEntryRefusal(kind_, entry, action)) {
        ShowMessageKind(refusal->text, u"1"_s);
        if (QLineEdit* edit = editOf(refusal->field)) edit->setFocus();
        return;
    }
    // 0 stands for a new item. An edit takes the id of the row that is current when the button is
    // clicked, whichever row filled the edits, and does nothing if no row is current.
    qint64 id = 0;
    if (action == DictionaryAction::Edit) {
        if (grid->currentRow() < 0) return;
        id = grid->value(u"id"_s).toLongLong();
    }
    Database& db = Data().Conn();
    // The id goes along so that an item which is already the default is not counted as another one
    // when it is edited.
    if (kind_.hasDefault() && entry.mc_mr == "1"_L1 && hasOtherDefault(db, userContext(), kind_.lx, id)) {
        // Answering no does not cancel the save: the item is still written, with its default
        // turned from "1" to "0".
        if (!ShowMessageKind(otherDefaultQuestion(kind_, action), QString(), u"2"_s)) entry.mc_mr = u"0"_s;
    }
    // The refresh and the clearing come after this call, so if it throws, the typed values are
    // still in the edits for another try.
    writeDictionaryItem(db, userContext(), kind_, id, entry);
    grid->refresh();
    // A saved entry is cleared, so saving again does not add it twice.
    if (action == DictionaryAction::Save) {
        // The list holds null for edits the kind lacks. After an edit the fields stay filled; only
        // a save empties them and returns to the name for the next item.
        for (QLineEdit* edit : {mc, bs, mc_mr}) {
            if (edit) edit->clear();
        }
        mc->setFocus();
    }
}

void DictionaryKindTab::BtnSaveClick()
{
    runShowingErrors([this] { write(DictionaryAction::Save); });
}

void DictionaryKindTab::BtnEditClick()
{
    runShowingErrors([this] { write(DictionaryAction::Edit); });
}

void DictionaryKindTab::BtnDeleteClick()
{
    runShowingErrors([this] { deleteCurrent(); });
}

void DictionaryKindTab::deleteCurrent()
{
    if (grid->currentRow() < 0) return;
    // Built-in stores are turned away before the confirmation, so the user is not asked about a
    // deletion that cannot happen. The test reads the row's bs value, not the ck_bs text shown in
    // the grid.
    if (kind_.extra == DictionaryExtra::Store && isBuiltInStore(grid->value(u"bs"_s))) {
        ShowMessageKind(kBuiltInStoreRefusal, u"1"_s);
        return;
    }
    if (!confirmDelete()) return;
    deleteDictionaryItem(Data().Conn(), userContext(), grid->value(u"id"_s).toLongLong());
    grid->refresh();
}

void DictionaryKindTab::GridDblClick()
{
    // Only the texts are copied and no id is remembered; write looks up the row again. Nothing is
    // stored until a button is clicked.
    if (grid->currentRow() < 0) return;
    mc->setText(grid->value(u"mc"_s).toString());
    if (bs) bs->setText(grid->value(u"bs"_s).toString());
    if (mc_mr) mc_mr->setText(grid->value(u"mc_mr"_s).toString());
}

// ---- the window ---------------------------------------------------------------

TForm_jcda_jbxxsz::TForm_jcda_jbxxsz(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jcda_jbxxsz"_s);
    setWindowTitle(u"基本信息设置"_s);
    resize(760, 520);

    BtnPjzd = makeButton(this, u"配件字典定义"_s, u"BtnPjzd"_s);
    BtnKhzd = makeButton(this, u"客户字典定义"_s, u"BtnKhzd"_s);
    BtnYgzd = makeButton(this, u"员工字典定义"_s, u"BtnYgzd"_s);
    connect(BtnPjzd, &QPushButton::clicked, this, &TForm_jcda_jbxxsz::BtnPjzdClick);
    connect(BtnKhzd, &QPushButton::clicked, this, &TForm_jcda_jbxxsz::BtnKhzdClick);
    connect(BtnYgzd, &QPushButton::clicked, this, &TForm_jcda_jbxxsz::BtnYgzdClick);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    // Each page is a tab widget added to the stack, and the returned pointer is what the side
    // buttons later pass to setCurrentWidget.
    const auto pages = [&](const QString& name) {
        auto* tabs = new QTabWidget(PageControl);
        tabs->setObjectName(name);
        PageControl->addWidget(tabs);
        return tabs;
    };
    PageControlPj = pages(u"PageControlPj"_s);
    PageControlKh = pages(u"PageControlKh"_s);
    PageControlYg = pages(u"PageControlYg"_s);
    // Tabs appear in the order of dictionaryKinds() within their page, and a kind that is neither
    // Parts nor Customers goes to the third page. tabs_ gathers them across all three pages so
    // that FormShow and tab() need not search the pages.
    for (const DictionaryKind& kind : dictionaryKinds()) {
        QTabWidget* tabs = kind.page == DictionaryPage::Parts       ? PageControlPj
                           : kind.page == DictionaryPage::Customers ? PageControlKh
                                                                    : PageControlYg;
        auto* page = new DictionaryKindTab(kind, tabs);
        tabs->addTab(page, kind.lx);
        tabs_ << page;
    }

    PanelHint = new QLabel(u"双击网格记录修改内容"_s, this);
    PanelHint->setObjectName(u"PanelHint"_s);

    auto* side = new QVBoxLayout;
    side->addWidget(BtnPjzd);
    side->addWidget(BtnKhzd);
    side->addWidget(BtnYgzd);
    side->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(PageControl, 1);
    right->addWidget(PanelHint);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(right, 1);
}

// Compares lx exactly and returns null when no tab has it, so callers must check.
DictionaryKindTab* TForm_jcda_jbxxsz::tab(const QString& lx) const
{
    for (DictionaryKindTab* page : tabs_) {
        if (page->kind().lx == lx) return page;
    }
    return nullptr;
}

void TForm_jcda_jbxxsz::showEvent(QShowEvent* event)
{
    // Loading hangs on the show event, so a window that is hidden and shown again reads the
    // dictionaries afresh.
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_jbxxsz::FormShow()
{
    // One guard surrounds the whole loop: if a tab's load throws, the tabs after it are not loaded
    // in this showing.
    runShowingErrors([this] {
        for (DictionaryKindTab* page : tabs_) page->load();
    });
    // Each showing starts on the parts page, whichever page was open before.
    BtnPjzdClick();
}

void TForm_jcda_jbxxsz::BtnPjzdClick() { PageControl->setCurrentWidget(PageControlPj); }

void TForm_jcda_jbxxsz::BtnKhzdClick() { PageControl->setCurrentWidget(PageControlKh); }

void TForm_jcda_jbxxsz::BtnYgzdClick() { PageControl->setCurrentWidget(PageControlYg); }

}  // namespace axle::catalogue
