// The Help menu: the about box's lines from the settings, help and web site
// that say so when missing, and the navigation panel's place and stacking.

#include "NavigationFixture.h"

#include "common/Settings.h"
#include "shell/TForm_help_gywm.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

namespace axle::test {
namespace {

class HelpMenuTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        previousFolder_ = programFolder();
        setProgramFolder(home_.path());
    }
    void TearDown() override
    {
        closeNavigationPanel();
        setProgramFolder(previousFolder_);
        NavigationTest::TearDown();
    }

    void setting(const QString& key, const QString& value)
    {
        QSettings(settingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    static QStringList lineTexts(const TForm_help_gywm& box)
    {
        QStringList texts;
        for (const QLabel* line : box.Lines) texts << line->text();
        return texts;
    }

    QTemporaryDir home_;
    QString previousFolder_;
};

TEST_P(HelpMenuTest, TheAboutBoxShowsTheVersionAndTheInstallationsLinesInAWideEnoughWindow)
{
    {
        TForm_help_gywm box;
        const QStringList texts = lineTexts(box);
        ASSERT_EQ(texts.size(), 5);
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("版本："))) << texts[1].toStdString();
        EXPECT_GT(texts[1].size(), 3);
        EXPECT_EQ(texts.mid(2), (QStringList{QStringLiteral("用户单位：未设置"), QStringLiteral("联系电话：未设置"),
                                             QStringLiteral("网址：未设置")}));
    }
    setting(QStringLiteral("about/owner"), QStringLiteral("东城汽配行"));
    setting(QStringLiteral("about/telephone"), QStringLiteral("0571-88888888"));
    setting(QStringLiteral("about/website"), QStringLiteral("www.example.com"));
    TForm_help_gywm box;
    EXPECT_EQ(lineTexts(box).mid(2), (QStringList{QStringLiteral("用户单位：东城汽配行"),
                                                  QStringLiteral("联系电话：0571-88888888"),
                                                  QStringLiteral("网址：www.example.com")}));
    box.show();
    EXPECT_GE(box.width(), 360);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("关于软件"));
}

TEST_P(HelpMenuTest, HelpWithoutItsFileAndTheWebSiteWithoutAnAddressSaySo)
{
    mainWindow().runCommand(QStringLiteral("H9_1"));
    mainWindow().runCommand(QStringLiteral("H9_3"));
    EXPECT_EQ(platform().messageTexts(), (QStringList{kHelpFileMissingText, kWebSiteMissingText}));
}

TEST_P(HelpMenuTest, ThePanelStaysAboveTheMainWindowOnlyOpensBesideItsWorkingAreaAndKeepsItsPlace)
{
    const QRect screen = mainWindow().screen()->availableGeometry();
    mainWindow().setGeometry(screen);
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    // A dialog of the main window, not one above every window: a modal
    // dialog or a message box is never hidden behind it. Not a tool window,
    // whose parent's keys would stay live beside its own.
    EXPECT_EQ(panel.parentWidget(), &mainWindow());
    EXPECT_EQ(panel.windowType(), Qt::Dialog);
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(panel.isModal());
    // Beside the working area, at its right edge, not in its middle.
    EXPECT_GT(panel.x(), mainWindow().geometry().center().x());
    EXPECT_LE(panel.frameGeometry().right(), mainWindow().geometry().right());

    // Where the user leaves it, it opens again.
    panel.move(100, 120);
    panel.hide();
    closeNavigationPanel();
    EXPECT_EQ(showNavigationPanel(&mainWindow()).pos(), QPoint(100, 120));

    // A place left off the screen comes back onto it.
    existingNavigationPanel()->hide();
    closeNavigationPanel();
    QSettings(settingsFile(), QSettings::IniFormat).setValue(TForm_help_ywdh::kPositionSetting, QPoint(-195, 40));
    EXPECT_EQ(showNavigationPanel(&mainWindow()).pos(), QPoint(screen.left(), 40));
}

AXLE_ON_BOTH_ENGINES(HelpMenuTest);

}  // namespace
}  // namespace axle::test
