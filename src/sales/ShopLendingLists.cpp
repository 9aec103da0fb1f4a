/*
 * Lists the borrow or lend records of a shop and lets the user search, delete, print and export
 * them. One window class serves both directions: textsOf supplies the wording and the right keys,
 * and direction_ goes into each search and delete. FormShow resets the filters but runs no search,
 * so the grid is filled only when Btn_cxClick hands the filters to lendingListQuery. The chosen
 * branches live in branchChoice_, and the combo's text is rebuilt from it after each pick. Delete
 * and print need a current row.
 */
#include "sales/ShopLendingLists.h"

#include "common/FormRoutines.h"
#include "common/GridPrint.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "shell/Rights.h"
#include "vouchers/VoucherListParts.h"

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

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// textsOf fills these by position and they are all QString, so a changed member order would still
// compile and put texts and rights in the wrong places.
struct ListTexts {
    QString caption, word, ownTitle, otherTitle, lookupKey;
    QString deleteRight, printRight, exportRight;
};

ListTexts textsOf(LendDirection direction)
{
    // The two branch titles swap with the direction: SOFT_ZFDMC is the shop that made the record,
    // which borrows in the one list and lends in the other. The three rights differ too, so each
    // list can be granted separately.
    if (direction == LendDirection::BorrowIn)
        return {u"配件借入查询"_s, u"借入"_s,   u"借入分店名"_s, u"借出分店名"_s,
                u"pjjrcx_pjmc"_s,  u"qx156"_s, u"qx157"_s,      u"qx158"_s};
    return {u"配件借出查询"_s, u"借出"_s, u"借出分店名"_s, u"借入分店名"_s,
            u"pjjccx_pjmc"_s,  u"qx160"_s, u"qx161"_s,    u"qx162"_s};
}

}  // namespace

