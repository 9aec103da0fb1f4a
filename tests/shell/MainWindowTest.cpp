/*
 * Tests the main window's menu and its way out: which rights enable which items, what a command
 * hands to its opener, and which keys, passwords and questions stand in between. Rights go from
 * the user's row through SoftQxFresh to the enabled state of the items, and runCommand and the
 * keys respect that state. Instead of opening real windows, the fixture registers openers that
 * count their calls and keep the last MenuPass. The exit tests also look at the log table and at
 * the backup file in a temporary program folder.
 */
#include "common/AdminPassword.h"
#include "common/DatabaseBackup.h"
#include "common/Passwords.h"
#include "common/Settings.h"
#include "platform/PasswordDialog.h"
#include "schema/RightsCatalogue.h"
#include "shell/MenuCommands.h"
#include "shell/ProgramExit.h"
#include "shell/Rights.h"
#include "shell/TForm_Report.h"
#include "shell/TForm_main.h"
#include "support/Session.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace axle::test {
namespace {

// Compared as sets, because the order in which items are listed does not matter.
std::set<QString> names(const QStringList& list) { return {list.begin(), list.end()}; }

// The menu items that carry a right code and are enabled now.
std::set<QString> enabledRightItems()
{
    std::set<QString> enabled;
    for (const MenuItem& entry : mainMenuItems())
        if (!entry.right.isEmpty() && mainWindow().item(entry.name)->isEnabled()) enabled.insert(entry.name);
    return enabled;
}

TEST(MainMenuTable, EveryRightIsInTheCatalogue)
{
    std::set<int> catalogue;
    for (const schema::RightsTab& tab : schema::rightsCatalogue())
        for (const schema::RightItem& right : tab.items) catalogue.insert(right.number);
    int coded = 0;
    for (const MenuItem& entry : mainMenuItems()) {
        if (entry.right.isEmpty()) continue;
        ++coded;
        SCOPED_TRACE(entry.name.toStdString());
        // The number is read by skipping two characters, "qx58" giving 58, so the prefix has to be
        // certain first.
        ASSERT_TRUE(entry.right.startsWith(QLatin1String("qx")));
        EXPECT_TRUE(catalogue.count(entry.right.mid(2).toInt()));
    }
    // The same number is expected below when all rights are granted; a new item with a right
    // changes both places.
    EXPECT_EQ(coded, 96);
}

TEST(RightsRoutines, EntriesAreSoughtWholeAndWithoutCase)
{
    // An entry counts only with its marks, "*" before and "@" after. That keeps "qx1" from being
    // found in "*qx10@" and makes a bare "qx58" grant nothing. An empty code is never granted.
    const struct {
        const char* rights;
        const char* code;
        bool granted;
    } cases[] = {
        {"*qx1@", "qx1", true},     {"*qx10@", "qx1", false},       {"*QX58@", "qx58", true},
        {"*qx5@,*qx58@", "qx58", true}, {"qx58", "qx58", false},    {"", "qx58", false},
        {"*qx58@", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        EXPECT_EQ(rightsGrant(QString::fromLatin1(c.rights), QString::fromLatin1(c.code)), c.granted);
    }
}

TEST(RightsRoutines, ButtonsAreOnlyEverDisabled)
{
    // Set directly in the global context, since this test has no session and reads no user row.
    userContext().UserRights = QStringLiteral("*qx27@");
    QPushButton granted, lacking, alreadyOff;
    alreadyOff.setEnabled(false);
    ApplyButtonRight(&granted, QStringLiteral("qx27"));
    ApplySpeedButtonRight(&lacking, QStringLiteral("qx28"));
    // The right is held, yet the button stays off: these routines take away but do not give back,
    // so a button disabled for another reason remains so.
    ApplyToolButtonRight(&alreadyOff, QStringLiteral("qx27"));
    EXPECT_TRUE(granted.isEnabled());
    EXPECT_FALSE(lacking.isEnabled());
    EXPECT_FALSE(alreadyOff.isEnabled());
    QAction toolAction(nullptr), first(nullptr), second(nullptr);
    ApplyToolButtonRight(&toolAction, QStringLiteral("qx28"));
    EXPECT_FALSE(toolAction.isEnabled());
    first.setEnabled(false);
    // A menu pair is set both ways: the first action was off and comes on, and the code is matched
    // without regard to case.
    ApplyMenuPairRight(&first, &second, QStringLiteral("QX27"));
    EXPECT_TRUE(first.isEnabled());
    EXPECT_TRUE(second.isEnabled());
    // There is no fixture to tidy up, so the rights would otherwise be carried into later tests.
    userContext() = UserContext{};
}

class MainWindowTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        setProgramFolder(home_.path());
        resetProgramEnd();
        // Applies the new session's rights to the menu, so that a test starts from items that
        // match its user.
        mainWindow().SoftQxFresh();
    }

