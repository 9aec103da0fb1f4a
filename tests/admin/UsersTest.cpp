/*
 * Tests the rules for users below the windows: saving, deleting, listing, the rights string and
 * the change of one's own password. The functions are called with the database and the context,
 * and the tests then read the row and the log lines back. saveUser() treats a draft with an id as
 * an edit and one without as a new user, and the tests show where the two differ in password,
 * scope and logging. Most expectations depend on the tenant of the session, and one test lifts
 * that limit by setting the administrator flag in the context.
 */
#include "UsersFixture.h"

#include "common/Passwords.h"
#include "schema/RightsCatalogue.h"

namespace axle::test {
namespace {

using namespace axle::admin;

class UsersTest : public UsersSession {
protected:
    // The table name is joined into the statement because SQL cannot bind an identifier; it must
    // come from the test itself.
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }
};

TEST_P(UsersTest, SaveRefusalsWriteNothing)
{
    // Each case spoils one field of a draft that is otherwise complete, so the result can only
    // come from that field. A name or scope made only of spaces counts as empty.
    const struct {
        const char* label;
        std::function<void(UserDraft&)> change;
        UserSaveResult result;
        const char* message;
    } cases[] = {
        {"no enterprise", [](UserDraft& d) { d.enterprise.clear(); }, UserSaveResult::NoEnterprise,
         "[所属企业]不能为空!"},
        {"blank name", [](UserDraft& d) { d.name = QStringLiteral("  "); }, UserSaveResult::NoName, "[用户名称]不能为空!"},
        {"passwords differ", [](UserDraft& d) { d.confirmation = QStringLiteral("other"); },
         UserSaveResult::PasswordsDiffer, "您两次输入的密码不一致,请重新输入!"},
        {"blank scope", [](UserDraft& d) { d.scope = QStringLiteral(" "); }, UserSaveResult::NoScope,
         "[查询范围]不能为空!"},
        {"name taken", [](UserDraft& d) { d.name = QStringLiteral("操作员"); }, UserSaveResult::NameTaken,
         "数据库中己存在用户名称为【操作员】的用户,请重新输入!"},
    };
    // The session brings users of its own, so the number is compared with the one before and not
    // with zero.
    const int users = count("SJWH004");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new draft for each case keeps the changes from adding up.
        UserDraft draft = newUser(QStringLiteral("张三"));
        c.change(draft);
        EXPECT_EQ(saveUser(db(), context(), draft), c.result);
        // The message is built from the draft as well as the result, since the one for a taken
        // name quotes that name.
        EXPECT_EQ(userSaveMessage(c.result, draft), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(count("SJWH004"), users);
    // Logging is switched on by the fixture, so an empty log means that refusals are not logged.
    EXPECT_EQ(count("SJWH005"), 0);
}

TEST_P(UsersTest, NewUserRowAndItsNameTakenOnlyInItsEnterprise)
{
    // Set before saving, because the new row takes its zfdbs from the context.
    context().BranchFlag = QStringLiteral("1");
    ASSERT_EQ(saveUser(db(), context(), newUser(QStringLiteral("张三"), QStringLiteral("secret"))), UserSaveResult::Saved);
    // userRow() looks in the session's tenant, so finding the row also proves that the enterprise
    // of the draft became its SOFT_ZFDMC.
    const Row row = userRow(QStringLiteral("张三"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("qymc").toString(), kTenantCode);
    EXPECT_EQ(row.value("zfdbs").toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value("yhdm").toString(), QStringLiteral("0099"));
    EXPECT_EQ(row.value("bz").toString(), QStringLiteral("柜台"));
    EXPECT_EQ(row.value("cxfw").toString(), QStringLiteral("@TARNIK@"));
    // Read together as cldj, ckls and zhty: a new user has the first two and is not stopped.
    EXPECT_EQ(row.value("cldj").toString() + row.value("ckls").toString() + row.value("zhty").toString(),
              QStringLiteral("YYN"));
    EXPECT_EQ(row.value("nzgly").toString(), QStringLiteral("N"));
    EXPECT_EQ(row.value("sys_name").toString(), context().CurrentUserName);
    EXPECT_EQ(row.value("sys_code").toString(), context().CurrentUserCode);
    const QString stored = row.value("yhmm").toString();
    // The column holds a hash and not the text typed; verifyPassword() is the way to compare it.
    EXPECT_NE(stored, QStringLiteral("secret"));
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("secret")));
    EXPECT_EQ(count("SJWH005"), 0);  // a new user writes no log entry

    // Saving the same draft again finds the name taken; another enterprise may use it.
    EXPECT_EQ(saveUser(db(), context(), newUser(QStringLiteral("张三"))), UserSaveResult::NameTaken);
    UserDraft elsewhere = newUser(QStringLiteral("张三"));
    // Only the enterprise differs from the refused draft, so it alone decides whether the name is
    // free.
    elsewhere.enterprise = QStringLiteral("OTHER");
    EXPECT_EQ(saveUser(db(), context(), elsewhere), UserSaveResult::Saved);
    EXPECT_FALSE(userRow(QStringLiteral("张三"), QStringLiteral("OTHER")).isEmpty());
}

TEST_P(UsersTest, EditKeepsThePasswordUnlessOneIsTyped)
{
    ASSERT_EQ(saveUser(db(), context(), newUser(QStringLiteral("张三"), QStringLiteral("old"))), UserSaveResult::Saved);
    const qint64 id = userRow(QStringLiteral("张三")).value("id").toLongLong();

    // Password and confirmation are both empty. They agree, so the draft is not refused, and for
    // an edit this means that the password stays.
    UserDraft edit = newUser(QStringLiteral("李四"), QString());
    edit.id = id;
    // The name as the list showed it, which the log line gives as the old one.
    edit.listName = QStringLiteral("张三");
    edit.scope = QStringLiteral("TARNIK,二号店");
    edit.otherVouchers = false;
    edit.stopped = true;
    ASSERT_EQ(saveUser(db(), context(), edit), UserSaveResult::Saved);
    Row row = userRow(QStringLiteral("李四"));
    EXPECT_TRUE(verifyPassword(row.value("yhmm").toString(), QStringLiteral("old")));
    // An edit stores the scope just as typed, whereas a new user's gets "@" on both sides.
    EXPECT_EQ(row.value("cxfw").toString(), QStringLiteral("TARNIK,二号店"));
    // otherVouchers = false gives the first N and stopped = true the last Y; ckls was not touched
    // and stays Y.
    EXPECT_EQ(row.value("cldj").toString() + row.value("ckls").toString() + row.value("zhty").toString(),
              QStringLiteral("NYY"));

    // Its own name is no clash; a typed password replaces the old one.
    edit.listName = QStringLiteral("李四");
    edit.password = edit.confirmation = QStringLiteral("new");
    ASSERT_EQ(saveUser(db(), context(), edit), UserSaveResult::Saved);
    row = userRow(QStringLiteral("李四"));
    EXPECT_TRUE(verifyPassword(row.value("yhmm").toString(), QStringLiteral("new")));
    EXPECT_FALSE(verifyPassword(row.value("yhmm").toString(), QStringLiteral("old")));
    // Each save of an edit is logged, even the second one, where the old and the new name are the
    // same.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("修改[张三]为[李四]|修改"), QStringLiteral("修改[李四]为[李四]|修改")}));
}

TEST_P(UsersTest, DeleteRemovesTheRowAndLogsItsName)
{
    ASSERT_EQ(saveUser(db(), context(), newUser(QStringLiteral("张三"))), UserSaveResult::Saved);
    // Only the id is passed, yet the log line holds the name, so the name has to be read before
    // the row is gone.
    deleteUser(db(), context(), userRow(QStringLiteral("张三")).value("id").toLongLong());
    EXPECT_TRUE(userRow(QStringLiteral("张三")).isEmpty());
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("删除[张三]|删除")});
}

