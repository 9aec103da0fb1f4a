#include "vouchers/VoucherWindowKit.h"
#include "common/KeptLists.h"

#include "catalogue/Dictionary.h"
#include "common/VoucherStates.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWidget>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

LineListState lineListStateOf(const DataGrid& lines)
{
    if (!lines.isOpen()) return LineListState::NeverOpened;
    return lines.recordCount() > 0 ? LineListState::OpenWithLines : LineListState::OpenEmpty;
}

void dropPlaceholderHeader(Database& db, const UserContext& context, const QString& headerTable, const QString& ywdh)
{
    if (!isPlainIdentifier(headerTable)) throw DbError(u"not a table name: "_s + headerTable);
    db.execWithNext(u"DELETE FROM "_s + headerTable + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = "_s
                        + sqlLiteral(VoucherState::Reserved),
                    {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
}

void closeVoucherWindow(Database& db, const UserContext& context, VoucherFamily family, const QString& ywdh,
                        LineListState state, const std::function<void()>& saveHeader)
{
    const QString& headerTable = voucherFamily(family).header;
    try {
        Transaction tx(db);
        switch (state) {
        case LineListState::OpenWithLines: saveHeader(); break;
        case LineListState::OpenEmpty: break;
        case LineListState::NeverOpened: dropPlaceholderHeader(db, context, headerTable, ywdh); break;
        }
        VoucherOpenLock(db, context, family).release(ywdh);
        tx.commit();
    } catch (const DbError&) {
        try {
            VoucherOpenLock(db, context, family).release(ywdh);
        } catch (const DbError&) {
            // The first error is the one the caller reports.
        }
        throw;
    }
}

std::vector<DictionaryChoice> dictionaryChoices(Database& db, const UserContext& context, const QString& lx)
{
    // A store list holds the ordinary stores only.
    const bool stores = lx == catalogue::DictionaryKinds::Store;
    std::vector<DictionaryChoice> choices;
    for (const Row& row : keptDictionary(db, context.TenantCode, lx)) {
        const QVariant kind = row.value(u"ck_bs"_s);  // none: an ordinary store
        if (stores && !kind.isNull() && kind.toString() != catalogue::kOrdinaryStore) continue;
        choices.push_back({row.value(u"mc"_s).toString(), row.value(u"bs"_s).toString(),
                           row.value(u"mc_mr"_s).toString() == "1"_L1});
    }
    return choices;
}

QString defaultChoiceName(const std::vector<DictionaryChoice>& choices)
{
    QString defaultName;
    for (const DictionaryChoice& choice : choices) {
        if (choice.isDefault) defaultName = choice.mc;
    }
    return defaultName;
}

QString fillChoiceCombo(QComboBox* combo, const std::vector<DictionaryChoice>& choices)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const DictionaryChoice& choice : choices) combo->addItem(choice.mc, choice.bs);
    return defaultChoiceName(choices);
}

void selectChoice(QComboBox* combo, const QString& name, bool firstWhenNone)
{
    const QSignalBlocker blocker(combo);
    int index = name.isEmpty() ? -1 : combo->findText(name);
    if (index < 0 && firstWhenNone && combo->count() > 0) index = 0;
    combo->setCurrentIndex(index);
    if (index < 0 && combo->isEditable()) combo->setEditText(QString());
}

void selectStoredChoice(QComboBox* combo, const QString& name, const QString& storedValue)
{
    int index = combo->findText(name);
    if (index < 0 && !name.isEmpty()) {
        combo->addItem(name, storedValue);
        index = combo->count() - 1;
    }
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

bool isTypedKey(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).category() != QChar::Other_Control;
}

bool takesTypedText(const QObject* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget);
}

bool refusedByPickOnlyCombo(const QKeyEvent* key) { return key->key() == Qt::Key_Delete || isTypedKey(key); }

void showDropDownUnder(DataGrid* list, QWidget* under, QWidget* window, Database& db, const BoundCondition& query)
{
    list->setQuery(db, query.text, query.binds);
    if (list->recordCount() == 0) {
        list->hide();
        return;
    }
    list->move(under->mapTo(window, QPoint(0, under->height())));
    list->raise();
    list->show();
}

bool keyIs(const QKeyEvent* key, QKeyCombination combination)
{
    return key->keyCombination() == combination
        || QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())) == combination;
}

bool isVoidKey(const QObject* watched, const QKeyEvent* key)
{
    return (keyIs(key, Qt::ShiftModifier | Qt::Key_D) && !takesTypedText(watched))
           || keyIs(key, Qt::ShiftModifier | Qt::Key_Delete);
}

void watchKeysOf(QWidget* widget, QObject* filter)
{
    widget->installEventFilter(filter);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) child->installEventFilter(filter);
    }
}

void clickIfEnabled(QAbstractButton* button)
{
    if (button && button->isEnabled() && button->isVisible()) button->click();
}

}  // namespace axle::vouchers
