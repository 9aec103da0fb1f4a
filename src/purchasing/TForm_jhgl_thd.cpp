/*
 * Turns the shared purchase voucher window into one for returns, whose lines are picked from a
 * list of the supplier's earlier purchases. The constructor renames the inherited controls and
 * inserts the extra fields and the source list above the lines. The query dialog fills that list,
 * a double-click or Enter in it opens the add dialog for the picked row, and the edit dialog later
 * works against the same list. Keys of the added widgets arrive in familyKey, and the header
 * overrides carry transport, packing and reason to and from the voucher.
 */
#include "purchasing/TForm_jhgl_thd.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "vouchers/VoucherWindowCommand.h"
#include "vouchers/VoucherWindowKit.h"
#include "vouchers/VoucherWindowParts.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"
#include "purchasing/ReturnLineDialogs.h"
#include "vouchers/CodeIcons.h"
#include "purchasing/TForm_jhgl_thd_jd.h"
#include "purchasing/TForm_jhgl_thd_js.h"
#include "purchasing/TForm_jhgl_rklscx.h"
#include "purchasing/TForm_jhgl_thd_pjcx.h"
#include "shell/Rights.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// The keypad modifier is ignored, so Enter and Insert on the numeric keypad count as well; Shift,
// Ctrl or Alt makes the test fail.
bool plainKey(const QKeyEvent* key, Qt::Key k)
{
    return key->key() == k && !(key->modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

TForm_jhgl_thd::TForm_jhgl_thd(QWidget* parent) : PurchaseVoucherWindow(returnKind(), parent)
{
    setObjectName(u"Form_jhgl_thd"_s);
    // The return's own names of the shared window's controls.
    Btn_1->setObjectName(QString());
    Btn_2->setObjectName(QString());
    // The order of the renames matters: the inherited Btn_1 and Btn_2 give up their names first,
    // then Btn_6 becomes "Btn_2", and after that Btn_10 can become "Btn_6". In another order two
    // widgets would share a name for a while and a lookup by name could find the wrong one.
    Btn_6->setObjectName(u"Btn_2"_s);
    Btn_10->setObjectName(u"Btn_6"_s);
    // Frees the name "GridEh_rkd" for the source list created below.
    lineGrid->setObjectName(u"GridEh_rkd_mx"_s);
    lineGrid->setColumns(QList<GridColumn>{{u"ck_dd"_s, QString(u" "_s), true, 24}} + vouchers::voucherLinePartColumns()
                           + QList<GridColumn>{{u"jhdj"_s, u"单价"_s, true, 80, u"0.00"_s},
                                               {u"jhje"_s, u"金额"_s, true, 80, u"0.00"_s, true},
                                               {u"ck"_s, u"仓库"_s},
                                               {u"hw"_s, u"货位"_s}});
    // The narrow ck_dd column has a blank caption because its codes are drawn as icons.
    vouchers::showCodeIcons(*lineGrid, u"ck_dd"_s);

    auto* parts = new QWidget(this);
    auto* row = new QHBoxLayout(parts);
    row->setContentsMargins(0, 0, 0, 0);
    // The three combos are editable, so a text missing from the dictionary can still be typed, and
    // one from a loaded voucher can still be shown.
    ysfs = makeEditableCombo(parts, u"ysfs"_s);
    bzfs = makeEditableCombo(parts, u"bzfs"_s);
    thyy = makeEditableCombo(parts, u"thyy"_s);
    Btn_query = makeButton(parts, u"查询"_s, u"Btn_1"_s);
    Btn_query->setToolTip(u"快捷键:Ins 或 0"_s);
    for (const auto& [caption, field] : {std::pair<QString, QWidget*>{u"运输方式:"_s, ysfs},
                                         {u"包装方式:"_s, bzfs},
                                         {u"退货原因:"_s, thyy}}) {
        row->addWidget(new QLabel(caption, parts));
        row->addWidget(field, 1);
    }
    row->addWidget(Btn_query);
    insertAboveLines(parts);

    GridEh_source = new DataGrid(this);
    GridEh_source->setObjectName(u"GridEh_rkd"_s);
    GridEh_source->setColumns({{u"ywrq"_s, u"业务日期"_s, true, 90},
                               {u"ywdh"_s, u"业务单号"_s, true, 130},
                               {u"gysmc"_s, u"供应商名称"_s, true, 120},
                               {u"pjbm"_s, u"配件编码"_s, true, 100},
                               {u"pjmc"_s, u"配件名称"_s, true, 120},
                               {u"cx"_s, u"车型"_s},
                               {u"cd"_s, u"产地"_s},
                               {u"sl_yt"_s, u"己退数"_s, true, 60},
                               {u"sl"_s, u"数量"_s, true, 60},
                               {u"jhdj"_s, u"进货单价"_s, false, 80, u"0.00"_s},
                               {u"dw"_s, u"单位"_s, true, 50},
                               {u"ck"_s, u"仓库"_s},
                               {u"hw"_s, u"货位"_s},
                               {u"pjbz"_s, u"备注"_s, true, 120}});
    GridEh_source->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    // Controls the purchase price column, which the list above declares with false; showEvent
    // resets the toggle whenever the window is shown.
    CostColumns = new CostColumnToggle(GridEh_source, {u"jhdj"_s});
    // The "Ctrl+F" in the caption is plain text, since the action gets no shortcut. The key itself
    // is handled in familyKey.
    auto* refresh = new QAction(u"- 刷新           Ctrl+F"_s, GridEh_source->view());
    GridEh_source->view()->addAction(refresh);
    GridEh_source->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    insertAboveLines(GridEh_source);
    // Both widgets are created here, so they have to be watched explicitly for their keys to reach
    // familyKey.
    watchKeysOf(parts);
    watchKeysOf(GridEh_source);

    connect(Btn_query, &QPushButton::clicked, this, &TForm_jhgl_thd::Btn_queryClick);
    connect(refresh, &QAction::triggered, this, &TForm_jhgl_thd::RefreshSourceList);
    connect(GridEh_source, &DataGrid::rowDoubleClicked, this, &TForm_jhgl_thd::GridEh_sourcePick);
}

void TForm_jhgl_thd::showEvent(QShowEvent* event)
{
    PurchaseVoucherWindow::showEvent(event);
    CostColumns->reset();
}

// The base fills its own choices first. The Chinese texts are the dictionary names under which the
// choices are looked up, so they have to match the stored names exactly.
void TForm_jhgl_thd::familyChoicesFresh()
{
    PurchaseVoucherWindow::familyChoicesFresh();
    fillDictionaryCombo(ysfs, u"运输方式"_s);
    fillDictionaryCombo(bzfs, u"包装方式"_s);
    fillDictionaryCombo(thyy, u"退货原因"_s);
}

void TForm_jhgl_thd::addFamilyHeader(vouchers::VoucherHeader& header) const
{
    header.transport = ysfs->currentText();
    header.packing = bzfs->currentText();
    header.reason = thyy->currentText();
}

// Reverses addFamilyHeader. The reason is optional in the header and becomes an empty text when
// absent, which also clears a reason left from the voucher before.
void TForm_jhgl_thd::loadFamilyHeader(const vouchers::VoucherHeader& header)
{
    ysfs->setEditText(header.transport);
    bzfs->setEditText(header.packing);
    thyy->setEditText(header.reason.value_or(QString()));
}

QWidget* TForm_jhgl_thd::pageUpTarget() const { return GridEh_source->view(); }

// Returns true for a key that is used up here, false to let it go on to its normal handling.
bool TForm_jhgl_thd::familyKey(QObject* watched, QKeyEvent* key)
{
    const bool inSource = watched == GridEh_source->view();
    // Insert opens the query from any watched widget. Zero does so just on the numeric keypad and
    // inside the source list, so a 0 typed into a text field stays a digit.
    if (plainKey(key, Qt::Key_Insert) || (inSource && key->key() == Qt::Key_0 && (key->modifiers() & Qt::KeypadModifier))) {
        Btn_queryClick();
        return true;
    }
    if (vouchers::isVoidKey(watched, key)) {
        // The key counts as handled even when VoidKeyPress does nothing for want of the right.
        VoidKeyPress();
        return true;
    }
    if (inSource && (plainKey(key, Qt::Key_Return) || plainKey(key, Qt::Key_Enter))) {
        GridEh_sourcePick();
        return true;
    }
    if (inSource && key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_F)) {
        RefreshSourceList();
        return true;
    }
    // Ctrl+Delete in the two lists is swallowed.
    if ((inSource || watched == lineGrid->view()) && key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Delete))
        return true;
    return false;
}

