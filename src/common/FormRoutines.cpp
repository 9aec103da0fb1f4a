#include "common/FormRoutines.h"
#include "common/KeptLists.h"

#include "platform/Platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <stdexcept>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

const char* const kBranchComboProperty = "axleBranchCombo";

// Refills a combo's items; an editable combo keeps its text, a drop-down list
// starts with no choice.
void refill(QComboBox* combo, const QStringList& items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    if (combo->isEditable()) combo->setEditText(text);
    else combo->setCurrentIndex(-1);
}

void requirePlainIdentifier(const QString& name)
{
    if (!isPlainIdentifier(name)) throw std::invalid_argument("not a plain identifier: " + name.toStdString());
}

const char* const kDefaultButtonProperty = "axleDefaultButton";

// What Enter stops at: the fields a user types into or ticks, not buttons,
// read-only edits or grids.
bool isInputField(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)
           || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

bool isPushButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget)
           && !qobject_cast<const QRadioButton*>(widget);
}

class KeyNavigator : public QObject {
public:
    KeyNavigator(QWidget* form, QList<QWidget*> grids) : QObject(form), form_(form)
    {
        for (QWidget* grid : grids) grids_ << QPointer<QWidget>(grid);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        QWidget* focus = form_->focusWidget();
        if (!focus || watched != focus) return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (isGrid(focus)) return false;
            enter(focus);
            return true;
        }
        if (key->key() == Qt::Key_Left && !isGrid(focus)) {
            moveFocus(focus, false);
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            if (auto* combo = qobject_cast<QComboBox*>(focus)) return stepIntoList(combo, key->key() == Qt::Key_Down);
        }
        return false;
    }

    // The focus moves as Tab and Shift+Tab move it.
    static void moveFocus(QWidget* focus, bool forward)
    {
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(focus, &tab);
    }

    void watch(QWidget* widget) { widget->installEventFilter(this); }

private:
    // A focused button takes Enter as its click and, unless it is the form's
    // default or its command moved the focus, hands the focus on as Tab
    // does, so that the next Enter goes on instead of clicking it again; a
    // field hands the focus to the next input field; after the last one Enter
    // presses the default button, or without one moves on as Tab does.
    void enter(QWidget* focus)
    {
        if (isPushButton(focus)) {
            const QPointer<QWidget> clicked(focus);
            if (focus->isEnabled()) static_cast<QAbstractButton*>(focus)->click();
            if (clicked && clicked->hasFocus() && clicked != defaultButton()) moveFocus(clicked, true);
            return;
        }
        if (QWidget* next = nextInputField(focus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        QAbstractButton* button = defaultButton();
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
        moveFocus(focus, true);
    }

    // The button setFormDefaultButton named, if any.
    QAbstractButton* defaultButton() const
    {
        return qobject_cast<QAbstractButton*>(form_->property(kDefaultButtonProperty).value<QObject*>());
    }

    // The form's next input field after the focus in the focus chain; none
    // when the focus is on the last one.
    QWidget* nextInputField(QWidget* focus) const
    {
        bool passed = false;
        for (QWidget* widget = form_->nextInFocusChain(); widget && widget != form_; widget = widget->nextInFocusChain()) {
            if (widget == focus) {
                passed = true;
                continue;
            }
            if (passed && form_->isAncestorOf(widget) && widget->window() == form_->window() && isInputField(widget)
                && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
                && !widget->focusProxy() && !isGrid(widget))
                return widget;
        }
        return nullptr;
    }

    // Up and Down in a drop-down whose text names no item start at the last
    // or the first item, so every item is reached, also the first and an only one.
    static bool stepIntoList(QComboBox* combo, bool down)
    {
        if (combo->count() == 0 || combo->view()->isVisible()) return false;
        const int index = combo->currentIndex();
        const bool onItem = index >= 0 && (!combo->isEditable() || combo->currentText() == combo->itemText(index));
        if (onItem) return false;
        const int item = down ? 0 : combo->count() - 1;
        combo->setCurrentIndex(item);
        if (combo->isEditable()) combo->setEditText(combo->itemText(item));
        // As a choice by the arrow keys always is.
        Q_EMIT combo->activated(item);
        Q_EMIT combo->textActivated(combo->itemText(item));
        return true;
    }

    bool isGrid(QWidget* widget) const
    {
        for (const auto& grid : grids_) {
            if (grid && (grid == widget || grid->isAncestorOf(widget))) return true;
        }
        return false;
    }

    QWidget* form_;
    QList<QPointer<QWidget>> grids_;
};

}  // namespace

