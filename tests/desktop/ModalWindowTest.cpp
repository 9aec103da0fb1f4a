// A modal window minimised through the window manager (openbox offers
// minimise on every window) comes back on the screen at once, shown by the
// real platform as every modal window is.

#include "platform/Platform.h"

#include <QDialog>
#include <QEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// The window manager's word on the window: "Normal" or "Iconic".
QString managedState(const QWidget& window)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-id"_s, QString::number(window.winId()), u"WM_STATE"_s});
    xprop.waitForFinished();
    const QString answer = QString::fromLatin1(xprop.readAllStandardOutput());
    return answer.contains(u"Iconic"_s) ? u"Iconic"_s : answer.contains(u"Normal"_s) ? u"Normal"_s : QString();
}

// Whether the window was ever minimised.
class MinimisedSeen final : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) seen = true;
        return false;
    }
};

TEST(ModalWindow, MinimisedThroughTheWindowManagerItComesBack)
{
    const std::unique_ptr<Platform> real = makeRealPlatform();
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    dialog.setWindowTitle(u"新增用户"_s);
    MinimisedSeen minimised;
    dialog.installEventFilter(&minimised);
    bool back = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowExposed(&dialog)
            && QTest::qWaitFor([&] { return managedState(dialog) == u"Normal"_s; })) {
            QProcess::execute(u"xdotool"_s, {u"windowminimize"_s, QString::number(dialog.winId())});
            back = QTest::qWaitFor([&] { return minimised.seen; })
                   && QTest::qWaitFor([&] { return managedState(dialog) == u"Normal"_s && !dialog.isMinimized(); });
        }
        dialog.reject();
    });
    real->execModal(&dialog);
    EXPECT_TRUE(minimised.seen);
    EXPECT_TRUE(back);
}

}  // namespace
}  // namespace axle::test