TEST_P(UsersTest, ListAndDropDownByTenantExceptForTheBuiltInAdministrator)
{
    UserDraft other = newUser(QStringLiteral("外店"));
    other.enterprise = QStringLiteral("OTHER");
    ASSERT_EQ(saveUser(db(), context(), other), UserSaveResult::Saved);
    // A stopped user of the session's own tenant, to tell the list from the drop-down.
    UserDraft stopped = newUser(QStringLiteral("停用"));
    stopped.stopped = true;
    ASSERT_EQ(saveUser(db(), context(), stopped), UserSaveResult::Saved);

    // Works for table rows and for drop-down choices alike, as the caller says how to get the name
    // out of an item.
    const auto names = [](const auto& items, auto nameOf) {
        QStringList list;
        for (const auto& item : items) list << nameOf(item);
        return list;
    };
    const auto rowName = [](const Row& r) { return r.value("yhmc").toString(); };
    const auto listUsers = [](Database& db, const UserContext& context) {
        const ListQuery list = usersListQuery(context);
        return db.rows(list.sql, list.binds);
    };
    const auto choiceName = [](const UserChoice& c) { return c.name; };
    // The list keeps the stopped user while the drop-down leaves him out; neither shows the other
    // tenant's user.
    EXPECT_EQ(names(listUsers(db(), context()), rowName), (QStringList{"操作员", "停用"}));
    EXPECT_EQ(names(rightsUserChoices(db(), context()), choiceName), QStringList{"操作员"});
    EXPECT_EQ(listUsers(db(), context()).front().value("cxfw").toString(), kTenantCode);  // "@" removed

    // Changing the flag is enough, with no new sign-in, because both functions take the context at
    // each call. The administrator's drop-down includes the stopped user too.
    context().BuiltInAdminFlag = QStringLiteral("Y");
    EXPECT_EQ(names(listUsers(db(), context()), rowName), (QStringList{"操作员", "外店", "停用"}));
    EXPECT_EQ(names(rightsUserChoices(db(), context()), choiceName), (QStringList{"操作员", "外店", "停用"}));
}

