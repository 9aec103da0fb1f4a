/*
 * Plays user administration through its windows: the user list with its add and edit dialog, the
 * rights page, the change of one's own password and the main menu that opens them. A test scripts
 * the modal dialogs and answers first, then clicks, because the click does not return until the
 * dialog has closed. Results are checked on three sides: the widgets, the user row in SJWH004 and
 * the log lines. One test follows a user from creation through the granting of rights to sign-in
 * and the state of the menu, so it ties the other parts together.
 */
#include "UsersFixture.h"

#include "admin/TForm_sjwh_xgmm.h"
#include "admin/TForm_sjwh_xtrz.h"
#include "admin/TForm_sjwh_xtyh.h"
#include "admin/TForm_sjwh_xtyh_add.h"
#include "admin/UserCommands.h"

#include "common/ParameterLoad.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
#include "schema/RightsCatalogue.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_main.h"

#include <QAction>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::admin;

// Finds users by name in the grid and the drop-down, since their positions shift as users are
// added and deleted.
class UserWindowsTest : public UsersSession {
protected:
    // Creates the user with saveUser() directly, for tests in which the add dialog is not the
    // subject. It uses EXPECT because an ASSERT cannot stand in a function that returns a value.
    qint64 addUser(const QString& name)
    {
        EXPECT_EQ(saveUser(db(), context(), newUser(name)), UserSaveResult::Saved);
        return userRow(name).value("id").toLongLong();
    }

    static QStringList listed(const DataGrid& grid)
    {
        QStringList names;
        for (int r = 0; r < grid.recordCount(); ++r) names << grid.value(r, QStringLiteral("yhmc")).toString();
        return names;
    }

    // A name that is not listed fails here, but the ASSERT ends only this helper and the calling
    // test goes on.
    static void selectUser(TForm_sjwh_xtyh& w, const QString& name)
    {
        const int row = listed(*w.GridEh_yh).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        w.GridEh_yh->setCurrentRow(row);
    }

    // Picks a name as a user would. setCurrentIndex() alone does not emit activated(), which Qt
    // keeps for a choice made by the user, so the signal is emitted by hand.
    static void chooseInDropDown(TForm_sjwh_xtyh& w, const QString& name)
    {
        const int index = w.yhmc->findText(name);
        ASSERT_GE(index, 0);
        w.yhmc->setCurrentIndex(index);
        Q_EMIT w.yhmc->activated(index);
    }

    QString rightsOf(const QString& name) { return userRow(name).value("yhqx").toString(); }
};