void TForm_jhgl_thd::Btn_queryClick()
{
    // A refusal holds the message to show; in that case the focus moves to the supplier field and
    // no dialog opens. An empty result means that the query may go ahead.
    if (const auto refusal = sourceQueryRefusal(partnerName->text())) {
        ShowMessageKind(*refusal, u"1"_s);
        partnerName->setFocus();
        return;
    }
    TForm_jhgl_thd_pjcx dialog(partnerName->text().trimmed(), *GridEh_source, this);
    Platform::instance().execModal(&dialog);
}

void TForm_jhgl_thd::RefreshSourceList()
{
    // With a closed or empty list there is nothing to refresh and no row to return to.
    if (!GridEh_source->isOpen() || GridEh_source->recordCount() == 0) return;
    const int row = GridEh_source->currentRow();
    runShowingErrors([&] { GridEh_source->refresh(); });
    // Rows may have gone in the refresh, so the old position is capped at the last row: from row 9
    // with 7 rows left, min(9, 6) selects row 6. This also runs after a failed refresh, whose
    // error has been shown by then.
    GridEh_source->setCurrentRow(std::min(row, GridEh_source->recordCount() - 1));
}

void TForm_jhgl_thd::GridEh_sourcePick()
{
    // These are the fields handed to the add dialog. The grid has no column for id or sl_kt, so
    // the source query has to deliver them; removing them there would break picking, not the
    // display.
    addReturnLine(*GridEh_source, {u"id"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"ck"_s, u"sl_kt"_s, u"jhdj"_s, u"pjbz"_s},
                  [this](vouchers::VoucherDocument& voucher, const Row& source) {
                      return std::make_unique<TForm_jhgl_thd_add>(voucher, source, this);
                  });
}