    void TearDown() override
    {
        // The openers hold this fixture and references into opens_, so they must be replaced
        // before it is destroyed.
        for (const QString& name : registered_) registerMenuCommand(name, {});
        mainWindow().hide();
        setProgramFolder(QString());
        SessionTest::TearDown();
    }

    // Registers an opener that counts its calls and keeps what it was passed.
    int& countOpens(const QString& itemName)
    {
        registered_ << itemName;
        // Both the opener and the caller keep this reference. std::map leaves it valid when
        // further items are registered; a container that moves its elements would not.
        int& count = opens_[itemName];
        registerMenuCommand(itemName, [&count, this](const MenuPass& pass) {
            ++count;
            lastPass_ = pass;
        });
        return count;
    }

    void grant(const QString& rights)
    {
        setRights(rights);
        // Changing the rights does not touch the menu by itself; the items follow only after this
        // call.
        mainWindow().SoftQxFresh();
    }

    void showActive()
    {
        TForm_main& main = mainWindow();
        main.show();
        main.activateWindow();
        // Shortcuts work only in the active window, so the key tests must wait for activation
        // before pressing anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    void enableLog()
    {
        db().exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = '1'"));
        // The switch is written first and the parameters are read afterwards; in the other order
        // the old value would be loaded.
        reloadParameters();
    }

    int logRows(const QString& description, const QString& action)
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM SJWH005 WHERE ms = :ms AND cz = :cz"),
                           {{QStringLiteral("ms"), description}, {QStringLiteral("cz"), action}})
            .toInt();
    }

    QString backupPath() const
    {
        // The time in the name is fixed, so a backup is found only while the session's clock
        // stands at that moment.
        return QDir(home_.path()).filePath(QStringLiteral("BackUp/") + userContext().CurrentDatabase +
                                           QStringLiteral("_2024-03-15 10.30.00"));
    }

    QTemporaryDir home_;
    QStringList registered_;
    std::map<QString, int> opens_;
    MenuPass lastPass_;
};

