#include "platform/ButtonKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

namespace axle {

namespace {

// How long the press stays shown after the command ran.
constexpr int kPressShownMs = 100;

class ButtonKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button) return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Several buttons on one key: Qt moves the focus between them.
        if (shortcut->isAmbiguous() || shortcut->key() != button->shortcut() || !button->isEnabled()) return false;
        press(button);
        return true;
    }

private:
    static void press(QAbstractButton* button)
    {
        const QPointer<QAbstractButton> guard(button);
        button->setDown(true);
        button->repaint();
        button->click();
        if (!guard) return;
        button->setDown(true);
        QTimer::singleShot(kPressShownMs, button, [guard] {
            if (guard) guard->setDown(false);
        });
    }
};

}  // namespace

void pressButtonsAtOnce(QCoreApplication& app) { app.installEventFilter(new ButtonKeyFilter(&app)); }

}  // namespace axle
