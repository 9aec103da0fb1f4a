#include "common/FormRoutines.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace axle {

namespace {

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
            // A button takes Enter as its click.
            if (qobject_cast<QAbstractButton*>(focus)) return false;
            if (isGrid(focus)) return false;
            moveFocus(focus, true);
            return true;
        }
        if (key->key() == Qt::Key_Left && !isGrid(focus)) {
            moveFocus(focus, false);
            return true;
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

}  // namespace axle