TEST_P(UserWindowsTest, AddEditAndDeleteThroughTheWindow)
{
    TForm_sjwh_xtyh w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统用户"));
    EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("用户列表"));
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("用户权限"));
    EXPECT_EQ(listed(*w.GridEh_yh), QStringList{"操作员"});  // the built-in administrator is not listed
    // Both columns exist in the grid but stay hidden; columnOf() still finds them.
    EXPECT_FALSE(w.GridEh_yh->isColumnVisible(w.GridEh_yh->columnOf("qymc")));
    EXPECT_FALSE(w.GridEh_yh->isColumnVisible(w.GridEh_yh->columnOf("cxfw")));

    // The handler runs while the dialog is open, inside the click on BtnAdd below. It saves three
    // times: "a" against "b" is refused and empties both password boxes, "pw" twice is stored, and
    // the third try meets the name it has just stored itself.
    platform().onModal<TForm_sjwh_xtyh_add>([](TForm_sjwh_xtyh_add& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("新增用户"));
        EXPECT_EQ(d.qymc->text(), kTenantCode);
        EXPECT_EQ(d.cxfw->text(), kTenantCode);
        EXPECT_TRUE(d.qymc->isHidden() && d.cxfw->isHidden() && d.cldj->isHidden() && d.ckls->isHidden());
        EXPECT_EQ(d.yhmm->echoMode(), QLineEdit::Password);
        d.yhdm->setText(QStringLiteral("0009"));
        d.yhmc->setText(QStringLiteral("张三"));
        d.yhmm->setText(QStringLiteral("a"));
        d.yhmm2->setText(QStringLiteral("b"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        EXPECT_TRUE(d.yhmm->text().isEmpty() && d.yhmm2->text().isEmpty());
        d.yhmm->setText(QStringLiteral("pw"));
        d.yhmm2->setText(QStringLiteral("pw"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());  // a new user's dialog stays open with its values
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        // A new user's dialog does not close by itself, so the script must end it. Rejecting does
        // not undo the save.
        d.reject();
    });
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    // The list and the drop-down were refreshed although the dialog ended with a rejection.
    EXPECT_EQ(listed(*w.GridEh_yh), (QStringList{"操作员", "张三"}));
    EXPECT_GE(w.yhmc->findText(QStringLiteral("张三")), 0);
    const qint64 id = userRow(QStringLiteral("张三")).value("id").toLongLong();

    selectUser(w, QStringLiteral("张三"));
    platform().onModal<TForm_sjwh_xtyh_add>([id](TForm_sjwh_xtyh_add& d) {
        EXPECT_EQ(d.RecordId, id);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("修改用户"));
        EXPECT_EQ(d.yhdm->text(), QStringLiteral("0009"));
        EXPECT_EQ(d.yhmc->text(), QStringLiteral("张三"));
        EXPECT_EQ(d.cxfw->text(), kTenantCode);  // the list's value, without "@"
        EXPECT_TRUE(d.yhmm->text().isEmpty() && d.yhmm2->text().isEmpty());
        // These are the values a new user gets when nobody touches the boxes.
        EXPECT_TRUE(d.cldj->isChecked() && d.ckls->isChecked() && !d.zhty->isChecked());
        d.yhmc->setText(QStringLiteral("李四"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);  // an edit closes the dialog
    });
    QTest::mouseClick(w.BtnEdit, Qt::LeftButton);
    EXPECT_EQ(platform().shownWindows().back().result, QDialog::Accepted);
    EXPECT_EQ(listed(*w.GridEh_yh), (QStringList{"操作员", "李四"}));
    // The edit was saved with both password boxes empty, which keeps the old password.
    EXPECT_TRUE(verifyPassword(userRow(QStringLiteral("李四")).value("yhmm").toString(), QStringLiteral("pw")));

    selectUser(w, QStringLiteral("李四"));
    platform().answer(MessageAnswer::No, QStringLiteral("是否确认删除该系统用户?"));
    QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    EXPECT_FALSE(userRow(QStringLiteral("李四")).isEmpty());
    platform().answer(MessageAnswer::Yes, QStringLiteral("是否确认删除该系统用户?"));
    QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    EXPECT_TRUE(userRow(QStringLiteral("李四")).isEmpty());
    EXPECT_EQ(listed(*w.GridEh_yh), QStringList{"操作员"});

    // The recorded texts include the questions, so the delete question appears twice, once for No
    // and once for Yes.
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"您两次输入的密码不一致,请重新输入!", "数据库中己存在用户名称为【张三】的用户,请重新输入!",
                           "是否确认删除该系统用户?", "是否确认删除该系统用户?"}));
    // Creating the user left no log line, and neither did the refused deletion.
    EXPECT_EQ(logLines(), (QStringList{"修改[张三]为[李四]|修改", "删除[李四]|删除"}));
}

