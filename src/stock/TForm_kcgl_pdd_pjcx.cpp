/*
 * Finds stock rows for the stocktake window by part, store, model, origin, bin and category. One
 * filter serves both buttons: one shows the matching rows in the window's stock grid for picking,
 * the other adds them directly as lines to the current number. While a name is typed, a floating
 * list offers stock names with that beginning. Focus moves to the list, and eventFilter sends
 * typed characters back to the name edit, so typing and choosing work together.
 */
#include "stock/TForm_kcgl_pdd_pjcx.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "stock/TForm_kcgl_pdd.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_pdd_pjcx::TForm_kcgl_pdd_pjcx(TForm_kcgl_pdd* stocktake) : QDialog(stocktake), stocktake_(stocktake)
{
    setObjectName(u"Form_kcgl_pdd_pjcx"_s);
    setWindowTitle(u"配件查询"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    ck = makeEditableCombo(this, u"ck"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    hw = makeEditableCombo(this, u"hw"_s);
    pjfl = makeEditableCombo(this, u"pjfl"_s);
    BtnQuery = makeButton(this, u"查询配件[F1]"_s, u"BtnQuery"_s);
    BtnQuery->setShortcut(Qt::Key_F1);
    BtnCount = makeButton(this, u"按条件盘点[F2]"_s, u"BtnCount"_s);
    BtnCount->setShortcut(Qt::Key_F2);
    connect(BtnQuery, &QPushButton::clicked, this, &TForm_kcgl_pdd_pjcx::BtnQueryClick);
    connect(BtnCount, &QPushButton::clicked, this, &TForm_kcgl_pdd_pjcx::BtnCountClick);

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> fields[] = {{"配件编码:", pjbm}, {"配件名称:", pjmc}, {"仓库:", ck},
                                                       {"车型:", cx},       {"产地:", cd},       {"货位:", hw},
                                                       {"配件分类:", pjfl}};
    int row = 0;
    for (const auto& [caption, control] : fields) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        layout->addWidget(control, row++, 1);
    }
    layout->addWidget(BtnQuery, row, 0);
    layout->addWidget(BtnCount, row, 1);

    // The name list floats under the name edit, over the controls below it.
    NameList = new QListWidget(this);
    NameList->setObjectName(u"NameList"_s);
    NameList->hide();
    connect(NameList, &QListWidget::itemDoubleClicked, this, &TForm_kcgl_pdd_pjcx::NameListPick);
    connect(pjmc, &QLineEdit::textChanged, this, &TForm_kcgl_pdd_pjcx::pjmcChange);

    FormKeyNavigate(this, {NameList});
    // Qt runs the filter installed last first. Installing these after FormKeyNavigate lets
    // eventFilter see the keys of both controls ahead of any filter set there.
    pjmc->installEventFilter(this);
    NameList->installEventFilter(this);
}

void TForm_kcgl_pdd_pjcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_kcgl_pdd_pjcx::FormShow()
{
    // The combo boxes are filled in one guarded call, so the first error leaves the later ones
    // unfilled. The focus is set in either case.
    runShowingErrors([this] {
        fillDictionaryCombo(ck, catalogue::DictionaryKinds::Store);
        fillDictionaryCombo(cx, catalogue::DictionaryKinds::VehicleModel);
        fillDictionaryCombo(cd, catalogue::DictionaryKinds::Origin);
        fillDictionaryCombo(hw, catalogue::DictionaryKinds::Bin);
        fillDictionaryCombo(pjfl, catalogue::DictionaryKinds::PartCategory);
    });
    pjmc->setFocus();
}

StockLookupFilter TForm_kcgl_pdd_pjcx::filter() const
{
    // The values are matched to StockLookupFilter by position. They are all strings, so a swapped
    // pair would compile and search the wrong field.
    return {pjbm->text(),      pjmc->text(),     ck->currentText(),  cx->currentText(),
            cd->currentText(), hw->currentText(), pjfl->currentText()};
}

void TForm_kcgl_pdd_pjcx::BtnQueryClick()
{
    const BoundCondition condition = stockLookupCondition(userContext(), filter());
    // The stock grid's double-click needs id, which SELECT * delivers. Sorting by id after pjmc
    // settles the order of rows that share a name.
    stocktake_->showStock({u"SELECT * FROM KCGL001 WHERE "_s + condition.text + u" ORDER BY pjmc, id"_s, condition.binds});
    stocktake_->GridEh_kc->setFocus();
    accept();
}

void TForm_kcgl_pdd_pjcx::BtnCountClick()
{
    // Uses the same condition as the query button, but on the database: it adds what matches now,
    // whatever the stock grid shows. On an error the dialog stays open with its filter.
    const bool added = runShowingErrors([this] {
        addStocktakeLinesWhere(Data().Conn(), userContext(), stocktake_->number(), stocktake_->zdy->text(),
                               stockLookupCondition(userContext(), filter()));
    });
    if (!added) return;
    stocktake_->reloadLines();
    accept();
}

void TForm_kcgl_pdd_pjcx::pjmcChange(const QString& text)
{
    // NameListPick sets the text itself, which also emits textChanged. Without this test the list
    // would open again straight after a choice.
    if (picking_) return;
    QStringList names;
    try {
        names = stockNamesBeginningWith(Data().Conn(), userContext(), text);
    } catch (const DbError&) {
        // A list that cannot be read is not offered.
    }
    // Empty stands for no match as well as for a failed read; both close the list and leave the
    // typed text alone.
    if (names.isEmpty()) {
        closeNameList();
        return;
    }
    NameList->clear();
    NameList->addItems(names);
    // With the first row current, Enter takes the first name without an arrow key.
    NameList->setCurrentRow(0);
    // Edit and list share the dialog as parent, so the coordinates need no conversion. An edit at
    // y 40 with height 24 puts the top of the list at 64.
    NameList->setGeometry(pjmc->x(), pjmc->y() + pjmc->height(), pjmc->width(), 120);
    NameList->show();
    NameList->raise();
    NameList->setFocus();
}

void TForm_kcgl_pdd_pjcx::NameListPick()
{
    QListWidgetItem* item = NameList->currentItem();
    if (!item) return;
    picking_ = true;
    // The text is copied before closeNameList, whose clear() deletes the item. The focus is set
    // last, because hiding a focused widget makes Qt move the focus on.
    pjmc->setText(item->text());
    picking_ = false;
    closeNameList();
    pjmc->setFocus();
}

void TForm_kcgl_pdd_pjcx::closeNameList()
{
    NameList->hide();
    NameList->clear();
}

// Returning true swallows a key, returning false lets the control handle it. Besides Down in the
// name edit, the special handling concerns keys pressed in the list.
bool TForm_kcgl_pdd_pjcx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == pjmc) {
        if (key->key() != Qt::Key_Down || !NameList->isVisible()) return false;
        NameList->setFocus();
        return true;
    }
    if (watched != NameList) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Swallowed here, as an Enter passed on could reach the dialog and press its default
        // button.
        NameListPick();
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) return true;
    // Letters, digits and backspace edit the name as if typed there.
    const QString text = key->text();
    // Arrow and page keys carry no text, so they stay with the list and move its selection. Shift
    // is not excluded below, so capitals can be typed too.
    const bool typing = key->key() == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).isLetterOrNumber());
    if (!typing || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // After "a" has opened the list, a "b" pressed there is sent to the edit, which then holds
    // "ab" and refills the list through pjmcChange. The copy passes this filter again as a key of
    // pjmc and is let through, since it is not Down. sendEvent returns after delivery, so a local
    // event is enough.
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
    QCoreApplication::sendEvent(pjmc, &copy);
    return true;
}

}  // namespace axle::stock