TEST_P(MainWindowTest, RightsEnableExactlyTheirItems)
{
    // The whole set of enabled items is compared, so an item enabled by mistake fails a case just
    // as a missing one does.
    const struct {
        const char* rights;
        QStringList enabled;
    } cases[] = {
        {"", {}},
        {"*qx10@", {}},  // the entry of qx10 is no entry of qx1
        {"*QX58@", {"J3_1"}},
        {"*qx1@,*qx58@,*qx15@,*qx114@,*qx155@,*qx229@,*qx270@",
         {"W1_1", "J3_1", "W1_8", "X4_2_1", "X4_10", "Z6_7_1", "U8_2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        grant(QString::fromLatin1(c.rights));
        EXPECT_EQ(enabledRightItems(), names(c.enabled));
        for (const MenuItem& entry : mainMenuItems()) {
            if (!entry.right.isEmpty()) continue;
            EXPECT_TRUE(mainWindow().item(entry.name)->isEnabled()) << entry.name.toStdString();
        }
    }

    // A user whose row is gone holds no right at all.
    grant(schema::allRightsString());
    // Shows that everything was enabled beforehand, so the empty set below is the work of the
    // refresh.
    EXPECT_EQ(enabledRightItems().size(), 96u);
    // No user has this id, so the refresh finds no row and must also clear the rights held in the
    // context.
    context().CurrentUserId = -1;
    mainWindow().SoftQxFresh();
    EXPECT_TRUE(enabledRightItems().empty());
    EXPECT_TRUE(context().UserRights.isEmpty());
}

TEST_P(MainWindowTest, HiddenItemsExistButAreNeverShown)
{
    // These have an action but belong to no menu. Entries below Z6_7 still count as shown here,
    // because their own menu exists even though nothing leads to it.
    const std::set<QString> hidden{"X4_10", "X4_11", "Z6_7", "Z6_8"};
    QList<QAction*> shown = mainWindow().menuBar()->actions();
    // The menu bar lists only the top level; the entries of all menus, nested ones included, are
    // added to it.
    for (QMenu* menu : mainWindow().findChildren<QMenu*>()) shown += menu->actions();
    for (const MenuItem& entry : mainMenuItems()) {
        QAction* action = mainWindow().item(entry.name);
        ASSERT_NE(action, nullptr) << entry.name.toStdString();
        EXPECT_EQ(action->objectName(), entry.name);
        EXPECT_EQ(action->text(), entry.caption);
        EXPECT_EQ(shown.contains(action), !hidden.count(entry.name)) << entry.name.toStdString();
    }
    EXPECT_EQ(mainWindow().menu(QStringLiteral("Z6_7"))->actions().size(), 2);
    for (const HiddenKeyItem& key : hiddenKeyItems()) {
        EXPECT_NE(mainWindow().item(key.name), nullptr);
        EXPECT_FALSE(shown.contains(mainWindow().item(key.name)));
    }

    // A hidden item's command follows its right all the same.
    int& opened = countOpens(QStringLiteral("X4_10"));
    grant(QStringLiteral("*qx155@"));
    mainWindow().runCommand(QStringLiteral("X4_10"));
    grant(QString());
    mainWindow().runCommand(QStringLiteral("X4_10"));
    // One run while qx155 was held and none after it was taken away.
    EXPECT_EQ(opened, 1);
}

TEST_P(MainWindowTest, ItemsPassTheirValues)
{
    // K5_1 comes last on purpose of the comparison: lastPass_ still holds "1=1" from X4_9, so the
    // empty pass is met only if the opener really receives empty values.
    const struct {
        const char* item;
        MenuPass pass;
    } cases[] = {
        {"J3_2_2", {"RK", "未审核入库单据", "", ""}},
        {"X4_8_3", {"TH", "暂存未退货单据", "", ""}},
        {"Z6_1", {"", "", "1=1", ""}},
        {"X4_9", {"", "", "", "1=1"}},
        {"K5_1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        int& opened = countOpens(item);
        mainWindow().item(item)->trigger();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(lastPass_.VoucherKind, c.pass.VoucherKind);
        EXPECT_EQ(lastPass_.Caption, c.pass.Caption);
        EXPECT_EQ(lastPass_.AuditFilter, c.pass.AuditFilter);
        EXPECT_EQ(lastPass_.ChaseCondition, c.pass.ChaseCondition);
    }
}

TEST_P(MainWindowTest, HiddenKeysClickTheirItemsOnlyWhileEnabled)
{
    int& sales = countOpens(QStringLiteral("X4_1"));
    int& receipts = countOpens(QStringLiteral("J3_1"));
    int& panel = countOpens(QStringLiteral("H9_4"));
    showActive();
    const auto pressAll = [] {
        QTest::keyClick(&mainWindow(), Qt::Key_Space);
        QTest::keyClick(&mainWindow(), Qt::Key_Return);
        // Return and the keypad's Enter are different keys in Qt, so each needs its own press.
        QTest::keyClick(&mainWindow(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&mainWindow(), Qt::Key_O, Qt::ControlModifier);
    };

    grant(QString());
    pressAll();
    // Besides the keys, the two other ways to a command, runCommand and the item's own trigger,
    // must also do nothing while the item is disabled.
    mainWindow().runCommand(QStringLiteral("X4_1"));
    mainWindow().item(QStringLiteral("J3_1"))->trigger();
    EXPECT_EQ(sales, 0);
    EXPECT_EQ(receipts, 0);
    // The panel opens without any right, so it already counts one.
    EXPECT_EQ(panel, 1);

    grant(QStringLiteral("*qx105@,*qx58@"));
    pressAll();
    // The counts run on from the first round. The four presses add one sale, two receipts and one
    // panel, which takes the panel from 1 to 2.
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(receipts, 2);
    EXPECT_EQ(panel, 2);

    // Ctrl+Alt+R opens the report designer, needing no right.
    platform().onModal<TForm_Report>([](TForm_Report& designer) { designer.reject(); });
    QTest::keyClick(&mainWindow(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

TEST_P(MainWindowTest, AccountSetsOnlyOnTheBuiltInSet)
{
    int& opened = countOpens(QStringLiteral("W1_1"));
    mainWindow().runCommand(QStringLiteral("W1_1"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(platform().messageTexts(), QStringList{QStringLiteral("只有系统内置帐套才能设置帐套！")});
    // Only the name in the context changes between the two calls, so it alone decides whether the
    // command opens.
    context().CurrentDatabase = QStringLiteral("VAVIDO");
    mainWindow().runCommand(QStringLiteral("W1_1"));
    EXPECT_EQ(opened, 1);
}

TEST_P(MainWindowTest, MaintenanceCommandsAskTheAdministratorPassword)
{
    const QString adminHash = hashPassword(QStringLiteral("root-pw"));
    const QString fallbackHash = hashPassword(QStringLiteral("fallback-pw"));
    // Built-in means that the admin row has nzgly "Y"; fallback means that a hash is stored in the
    // settings file. The built-in password comes first: with both present the fallback is refused,
    // and it counts only when no row is flagged. With neither, even an empty entry is refused.
    enum Setup { BuiltInOnly, BuiltInAndFallback, FallbackOnly, Neither };
    const struct {
        Setup setup;
        const char* typed;  // nullptr: cancelled
        bool opens;
    } cases[] = {
        {BuiltInOnly, "root-pw", true},          {BuiltInOnly, "wrong", false},
        {BuiltInOnly, nullptr, false},           {BuiltInAndFallback, "fallback-pw", false},
        {BuiltInAndFallback, "root-pw", true},   {FallbackOnly, "fallback-pw", true},
        {FallbackOnly, "root-pw", false},        {Neither, "", false},
        {Neither, "root-pw", false},
    };
    int& opened = countOpens(QStringLiteral("W1_8_2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setup << " " << (c.typed ? c.typed : "(cancel)"));
        const bool builtIn = c.setup == BuiltInOnly || c.setup == BuiltInAndFallback;
        const bool fallback = c.setup == BuiltInAndFallback || c.setup == FallbackOnly;
        // The hash is written in every case, so in FallbackOnly "root-pw" is refused because of
        // the flag and not for want of a stored password.
        db().exec(QStringLiteral("UPDATE SJWH004 SET nzgly = :flag, yhmm = :hash WHERE yhdm = 'admin'"),
                  {{QStringLiteral("flag"), builtIn ? QStringLiteral("Y") : QStringLiteral("N")},
                   {QStringLiteral("hash"), adminHash}});
        QSettings settings(settingsFile(), QSettings::IniFormat);
        if (fallback) settings.setValue(kFallbackAdminPasswordKey, fallbackHash);
        else settings.remove(kFallbackAdminPasswordKey);
        // Writes the file out now, so that settings objects opened by the command see the value.
        settings.sync();

        if (c.typed) platform().answerPassword(QString::fromUtf8(c.typed));
        else platform().cancelPassword();
        // The counter runs through all cases, so each one compares the difference.
        const int before = opened;
        mainWindow().runCommand(QStringLiteral("W1_8_2"));
        EXPECT_EQ(opened - before, c.opens ? 1 : 0);
    }
    // Wrong and cancelled entries are turned away without any message.
    EXPECT_TRUE(platform().messages().empty());

    // The prompt itself.
    db().exec(QStringLiteral("UPDATE SJWH004 SET nzgly = 'Y' WHERE yhdm = 'admin'"));
    platform().onModal<PasswordInputDialog>([](PasswordInputDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("密码验证"));
        EXPECT_EQ(box.promptLabel()->text(), QStringLiteral("请输入密码："));
        EXPECT_TRUE(box.edit()->text().isEmpty());
        box.edit()->setText(QStringLiteral("root-pw"));
        box.accept();
    });
    mainWindow().runCommand(QStringLiteral("W1_8_2"));
    // Three of the nine cases opened the window, and the real dialog makes the fourth.
    EXPECT_EQ(opened, 4);
}

TEST_P(MainWindowTest, ExitQuestionAnswers)
{
    enableLog();
    const QString exitLine = QStringLiteral("用户[") + context().CurrentUserName + QStringLiteral("]退出系统");
    // The order matters: the case that writes a backup comes last, because its file would stay in
    // the folder and be found by a later case that expects none. The checks after the loop read
    // that same file.
    const struct {
        MessageAnswer answer;
        bool backupFolder;
        bool ends;
        bool backupWritten;
        bool failureMessage;
    } cases[] = {
        {MessageAnswer::Cancel, true, false, false, false},
        {MessageAnswer::Yes, false, false, false, true},  // no BackUp folder
        {MessageAnswer::No, true, true, false, false},
        {MessageAnswer::Yes, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        if (c.backupFolder) QDir(home_.path()).mkpath(QStringLiteral("BackUp"));
        else QDir(QDir(home_.path()).filePath(QStringLiteral("BackUp"))).removeRecursively();
        // The flag stays set once a case has ended the program, so it is cleared before the next.
        resetProgramEnd();
        const size_t before = platform().messages().size();
        const int logged = logRows(exitLine, QStringLiteral("退出"));
        platform().answer(c.answer);
        // A case that ends the program hides the window, so it is shown and activated anew each
        // time.
        showActive();
        QTest::keyClick(&mainWindow(), Qt::Key_Escape);

        const Message& question = platform().messages().at(before);
        EXPECT_EQ(question.caption, QStringLiteral("鼎川软件"));
        EXPECT_EQ(question.text, QStringLiteral("退出系统之前您是否要备份数据库？\n\n\n是－备份退出  否－直接退出  取消－不退出"));
        EXPECT_EQ(question.icon, MessageIcon::Question);
        EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(programEndRequested(), c.ends);
        EXPECT_EQ(mainWindow().isVisible(), !c.ends);
        // Leaving is logged once whether or not a backup was asked for; cancelling or a failed
        // backup logs nothing.
        EXPECT_EQ(logRows(exitLine, QStringLiteral("退出")) - logged, c.ends ? 1 : 0);
        EXPECT_EQ(QFile::exists(backupPath()), c.backupWritten);
        QStringList after;
        // Whatever follows the question belongs to the backup: one message if it failed, otherwise
        // none.
        for (size_t i = before + 1; i < platform().messages().size(); ++i) after << platform().messages()[i].text;
        EXPECT_EQ(after, c.failureMessage ? QStringList{QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在？")}
                                          : QStringList{});
    }

    // The backup is a whole copy of the database in use.
    QFile file(backupPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An SQLite file begins with a 16-byte header, and a PostgreSQL dump in custom format begins
    // with "PGDMP".
    const QByteArray head = file.read(16);
    if (engine() == Engine::Sqlite) {
        EXPECT_TRUE(head.startsWith("SQLite format 3"));
        const int users = db().scalar(QStringLiteral("SELECT count(*) FROM SJWH004")).toInt();
        ServerConfig copyServer;
        copyServer.dataFolder = home_.path();
        // The backup's name has no .db ending, so it is copied to copy.db, where the set named
        // "copy" is looked for.
        ASSERT_TRUE(QFile::copy(backupPath(), QDir(home_.path()).filePath(QStringLiteral("copy.db"))));
        auto copy = Database::open(copyServer, QStringLiteral("copy"));
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM SJWH004")).toInt(), users);
    } else {
        EXPECT_TRUE(head.startsWith("PGDMP"));
    }
}

TEST_P(MainWindowTest, ShowRefreshesRightsOpensThePanelAndLogsTheSignIn)
{
    enableLog();
    int& panel = countOpens(QStringLiteral("H9_4"));
    // The menu is deliberately not refreshed here, so the enabled item below shows that
    // showForUser does it.
    setRights(QStringLiteral("*qx58@"));
    mainWindow().showForUser();
    EXPECT_EQ(enabledRightItems(), names({"J3_1"}));
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(logRows(QStringLiteral("用户[") + context().CurrentUserName + QStringLiteral("]成功登录系统"),
                      QStringLiteral("登录")),
              1);
}

// Gives the TEST_P bodies their engines; the backup check above branches on the one in use.
AXLE_ON_BOTH_ENGINES(MainWindowTest);

}  // namespace
}  // namespace axle::test