// The built-in administrator sees the users of every tenant, and a user he
// adds belongs to the tenant of the account set he signed in to.
TEST_P(UserWindowsTest, TheBuiltInAdministratorSeesEveryTenantAndAddsToTheSetsTenant)
{
    // The row belongs to a tenant other than the one of the session, so an ordinary user would not
    // see it.
    db().exec(QStringLiteral("INSERT INTO SJWH004 (yhmc, nzgly, SOFT_ZFDMC) VALUES ('外店', 'N', 'OTHER')"));
    signInAsAdministrator();
    TForm_sjwh_xtyh w;
    w.show();
    EXPECT_EQ(listed(*w.GridEh_yh), (QStringList{"操作员", "外店"}));
    platform().onModal<TForm_sjwh_xtyh_add>([](TForm_sjwh_xtyh_add& d) {
        d.yhmc->setText(QStringLiteral("张三"));
        d.yhmm->setText(QStringLiteral("pw"));
        d.yhmm2->setText(QStringLiteral("pw"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        d.reject();
    });
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    // No message means that the save went through without an objection.
    EXPECT_TRUE(platform().messageTexts().isEmpty());
    const Row added = userRow(QStringLiteral("张三"));
    EXPECT_EQ(added.value("soft_zfdmc").toString(), kTenantCode);
    EXPECT_EQ(added.value("qymc").toString(), kTenantCode);
    // The scope is stored between "@" signs, while the dialog shows it without them.
    EXPECT_EQ(added.value("cxfw").toString(), QStringLiteral("@") + kTenantCode + QStringLiteral("@"));
    // The flag is not inherited: a user created by the built-in administrator is still an ordinary
    // one. sys_name records who created the row.
    EXPECT_EQ(added.value("nzgly").toString(), QStringLiteral("N"));
    EXPECT_EQ(added.value("sys_name").toString(), QStringLiteral("系统管理员"));
    EXPECT_EQ(listed(*w.GridEh_yh), (QStringList{"操作员", "外店", "张三"}));
    // The new user signs in to the set with the password given.
    const auto signedIn = findSignInUser(db(), QStringLiteral("张三"), QStringLiteral("pw"));
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->nzgly, QStringLiteral("N"));
}

TEST_P(UserWindowsTest, ButtonsFollowTheRightsAndTheDoubleClickItsButton)
{
    // The second case writes its right in capitals, and *QX5@ opens editing all the same, and
    // nothing else. The third shows that *qx3@ alone opens none of the buttons. rights_ is the
    // expected state of the two rights buttons, apart from rights, the string that is granted.
    const struct {
        const char* rights;
        bool add, edit, del, rights_;
    } cases[] = {
        {"*qx3@,*qx4@,*qx5@,*qx6@,*qx7@", true, true, true, true},
        {"*qx3@,*QX5@", false, true, false, false},
        {"*qx3@", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        setRights(QString::fromLatin1(c.rights));
        TForm_sjwh_xtyh w;
        w.show();
        EXPECT_EQ(w.BtnAdd->isEnabled(), c.add);
        EXPECT_EQ(w.BtnEdit->isEnabled(), c.edit);
        EXPECT_EQ(w.BtnDel->isEnabled(), c.del);
        EXPECT_EQ(w.BtnQx->isEnabled(), c.rights_);
        EXPECT_EQ(w.BtnQxSave->isEnabled(), c.rights_);
        // Without the edit right the double-click opens nothing (no window is scripted).
        if (!c.edit) Q_EMIT w.GridEh_yh->rowDoubleClicked(0);
    }
    // Checked once after the loop, which covers the double-clicks of all the cases without the
    // edit right.
    EXPECT_TRUE(platform().shownWindows().empty());
}

TEST_P(UserWindowsTest, RightsPageRoundTrip)
{
    const qint64 id = addUser(QStringLiteral("张三"));
    addUser(QStringLiteral("李四"));
    TForm_sjwh_xtyh w;
    w.show();
    // A reference into the window, valid only as long as w lives.
    const RightsBoxes& boxes = *w.PageControl_qx;
    ASSERT_EQ(boxes.boxes().size(), 285);
    EXPECT_EQ(boxes.count(), 8);
    EXPECT_EQ(boxes.tabText(0), QStringLiteral("数据维护"));
    EXPECT_EQ(boxes.box(58)->objectName(), QStringLiteral("qx58"));
    EXPECT_EQ(boxes.box(58)->text(), QStringLiteral("入库单"));
    // isHidden() asks for the box's own state; isVisible() would also be false for a box that
    // merely lies on a tab not in front.
    EXPECT_TRUE(boxes.box(115)->isHidden());
    EXPECT_FALSE(boxes.box(114)->isHidden());

    // Without a chosen user nothing is written.
    w.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(w.BtnQxSave, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("请选择你要设定权限的用户名称!"));

    selectUser(w, QStringLiteral("张三"));
    // The button carries the selected row of the list over to the rights page: it turns to the
    // tab, sets the drop-down and loads that user's boxes.
    QTest::mouseClick(w.BtnQx, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    EXPECT_EQ(w.yhmc->currentText(), QStringLiteral("张三"));
    EXPECT_EQ(w.targetUserId(), id);
    EXPECT_TRUE(boxes.ticked().isEmpty());
    // Clicked as 58, 4, 1 but stored as 1, 4, 58, because the string follows the order of the
    // boxes and not that of the clicks.
    for (int number : {58, 4, 1}) boxes.box(number)->click();
    QTest::mouseClick(w.BtnQxSave, Qt::LeftButton);
    EXPECT_EQ(rightsOf(QStringLiteral("张三")), QStringLiteral("*qx1@,*qx4@,*qx58@"));
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("用户权限设置成功!!"));
    EXPECT_EQ(logLines().back(), QStringLiteral("设定用户[张三]权限|权限"));

    // Loading ticks exactly the granted boxes, hidden ones and capitals included.
    db().exec(QStringLiteral("UPDATE SJWH004 SET yhqx = '*QX58@,*qx115@,*qx10' WHERE id = :id"), {{"id", id}});
    // Switching to the other user and back makes the page read the changed row again; its boxes
    // still showed the rights saved before.
    chooseInDropDown(w, QStringLiteral("李四"));
    EXPECT_TRUE(boxes.ticked().isEmpty());
    chooseInDropDown(w, QStringLiteral("张三"));
    // "*qx10" at the end has no closing "@" and so grants nothing.
    EXPECT_EQ(boxes.ticked(), (QSet<int>{58, 115}));

    // "全选[&A]" ticks the hidden boxes too; "全清[&A]" unticks them all.
    QTest::mouseClick(w.BtnQxAll, Qt::LeftButton);
    // The one button does both jobs, and its caption names what the next click will do.
    EXPECT_EQ(w.BtnQxAll->text(), QStringLiteral("全清[&A]"));
    QTest::mouseClick(w.BtnQxSave, Qt::LeftButton);
    EXPECT_EQ(rightsOf(QStringLiteral("张三")), schema::allRightsString());
    EXPECT_TRUE(schema::grantsRight(rightsOf(QStringLiteral("张三")), 500));
    QTest::mouseClick(w.BtnQxAll, Qt::LeftButton);
    EXPECT_EQ(w.BtnQxAll->text(), QStringLiteral("全选[&A]"));
    QTest::mouseClick(w.BtnQxSave, Qt::LeftButton);
    // With no box ticked the stored string is empty, with no leftover separators.
    EXPECT_EQ(rightsOf(QStringLiteral("张三")), QString());
}

TEST_P(UserWindowsTest, ACreatedUserSignsInWithExactlyItsRightsOnTheMenu)
{
    // The script may be registered before the window exists; it waits for the dialog that the
    // click on BtnAdd opens.
    platform().onModal<TForm_sjwh_xtyh_add>([](TForm_sjwh_xtyh_add& d) {
        d.yhmc->setText(QStringLiteral("Clerk"));
        d.yhmm->setText(QStringLiteral("pw-1"));
        d.yhmm2->setText(QStringLiteral("pw-1"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        d.reject();
    });
    TForm_sjwh_xtyh w;
    w.show();
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    // A row of another tenant with the same name in other letter case holds every right.
    db().exec(QStringLiteral("INSERT INTO SJWH004 (yhmc, yhmm, zhty, nzgly, yhqx, SOFT_ZFDMC) "
                             "VALUES ('CLERK', :h, 'N', 'N', :all, 'OTHER')"),
              {{"h", hashPassword(QStringLiteral("pw-1"))}, {"all", schema::allRightsString()}});
    // The row just inserted has the same password and every right. Should a lookup go by name
    // alone, the sign-in or the menu below would show rights that Clerk was never given.
    selectUser(w, QStringLiteral("Clerk"));
    QTest::mouseClick(w.BtnQx, Qt::LeftButton);
    const QSet<int> granted{1, 3, 58, 105, 500};
    for (int number : granted) w.PageControl_qx->box(number)->click();
    QTest::mouseClick(w.BtnQxSave, Qt::LeftButton);

    // The name is typed in small letters and must still find "Clerk", and not the "CLERK" of the
    // other tenant.
    const auto user = findSignInUser(db(), QStringLiteral("clerk"), QStringLiteral("pw-1"));
    ASSERT_TRUE(user);
    // The order matters: applySignIn() puts the user into the context, loadUserRights() reads the
    // rights for that context, and SoftQxFresh() then sets the menu from them.
    applySignIn(context(), *user, platform().workstationName(), platform().workstationIp());
    EXPECT_EQ(context().CurrentUserId, userRow(QStringLiteral("Clerk")).value("id").toLongLong());
    context().UserRights = loadUserRights(db(), context());
    EXPECT_EQ(grantedRights(context().UserRights), granted);

    mainWindow().SoftQxFresh();
    int withRight = 0;
    for (const MenuItem& item : mainMenuItems()) {
        // Entries that need no right say nothing about the rights and are passed over.
        if (item.right.isEmpty()) continue;
        ++withRight;
        QAction* action = mainWindow().item(item.name);
        ASSERT_NE(action, nullptr) << item.name.toStdString();
        // The right is a prefix of two characters and a number, so "qx58" gives 58, which is
        // looked up in the granted set.
        EXPECT_EQ(action->isEnabled(), granted.contains(item.right.mid(2).toInt())) << item.name.toStdString();
    }
    // The count keeps the loop from passing because it found nothing to check.
    EXPECT_EQ(withRight, 96);
}

TEST_P(UserWindowsTest, ChangeOfOwnPasswordThroughTheWindow)
{
    db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE id = :id"),
              {{"h", hashPassword(QStringLiteral("old"))}, {"id", context().CurrentUserId}});
    // Reads the column anew at each call, so it can be asked before and after a change.
    const auto stored = [&] {
        return db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE id = :id"), {{"id", context().CurrentUserId}})
            .toString();
    };
    TForm_sjwh_xgmm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("修改密码"));
    for (QLineEdit* edit : {w.jmm, w.xmm, w.qrmm}) EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    // The old password is right here and only the repetition differs; both new boxes are emptied
    // for another try.
    w.jmm->setText(QStringLiteral("old"));
    w.xmm->setText(QStringLiteral("new"));
    w.qrmm->setText(QStringLiteral("typo"));
    QTest::mouseClick(w.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(w.xmm->text().isEmpty() && w.qrmm->text().isEmpty());

    w.jmm->setText(QStringLiteral("wrong"));
    w.xmm->setText(QStringLiteral("new"));
    w.qrmm->setText(QStringLiteral("new"));
    QTest::mouseClick(w.BtnOk, Qt::LeftButton);
    // The refusal must leave the stored password alone and the window open.
    EXPECT_TRUE(verifyPassword(stored(), QStringLiteral("old")));
    EXPECT_TRUE(w.isVisible());

    // Only the old password is typed again. The refusal for a wrong one leaves the other two boxes
    // filled, so both still hold "new".
    w.jmm->setText(QStringLiteral("old"));
    QTest::mouseClick(w.BtnOk, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(verifyPassword(stored(), QStringLiteral("new")));
    EXPECT_EQ(platform().messageTexts(), (QStringList{"您两次输入的密码不一致,请重新输入!", "您输入的密码不正确,请重新输入!",
                                                      "密码修改成功,请牢记您的新密码!"}));
    // One line for three attempts: only the successful change is logged.
    EXPECT_EQ(logLines(), QStringList{"修改用户[" + context().CurrentUserName + "]密码|修改"});
}

TEST_P(UserWindowsTest, TheMenuOpensTheWindows)
{
    registerUserCommands();
    mainWindow().SoftQxFresh();
    const QStringList items{"W1_3", "W1_4", "W1_5"};
    // One handler per expected window. They name no class, so they take whatever opens, and the
    // class names are compared afterwards in the order of the menu entries.
    for (int i = 0; i < int(items.size()); ++i) platform().onModal([](QDialog& window) { window.reject(); });
    for (const QString& item : items) mainWindow().runCommand(item);
    QStringList shown;
    for (const ShownWindow& window : platform().shownWindows()) shown << window.className;
    EXPECT_EQ(shown, (QStringList{"axle::TForm_sjwh_xtyh", "axle::TForm_sjwh_xgmm", "axle::TForm_sjwh_xtrz"}));
    // The commands are registered through a free function and not held by the fixture, so the test
    // replaces them with empty ones when it is done.
    for (const QString& item : items) registerMenuCommand(item, {});
}

AXLE_ON_BOTH_ENGINES(UserWindowsTest);

}  // namespace
}  // namespace axle::test
