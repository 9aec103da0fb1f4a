// The keys of the main window and of the navigation panel beside it, on a
// real window system: both windows shown, one made active through the window
// manager, each key pressed through the X server. Space runs "1.销售单",
// Return and the keypad's Enter run "1.入库单" in whichever window is
// active; Esc on the main window asks the exit question, on the panel it
// hides the panel.

#include "shell/NavigationFixture.h"

#include "shell/ProgramExit.h"

#include <QProcess>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kExitQuestion = u"退出系统之前您是否要备份数据库？\n\n\n是－备份退出  否－直接退出  取消－不退出"_s;

class NavigationKeysTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        recordCommands({u"X4_1"_s, u"J3_1"_s, u"H9_4"_s});
        mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    }
    void TearDown() override
    {
        mainWindow().hide();
        NavigationTest::TearDown();
    }

    static void xdotool(const QStringList& args) { ASSERT_EQ(QProcess::execute(u"xdotool"_s, args), 0) << args.join(u' ').toStdString(); }

    // Made active by the window manager, as a click on its title would.
    static void activate(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        xdotool({u"windowactivate"_s, u"--sync"_s, QString::number(window.winId())});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_P(NavigationKeysTest, EachKeyRunsItsCommandInTheActiveWindow)
{
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    const struct {
        const char* key;  // the X key name
        QStringList runs;
    } keys[] = {{"space", {u"X4_1"_s}}, {"Return", {u"J3_1"_s}}, {"KP_Enter", {u"J3_1"_s}}};
    for (QWidget* window : {static_cast<QWidget*>(&mainWindow()), static_cast<QWidget*>(&panel)}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(window->metaObject()->className() + std::string(" ") + k.key);
            activate(*window);
            forgetRuns();
            xdotool({u"key"_s, QString::fromLatin1(k.key)});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !runs().isEmpty(); }));
            EXPECT_EQ(runs(), k.runs);
            EXPECT_TRUE(platform().messages().empty());
        }
    }

    // Esc on the panel hides it and asks nothing.
    activate(panel);
    xdotool({u"key"_s, u"Escape"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); }));
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_TRUE(mainWindow().isVisible());

    // Esc on the main window asks the exit question; cancelled, nothing ends.
    resetProgramEnd();
    activate(mainWindow());
    platform().answer(MessageAnswer::Cancel, kExitQuestion);
    xdotool({u"key"_s, u"Escape"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !platform().messages().empty(); }));
    EXPECT_FALSE(programEndRequested());
    EXPECT_TRUE(mainWindow().isVisible());
}

AXLE_ON_BOTH_ENGINES(NavigationKeysTest);

}  // namespace
}  // namespace axle::test
