#include "ShellFixture.h"

#include "common/KeptLists.h"
#include "schema/TemplateMaker.h"
#include "shell/PendingWork.h"
#include "shell/StockBalance.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_user.h"
#include "shell/TForm_user_change.h"
#include "shell/TForm_xtzt.h"

#include "support/RoundTripCounter.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class SignInWindowsTest : public ShellTest {
protected:
    // Picks the first account set in the chooser and lets drive handle the login window.
    void pickFirstSet(std::function<void(TForm_user&)> drive)
    {
        platform().onModal<TForm_user>(std::move(drive));
        TForm_xtzt chooser;
        chooser.show();
        ASSERT_TRUE(chooser.GridEh_zt->hasRows());
        QTest::mouseClick(chooser.BtnOk, Qt::LeftButton);
    }

    static void typeAndLogin(TForm_user& w, const QString& name, const QString& password)
    {
        w.yhmc->setEditText(name);
        w.yhmm->setText(password);
        QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
    }
};

TEST_P(SignInWindowsTest, ChooserListsTheAccountSets)
{
    TForm_xtzt chooser;
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("系统帐套[dez]"));
    const int rows = db().scalar(QStringLiteral("SELECT count(*) FROM FZ001")).toInt();
    ASSERT_GE(rows, 1);
    EXPECT_EQ(chooser.GridEh_zt->rowCount(), rows);
    EXPECT_EQ(chooser.GridEh_zt->horizontalHeaderItem(0)->text(), QStringLiteral("帐套名称"));
    EXPECT_EQ(chooser.GridEh_zt->horizontalHeaderItem(1)->text(), QStringLiteral("帐套数据库"));
    EXPECT_EQ(chooser.GridEh_zt->horizontalHeaderItem(2)->text(), QStringLiteral("创建时间"));
    QTest::mouseClick(chooser.BtnExit, Qt::LeftButton);
    EXPECT_TRUE(programEndRequested());
}

TEST_P(SignInWindowsTest, LoginCases)
{
    const struct {
        const char* name;
        const char* password;
        const char* message;  // empty: signed in
    } cases[] = {
        {"Clerk", "pw-1", ""},
        {"Clerk", "wrong", "您输入的用户名或密码不正确！"},
        {"王五", "pw-2", "您输入的用户名或密码不正确！"},  // stopped account
        {"nobody", "pw-1", "您输入的用户名或密码不正确！"},
        {"  ", "pw-1", "【用户名称】不能为空！"},
        {"SYSADMIN", "root-pw", ""},  // the built-in administrator, typed by name in another case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userContext() = UserContext{};
        const size_t before = platform().messages().size();
        bool accepted = false;
        pickFirstSet([&](TForm_user& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("用户登录[dez]"));
            // The stopped user and the built-in administrator are not offered.
            QStringList offered;
            for (int i = 0; i < w.yhmc->count(); ++i) offered << w.yhmc->itemText(i);
            EXPECT_EQ(offered, QStringList{QStringLiteral("Clerk")});
            typeAndLogin(w, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
            accepted = w.result() == QDialog::Accepted;
            if (w.isVisible()) w.reject();
        });
        const QString expected = QString::fromUtf8(c.message);
        if (expected.isEmpty()) {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(platform().messages().size(), before);
            EXPECT_TRUE(mainWindow().isVisible());
            EXPECT_EQ(userContext().TenantCode, kTenantCode);
            const QString typed = QString::fromUtf8(c.name);
            EXPECT_EQ(mainWindow().StatusPanel3->text(),
                      QStringLiteral("当前帐套：") + userContext().AccountSetName + QStringLiteral("    用户名：") + typed);
        } else {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(platform().messages().size(), before + 1);
            const Message& box = platform().messages().back();
            EXPECT_EQ(box.text, expected);
            EXPECT_EQ(box.caption, QStringLiteral("鼎川汽配"));
            EXPECT_EQ(box.icon, MessageIcon::Information);
            EXPECT_TRUE(userContext().TenantCode.isEmpty());
            EXPECT_TRUE(programEndRequested());  // leaving the login window ends the program
        }
        mainWindow().hide();
        resetProgramEnd();
    }
}