void FormKeyNavigate(QWidget* form, const QList<QWidget*>& grids)
{
    auto* navigator = new KeyNavigator(form, grids);
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) navigator->watch(child);
    }
}

void setFormDefaultButton(QWidget* form, QAbstractButton* button)
{
    form->setProperty(kDefaultButtonProperty, QVariant::fromValue<QObject*>(button));
}

void ClearFormInputs(QWidget* form)
{
    const QDate date = Platform::instance().today();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // The edits inside spin boxes, date edits and combo boxes belong to them.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) || qobject_cast<QComboBox*>(edit->parentWidget())) {
            continue;
        }
        edit->clear();
    }
    for (QComboBox* combo : form->findChildren<QComboBox*>()) {
        const QString text = isBranchCombo(combo) ? userContext().TenantCode : QString();
        if (combo->isEditable()) combo->setEditText(text);
        else combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
    }
    for (QDateTimeEdit* edit : form->findChildren<QDateTimeEdit*>()) edit->setDate(date);
}

void markBranchCombo(QComboBox* combo) { combo->setProperty(kBranchComboProperty, true); }

bool isBranchCombo(const QWidget* widget) { return widget->property(kBranchComboProperty).toBool(); }

void FillComboFromTable(Database& db, const QString& table, const QString& column, QComboBox* combo,
                        const BoundCondition& condition)
{
    requirePlainIdentifier(table);
    requirePlainIdentifier(column);
    QString sql = u"SELECT "_s + column + u" FROM "_s + table + u" WHERE SOFT_ZFDMC = :fc_tenant"_s;
    if (!condition.text.trimmed().isEmpty()) sql += u" AND ("_s + condition.text + u")"_s;
    sql += u" ORDER BY id"_s;
    Binds binds = condition.binds;
    binds.insert(u"fc_tenant"_s, userContext().TenantCode);
    QStringList items;
    for (const Row& row : keptRows(db, table, sql, binds)) items.append(row.value(column.toLower()).toString());
    refill(combo, items);
}

void FillComboFromDictionary(Database& db, QComboBox* combo, const QString& lx)
{
    QStringList items;
    for (const Row& row : keptDictionary(db, userContext().TenantCode, lx)) items << row.value(u"mc"_s).toString();
    refill(combo, items);
}

void FillComboWithEmployees(Database& db, QComboBox* combo, bool salesmenOnly)
{
    refill(combo, keptEmployeeNames(db, userContext().TenantCode, salesmenOnly));
}

void FillComboWithUsers(Database& db, QComboBox* combo, UserNames which)
{
    refill(combo, keptUserNames(db, userContext().TenantCode, which));
}

QStringList BranchesInScope(Database& db, const UserContext& context)
{
    QStringList placeholders;
    Binds binds;
    for (const QString& entry : context.QueryScope.split(QLatin1Char(','))) {
        QString name = entry.trimmed();
        while (name.startsWith(QLatin1Char('@'))) name.remove(0, 1);
        while (name.endsWith(QLatin1Char('@'))) name.chop(1);
        if (name.isEmpty()) continue;
        const QString key = u"fb_"_s + QString::number(placeholders.size());
        placeholders.append(QLatin1Char(':') + key);
        binds.insert(key, name);
    }
    QStringList items;
    if (!placeholders.isEmpty()) {
        QSqlQuery query = db.exec(u"SELECT zfdjc FROM SJWH001 WHERE zfdjc IN ("_s + placeholders.join(u", "_s)
                                      + u") ORDER BY id"_s,
                                  binds);
        while (query.next()) items.append(query.value(0).toString());
    }
    return items;
}

void FillBranchCombo(QComboBox* combo, Database& db, const UserContext& context)
{
    markBranchCombo(combo);
    refill(combo, BranchesInScope(db, context));
}

bool PasswordInputBox(const QString& caption, const QString& prompt, QString& value)
{
    const std::optional<QString> typed = Platform::instance().passwordInput(caption, prompt, value);
    if (typed) value = *typed;
    return typed.has_value();
}

}  // namespace axle