TEST_P(UsersTest, RightsStringInBoxOrderAndGrantsWithoutRegardToCase)
{
    // Box order of the first tab: commands, then the buttons of 15, 3 and 9.
    EXPECT_EQ(rightsStringInBoxOrder({4, 16, 3, 1}), QStringLiteral("*qx1@,*qx3@,*qx16@,*qx4@"));
    // Here 802 comes before 801, so the order is that of the boxes and not of the numbers.
    EXPECT_EQ(rightsStringInBoxOrder({801, 802, 20}), QStringLiteral("*qx20@,*qx802@,*qx801@"));
    EXPECT_EQ(rightsStringInBoxOrder({}), QString());
    // Capitals count, but "*qx1" lacks its closing "@" and is neither taken as right 1 nor
    // confused with "*qx10@".
    EXPECT_EQ(grantedRights(QStringLiteral("*QX58@,*qx10@,*qx1")), (QSet<int>{58, 10}));
    EXPECT_EQ(grantedRights(schema::allRightsString()).size(), 285);
}

TEST_P(UsersTest, AnEmptyNewPasswordIsAPasswordToo)
{
    db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE id = :id"),
              {{"h", hashPassword(QStringLiteral("old"))}, {"id", context().CurrentUserId}});
    // Unlike in an edit through saveUser(), an empty new password does not mean "keep the old one"
    // here; it replaces it.
    EXPECT_EQ(changeOwnPassword(db(), context(), "old", "", ""), PasswordChangeResult::Changed);
    const QString stored =
        db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE id = :id"), {{"id", context().CurrentUserId}}).toString();
    EXPECT_TRUE(verifyPassword(stored, QString()));
    EXPECT_FALSE(verifyPassword(stored, QStringLiteral("old")));
}

AXLE_ON_BOTH_ENGINES(UsersTest);

}  // namespace
}  // namespace axle::test