TEST_P(SignInWindowsTest, EnterWalksToTheLoginButtonAndAWrongPasswordIsTypedAgain)
{
    bool accepted = false;
    pickFirstSet([&](TForm_user& w) {
        w.yhmc->setFocus();
        w.yhmc->setEditText(QStringLiteral("Clerk"));
        QTest::keyClick(w.yhmc, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.yhmm);
        EXPECT_TRUE(platform().messages().empty());

        // On the last field Enter presses "登录[D]"; a wrong password is emptied and selected.
        w.yhmm->setText(QStringLiteral("wrong"));
        QTest::keyClick(w.yhmm, Qt::Key_Return);
        EXPECT_EQ(platform().messageTexts(), QStringList{QStringLiteral("您输入的用户名或密码不正确！")});
        EXPECT_TRUE(w.yhmm->text().isEmpty());
        EXPECT_EQ(w.focusWidget(), w.yhmm);
        EXPECT_TRUE(w.isVisible());

        // Enter on the focused button presses it.
        w.yhmm->setText(QStringLiteral("pw-1"));
        w.BtnLogin->setFocus();
        QTest::keyClick(w.BtnLogin, Qt::Key_Return);
        accepted = w.result() == QDialog::Accepted;
        if (w.isVisible()) w.reject();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(userContext().CurrentUserName, QStringLiteral("Clerk"));
    mainWindow().hide();
    resetProgramEnd();
}

TEST_P(SignInWindowsTest, StatusBarAfterSignIn)
{
    platform().setToday(QDate(2026, 12, 13));  // a Sunday
    platform().setWorkstation(QStringLiteral("SHOP-PC"), QStringLiteral("10.1.2.3"));
    pickFirstSet([&](TForm_user& w) { typeAndLogin(w, QStringLiteral("clerk"), QStringLiteral("pw-1")); });
    EXPECT_EQ(mainWindow().StatusPanel1->text(), QStringLiteral("当前日期：2026年12月13日   星期天"));
    EXPECT_EQ(mainWindow().StatusPanel2->text(), QStringLiteral("计算机名：SHOP-PC  IP:10.1.2.3"));
    EXPECT_EQ(userContext().NumberDateYMD, QStringLiteral("20261213"));
    EXPECT_EQ(userContext().CurrentUserName, QStringLiteral("Clerk"));
    EXPECT_EQ(userContext().WorkstationIP, QStringLiteral("10.1.2.3"));
}

// The sign-in as the program's start leads into it, through its windows: the
// chooser's sets, the login's users, the user typed and confirmed, then what
// the main window and its navigation panel show, read together, and the
// sign-in's log entry. Round trips are exact (the driver's count, none on
// SQLite): at most 6, on the data module's connections. What it read stands
// as each part reads it alone.
TEST_P(SignInWindowsTest, TheWholeSignInTakesAtMostSixRoundTrips)
{
    db().exec(u"UPDATE SJWH003 SET rzsz_kg = '1', kcjc = '01'"_s);  // the log entry written, a balance day
    db().exec(
        u"INSERT INTO KCGL001 (pjbm, pjmc, ck, sl, kcsx, kcxx, SOFT_ZFDMC) VALUES ('P1', '刹车片', '总库', 9, 5, 1, "
        "'TARNIK')"_s);  // overstocked
    platform().setToday(QDate(2026, 12, 13));
    closeNavigationPanel();
    const RoundTripCounter trips;
    pickFirstSet([&](TForm_user& w) { typeAndLogin(w, u"Clerk"_s, u"pw-1"_s); });
    const quint64 spent = trips.roundTrips();
    EXPECT_LE(spent, engine() == Engine::Postgres ? 6u : 0u);
    EXPECT_EQ(trips.connects(), 0u);

    ASSERT_TRUE(mainWindow().isVisible());
    const UserContext& context = userContext();
    EXPECT_EQ(context.Parameters.rzsz_kg, u"1"_s);
    EXPECT_EQ(context.UserRights, u"*qx1@"_s);
    EXPECT_EQ(keptUserNames(db(), context.TenantCode, UserNames::InUseNotAdmin), QStringList{u"Clerk"_s});
    EXPECT_EQ(
        db().scalar(u"SELECT count(*) FROM SJWH005 WHERE ms = '用户[Clerk]成功登录系统' AND cz = '登录'"_s).toInt(), 1);
    TForm_help_ywdh* panel = existingNavigationPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    QStringList counts, alone;
    for (int i = 0; i < pendingWorkItems().size(); ++i) {
        const PendingWorkItem& item = pendingWorkItems()[i];
        counts << panel->CountLabels[i]->text();
        alone << item.caption + u'[' + QString::number(countPendingWork(db(), context, item.kind, platform().today()))
                + u']';
    }
    EXPECT_EQ(counts, alone);
    EXPECT_TRUE(counts.contains(u"库存积压[1]"_s));
    EXPECT_EQ(panel->Label_kcjc->text(), u"库存结存日为[2026-12-01]请您结存库存"_s);
    EXPECT_TRUE(balanceReminder(db(), context, platform().today()).due);
    closeNavigationPanel();
}

// A second account set on the same server, listed in FZ001.
class ChangeOperatorTest : public SignInWindowsTest {
protected:
    void SetUp() override
    {
        SignInWindowsTest::SetUp();
        other_ = std::make_unique<ScratchDatabase>(GetParam());
        other_->db().exec(QStringLiteral("DELETE FROM SJWH004"));
        addUser(other_->db(), QStringLiteral("Branch"), QStringLiteral("pw-b"), "N", "N");
        db().exec(QStringLiteral("INSERT INTO FZ001 (ztm, sjk, ljc, sj, bs, sfsy) VALUES ('二号店', :sjk, :ljc, "
                                 "'2026-01-01 08:00:00', 'N', 'Y')"),
                  {{"sjk", other_->name()}, {"ljc", Database::urlFor(other_->server(), other_->name())}});
        pickFirstSet([&](TForm_user& w) { typeAndLogin(w, QStringLiteral("Clerk"), QStringLiteral("pw-1")); });
        ASSERT_EQ(Data().Conn().databaseName(), scratch().name());
    }
    void TearDown() override
    {
        installData(nullptr);
        other_.reset();
        SignInWindowsTest::TearDown();
    }

    static void pickSecondSet(TForm_user_change& w)
    {
        QTest::mouseClick(w.BtnSelect, Qt::LeftButton);
        EXPECT_EQ(w.height(), TForm_user_change::kExpandedHeight);
        EXPECT_EQ(w.BtnSelect->text(), QStringLiteral("选择帐套↑"));
        w.GridEh_zt->setCurrentCell(w.GridEh_zt->rowCount() - 1, 0);
        QTest::keyClick(w.GridEh_zt, Qt::Key_Return);
    }

    std::unique_ptr<ScratchDatabase> other_;
};

TEST_P(ChangeOperatorTest, SignInToAnotherSetSwitchesTheConnection)
{
    platform().onModal<TForm_user_change>([](TForm_user_change& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("更换用户[dez]"));
        EXPECT_EQ(w.height(), TForm_user_change::kCollapsedHeight);
        pickSecondSet(w);
        EXPECT_EQ(w.height(), TForm_user_change::kCollapsedHeight);
        EXPECT_EQ(w.yhmc->itemText(0), QStringLiteral("Branch"));
        w.yhmc->setEditText(QStringLiteral("Branch"));
        w.yhmm->setText(QStringLiteral("pw-b"));
        QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
    });
    TForm_user_change change;
    EXPECT_EQ(Platform::instance().execModal(&change), QDialog::Accepted);
    EXPECT_EQ(Data().Conn().databaseName(), other_->name());
    EXPECT_EQ(userContext().CurrentDatabase, other_->name());
    EXPECT_EQ(userContext().AccountSetName, QStringLiteral("二号店"));
    EXPECT_EQ(userContext().CurrentUserName, QStringLiteral("Branch"));
    EXPECT_EQ(mainWindow().StatusPanel3->text(), QStringLiteral("当前帐套：二号店    用户名：Branch"));
}

// The highlighted set is the chosen one, and the window says which: at show
// the set in use; a single click on another set chooses it (its users are
// offered) and the sign-in goes there; a click back chooses the set in use.
TEST_P(ChangeOperatorTest, TheHighlightedSetIsTheChosenOneAndTheWindowShowsIt)
{
    const QString inUse = userContext().AccountSetName;
    platform().onModal<TForm_user_change>([&](TForm_user_change& w) {
        EXPECT_EQ(w.L_zt->text(), u"登录帐套："_s + inUse);
        EXPECT_EQ(w.GridEh_zt->current().ztm, inUse);
        QTest::mouseClick(w.BtnSelect, Qt::LeftButton);
        const auto click = [&](int row) {
            QTest::mouseClick(w.GridEh_zt->viewport(), Qt::LeftButton, {},
                              w.GridEh_zt->visualItemRect(w.GridEh_zt->item(row, 0)).center());
        };
        click(w.GridEh_zt->rowCount() - 1);
        EXPECT_EQ(w.L_zt->text(), u"登录帐套：二号店"_s);
        EXPECT_EQ(w.yhmc->itemText(0), u"Branch"_s);
        EXPECT_EQ(w.height(), TForm_user_change::kExpandedHeight);  // a click does not fold the list
        click(0);
        EXPECT_EQ(w.L_zt->text(), u"登录帐套："_s + inUse);
        EXPECT_NE(w.yhmc->itemText(0), u"Branch"_s);
        click(w.GridEh_zt->rowCount() - 1);
        w.yhmc->setEditText(u"Branch"_s);
        w.yhmm->setText(u"pw-b"_s);
        QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
    });
    TForm_user_change change;
    EXPECT_EQ(Platform::instance().execModal(&change), QDialog::Accepted);
    EXPECT_EQ(Data().Conn().databaseName(), other_->name());
    EXPECT_EQ(userContext().AccountSetName, u"二号店"_s);
    EXPECT_EQ(userContext().CurrentUserName, u"Branch"_s);
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(ChangeOperatorTest, LeavingWithoutSignInKeepsTheSetInUse)
{
    const UserContext before = userContext();
    platform().onModal<TForm_user_change>([](TForm_user_change& w) {
        pickSecondSet(w);
        w.yhmc->setEditText(QStringLiteral("Branch"));
        w.yhmm->setText(QStringLiteral("wrong"));
        QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    TForm_user_change change;
    EXPECT_EQ(Platform::instance().execModal(&change), QDialog::Rejected);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("您输入的用户名或密码不正确！"));
    EXPECT_EQ(Data().Conn().databaseName(), scratch().name());
    EXPECT_EQ(userContext().CurrentDatabase, before.CurrentDatabase);
    EXPECT_EQ(userContext().AccountSetName, before.AccountSetName);
    EXPECT_EQ(userContext().CurrentUserName, QStringLiteral("Clerk"));
}

AXLE_ON_BOTH_ENGINES(SignInWindowsTest);
AXLE_ON_BOTH_ENGINES(ChangeOperatorTest);

}  // namespace
}  // namespace axle::test