ShopLendingList::ShopLendingList(LendDirection direction, const QString& name, QWidget* parent)
    : QDialog(parent), direction_(direction)
{
    // Only widgets and connections are made here; the rights, combo contents and defaults come
    // from FormShow.
    const ListTexts t = textsOf(direction);
    setObjectName(name);
    setWindowTitle(t.caption);
    resize(1000, 600);

    auto* filter = new QGridLayout;
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    czy = makeEditableCombo(this, u"czy"_s);
    zfdm = makeEditableCombo(this, u"zfdm"_s);
    // The combo is editable so that it can show several names at once, joined by commas, which no
    // single item could. The line edit is read-only, so the text changes through picks and not by
    // typing.
    zfdm->lineEdit()->setReadOnly(true);
    // Both objects are watched because a key press can arrive at the combo or at its line edit.
    zfdm->installEventFilter(this);
    zfdm->lineEdit()->installEventFilter(this);
    vouchers::placeLabelled(filter, 0, 0, u"配件编码:"_s, pjbm);
    vouchers::placeLabelled(filter, 0, 1, u"配件名称:"_s, pjmc);
    vouchers::placeLabelled(filter, 0, 2, u"操 作 员:"_s, czy);
    vouchers::placeLabelled(filter, 0, 3, u"总分店名:"_s, zfdm);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);
    rq1_bs->setText(t.word + u"日期:"_s);
    filter->addWidget(vouchers::matchRadioBox(this, u"R"_s, &R_jq, &R_mh), 1, 4, 1, 2);

    auto* buttons = new QHBoxLayout;
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_1 = makeButton(this, u"删除"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"打印"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出"_s, u"Btn_3"_s);
    buttons->addStretch();
    for (QPushButton* button : {Btn_cx, Btn_1, Btn_2, Btn_3}) buttons->addWidget(button);
    connect(Btn_cx, &QPushButton::clicked, this, &ShopLendingList::Btn_cxClick);
    connect(Btn_1, &QPushButton::clicked, this, &ShopLendingList::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &ShopLendingList::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &ShopLendingList::Btn_3Click);
    // activated is emitted for the user's picks only, and also when the same entry is picked
    // again. Filling the combo in FormShow therefore toggles nothing, and a second pick can take a
    // branch out.
    connect(zfdm, &QComboBox::activated, this, &ShopLendingList::zfdmPick);

    const QString money = u"0.00"_s;
    // The record's id is no column here, yet Btn_1Click reads it from the query's result, which is
    // why the list selects all columns.
    GridEh_pjjr = vouchers::makeStripedGrid(this, u"GridEh_pjjr"_s,
                                            {{u"rq"_s, u"日期"_s, true, 90},
                                             {u"SOFT_ZFDMC"_s, t.ownTitle, true, 100},
                                             {u"SOFT_ZFDMC_RC"_s, t.otherTitle, true, 100},
                                             {u"pjbm"_s, u"配件编码"_s, true, 100},
                                             {u"pjmc"_s, u"配件名称"_s, true, 130},
                                             {u"cx"_s, u"车型"_s, true, 80},
                                             {u"cd"_s, u"产地"_s, true, 70},
                                             {u"sl"_s, u"数量"_s, true, 60, {}, true},
                                             {u"jrcdj"_s, t.word + u"单价"_s, true, 70, money},
                                             summedAs({u"jrcje"_s, t.word + u"金额"_s, true, 80, money}, u"￥,0.00;-￥,0.00"_s),
                                             {u"dw"_s, u"单位"_s, true, 50},
                                             {u"ck"_s, u"仓库"_s, true, 80},
                                             {u"czy"_s, u"操作员"_s, true, 70}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(buttons);
    layout->addWidget(GridEh_pjjr, 1);
}

void ShopLendingList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event from the window system, such as a restore from minimised, must not reset the
    // filters.
    if (!event->spontaneous()) FormShow();
}

void ShopLendingList::FormShow()
{
    const ListTexts t = textsOf(direction_);
    // Applied at each show of the window, before the user can reach the buttons; the click methods
    // test isEnabled again.
    ApplyButtonRight(Btn_1, t.deleteRight);
    ApplyButtonRight(Btn_2, t.printRight);
    ApplyButtonRight(Btn_3, t.exportRight);
    // If the branches cannot be read, the operators are not filled either, but the defaults below
    // are still set.
    runShowingErrors([this] {
        FillBranchCombo(zfdm, Data().Conn(), userContext());
        FillComboFromTable(Data().Conn(), u"SJWH004"_s, u"yhmc"_s, czy);
    });
    // The stored choice and the visible text have to be set together, as zfdmPick works on the one
    // and the search reads the other.
    branchChoice_ = QStringList{userContext().TenantCode};
    zfdm->setEditText(userContext().TenantCode);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    (exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
    // The name list answers this window once it stands under its own class.
    if (!nameLookup_.attached()) nameLookup_ = LookupTargets::attach(t.lookupKey, pjmc);
}

void ShopLendingList::zfdmPick(int index)
{
    // A negative index means that no entry was picked.
    if (index < 0) return;
    // The pick has replaced the text by the name: the choice is kept apart.
    const QString name = zfdm->itemText(index);
    // A pick toggles the branch. Starting from A, picking B gives "A,B", then picking A gives "B".
    if (branchChoice_.contains(name)) branchChoice_.removeAll(name);
    else branchChoice_.append(name);
    // Taking out the last branch falls back to the own shop, so the text is never left empty by a
    // pick.
    if (branchChoice_.isEmpty()) branchChoice_.append(userContext().TenantCode);
    zfdm->setEditText(branchChoice_.join(QLatin1Char(',')));
}

// Delete and print both ask this first. isOpen is tested before the count and the current row,
// which only mean something for an open query.
bool ShopLendingList::listHoldsRows() const
{
    return GridEh_pjjr->isOpen() && GridEh_pjjr->recordCount() > 0 && GridEh_pjjr->currentRow() >= 0;
}

void ShopLendingList::Btn_cxClick()
{
    // Collects the filters afresh at each click, so a change in a field has no effect on the grid
    // until the next search.
    LendingListSearch search;
    search.direction = direction_;
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    search.czy = czy->currentText();
    search.exact = R_jq->isChecked();
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    search.from = dates.from;
    search.to = dates.to;
    // An empty text would drop the branch condition from the query. Going back to the own shop
    // keeps the search and what the window shows in step.
    if (zfdm->currentText().trimmed().isEmpty()) {
        branchChoice_ = QStringList{userContext().TenantCode};
        zfdm->setEditText(userContext().TenantCode);
    }
    search.branches = zfdm->currentText();
    // Building the query reads no database, so only running it needs the error handling.
    const BoundCondition query = lendingListQuery(userContext(), search);
    runShowingErrors([&] { GridEh_pjjr->setQuery(Data().Conn(), query.text, query.binds); });
}

void ShopLendingList::Btn_1Click()
{
    // The question is asked last, so nobody has to confirm a delete that could not happen anyway.
    if (!Btn_1->isEnabled() || !listHoldsRows() || !confirmDelete()) return;
    runShowingErrors([this] {
        // The result is not needed: false means the record was already gone, and the refresh
        // removes it from view in both cases. If the delete throws, the refresh is skipped.
        deleteLendingRecord(Data().Conn(), userContext(), direction_, GridEh_pjjr->value(u"id"_s).toLongLong());
        GridEh_pjjr->refresh();
    });
}

void ShopLendingList::Btn_2Click()
{
    // Needs a current row, as delete does; the window title, which names the direction, becomes
    // the heading passed to the printout.
    if (Btn_2->isEnabled() && listHoldsRows()) printGridAsShown(*GridEh_pjjr, windowTitle());
}

void ShopLendingList::Btn_3Click()
{
    // Unlike printing, this does not ask for rows first; the grid is handed over in whatever state
    // it is.
    if (Btn_3->isEnabled()) ExportGridToFile(*GridEh_pjjr, this);
}

bool ShopLendingList::eventFilter(QObject* watched, QEvent* event)
{
    // The branch choice takes no Delete or Backspace.
    if ((watched == zfdm || watched == zfdm->lineEdit()) && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type was tested just before. Returning true stops
        // the key here, while other keys go on to the base class.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShopLendingList::keyPressEvent(QKeyEvent* event)
{
    // click() goes through the button, so F1 takes the same path as the mouse and does nothing
    // while the button is disabled.
    if (event->key() == Qt::Key_F1) {
        Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Fixes the borrow direction and the object name; the shared class does the rest.
TForm_xsgl_pjjrcx::TForm_xsgl_pjjrcx(QWidget* parent)
    : ShopLendingList(LendDirection::BorrowIn, u"TForm_xsgl_pjjrcx"_s, parent)
{
}

// The same window for lends; the direction alone switches texts, rights and records.
TForm_xsgl_pjjccx::TForm_xsgl_pjjccx(QWidget* parent)
    : ShopLendingList(LendDirection::LendOut, u"TForm_xsgl_pjjccx"_s, parent)
{
}

}  // namespace axle::sales