void TForm_jhgl_thd::editCurrentLine()
{
    editReturnLine(*GridEh_source, [this](vouchers::VoucherDocument& voucher, const vouchers::DocumentLine& line) {
        return std::make_unique<TForm_jhgl_thd_edit>(voucher, line, this);
    });
}

void TForm_jhgl_thd::showPartHistory()
{
    vouchers::openModalWindow<TForm_jhgl_rklscx>([](TForm_jhgl_rklscx& window) {
        // The window has no kind of its own, so it gets the receipt prefix here: the history
        // looked up is that of receipts, not of returns.
        window.VoucherKind = receiptKind().prefix;
        window.setWindowTitle(u"己入库历史查询"_s);
        window.PageControl->setCurrentWidget(window.TabSheet2);
    });
}

void TForm_jhgl_thd::VoidKeyPress()
{
    // The void button is not shown; its right (deleting lines) still governs the key.
    if (!Btn_3->isEnabled()) return;
    voidClicked();
}

void TForm_jhgl_thd::afterNextVoucher(vouchers::NextVoucherAfter after)
{
    PurchaseVoucherWindow::afterNextVoucher(after);
    // Other ways of moving to the next voucher leave the source list open, so more lines can be
    // picked from it. After an issue a new query is needed.
    if (after == vouchers::NextVoucherAfter::Issue) GridEh_source->closeQuery();
}

void TForm_jhgl_thd::openIssueDialog() { showIssueDialog<TForm_jhgl_thd_js>(); }

// Passes on this window's kind, so the dialog offers vouchers of that kind.
void TForm_jhgl_thd::openTakeOverDialog() { showTakeOver<TForm_jhgl_thd_jd>(kind()); }

}  // namespace axle::purchasing
