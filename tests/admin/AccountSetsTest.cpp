#include "UsersFixture.h"

#include "admin/AccountSets.h"
#include "admin/TForm_sjwh_xtzt.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
#include "schema/TemplateMaker.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::admin;

const QString kAdminPassword = QStringLiteral("admin-pw");
const QString kOperatorPassword = QStringLiteral("clerk-pw");

// The session's database stands in for the built-in one: added sets are
// named after it and copied from the tests' template.
class AccountSetsTest : public UsersSession {
protected:
    void SetUp() override
    {
        UsersSession::SetUp();
        static const QString hash = hashPassword(kAdminPassword);
        static const QString operatorHash = hashPassword(kOperatorPassword);
        db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE nzgly = 'Y'"), {{"h", hash}});
        db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE yhmc = '操作员'"), {{"h", operatorHash}});
    }

    void TearDown() override
    {
        for (int number = 1; number <= 6; ++number) {
            try {
                schema::dropDatabase(scratch().server(), setDatabase(number));
            } catch (const DbError&) {
            }
        }
        UsersSession::TearDown();
    }

    AccountSetPlace place()
    {
        AccountSetPlace here = dataModuleAccountSets();
        here.templateDatabase = templateDatabase(engine());
        return here;
    }

    QString setDatabase(int number) { return scratch().name() + QString::number(number); }
    bool exists(const QString& database) { return schema::databaseExists(scratch().server(), database); }

    QStringList registered()
    {
        QStringList names;
        for (const Row& r : db().rows(QStringLiteral("SELECT sjk FROM FZ001 ORDER BY id"))) names << r.value("sjk").toString();
        return names;
    }

    qint64 idOf(const QString& database)
    {
        return db().scalar(QStringLiteral("SELECT id FROM FZ001 WHERE sjk = :s"), {{"s", database}}).toLongLong();
    }

    QString add(const QString& name)
    {
        const AccountSetAdded added = addAccountSet(place(), name, platform().now());
        EXPECT_EQ(added.result, AccountSetAddResult::Added) << name.toStdString();
        return added.database;
    }

    void openWindow(TForm_sjwh_xtzt& w)
    {
        w.TemplateDatabase = templateDatabase(engine());
        w.show();
    }

    static void doubleClickRow(TForm_sjwh_xtzt& w, int row)
    {
        QTableWidgetItem* item = w.GridEh_zt->item(row, 0);
        ASSERT_NE(item, nullptr);
        const QPoint at = w.GridEh_zt->visualItemRect(item).center();
        QTest::mouseClick(w.GridEh_zt->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.GridEh_zt->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_P(AccountSetsTest, AddRenameRemoveAndAddAgainThroughTheWindow)
{
    TForm_sjwh_xtzt w;
    openWindow(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统帐套"));
    EXPECT_EQ(w.GridEh_zt->rowCount(), 1);

    w.ztm->setText(QStringLiteral("  分店帐套 "));
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    ASSERT_EQ(w.GridEh_zt->rowCount(), 2);
    EXPECT_TRUE(w.ztm->text().isEmpty());
    const auto added = db().rows(QStringLiteral("SELECT * FROM FZ001 WHERE sjk = :s"), {{"s", setDatabase(1)}});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front().value("ztm").toString(), QStringLiteral("分店帐套"));
    EXPECT_EQ(added.front().value("ljc").toString(), Database::urlFor(scratch().server(), setDatabase(1)));
    EXPECT_EQ(added.front().value("sj").toString(), QStringLiteral("2024-03-15 10:30:00"));
    EXPECT_EQ(added.front().value("bs").toString(), QStringLiteral("N"));
    EXPECT_EQ(added.front().value("sfsy").toString(), QStringLiteral("Y"));
    {
        // The set is a database of its own, entered through its connection
        // string by the built-in administrator and the built-in operator with
        // their passwords; neither can sign in there without one.
        auto set = Database::openUrl(scratch().server(), added.front().value("ljc").toString());
        EXPECT_EQ(set->databaseName(), setDatabase(1));
        EXPECT_TRUE(set->tableExists(QStringLiteral("XSGL006")));
        const auto admin = findSignInUser(*set, QStringLiteral("系统管理员"), kAdminPassword);
        ASSERT_TRUE(admin);
        EXPECT_EQ(admin->nzgly, QStringLiteral("Y"));
        EXPECT_FALSE(findSignInUser(*set, QStringLiteral("系统管理员"), QStringLiteral("wrong")));
        EXPECT_TRUE(findSignInUser(*set, QStringLiteral("操作员"), kOperatorPassword));
        EXPECT_FALSE(findSignInUser(*set, QStringLiteral("操作员"), QString()));
    }

    doubleClickRow(w, 1);
    EXPECT_EQ(w.ztm->text(), QStringLiteral("分店帐套"));
    w.ztm->setText(QStringLiteral("二号店"));
    QTest::mouseClick(w.BtnEdit, Qt::LeftButton);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ztm FROM FZ001 WHERE sjk = :s"), {{"s", setDatabase(1)}}).toString(),
              QStringLiteral("二号店"));
    EXPECT_EQ(w.GridEh_zt->item(1, 0)->text(), QStringLiteral("二号店"));

    w.GridEh_zt->setCurrentCell(1, 0);
    platform().answer(MessageAnswer::Yes, QStringLiteral("删除帐套后,帐套内的数据将不能恢复,您确认要删除此帐套吗?"));
    QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    EXPECT_EQ(w.GridEh_zt->rowCount(), 1);
    EXPECT_FALSE(exists(setDatabase(1)));

    w.ztm->setText(QStringLiteral("三号店"));
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    EXPECT_EQ(registered(), (QStringList{kBuiltInDatabase, setDatabase(1)}));
    EXPECT_TRUE(exists(setDatabase(1)));
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"帐套创建成功!", "[帐套名称]修改成功!", "删除帐套后,帐套内的数据将不能恢复,您确认要删除此帐套吗?",
                           "帐套删除成功!", "帐套创建成功!"}));
}

TEST_P(AccountSetsTest, NewNamesTakeTheLowestFreeNumberWhateverWasRemoved)
{
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(add(QStringLiteral("帐套%1").arg(number)), setDatabase(number));
    EXPECT_EQ(addAccountSet(place(), QStringLiteral("第四个"), platform().now()).result, AccountSetAddResult::TooMany);
    const struct {
        int removed;    // the set removed before the next add
        bool leftover;  // its database is made again and left unregistered
        int expected;   // the number the next set gets
    } steps[] = {{1, false, 1}, {3, false, 3}, {2, false, 2}, {1, true, 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "removed " << step.removed << (step.leftover ? " leftover" : ""));
        ASSERT_EQ(removeAccountSet(place(), idOf(setDatabase(step.removed))), AccountSetRemoveResult::Removed);
        EXPECT_FALSE(exists(setDatabase(step.removed)));
        // A database nobody registered is never taken over.
        if (step.leftover) schema::createEmptyDatabase(scratch().server(), setDatabase(step.removed));
        EXPECT_EQ(add(QStringLiteral("再加")), setDatabase(step.expected));
    }
    EXPECT_EQ(registered(), (QStringList{kBuiltInDatabase, setDatabase(3), setDatabase(2), setDatabase(4)}));
}

TEST_P(AccountSetsTest, AFailedRegistrationTakesTheMadeDatabaseAway)
{
    // A second row of the same name cannot be written.
    db().exec(QStringLiteral("CREATE UNIQUE INDEX ix_test_ztm ON FZ001 (ztm)"));
    const AccountSetAdded added = addAccountSet(place(), QStringLiteral("系统内置帐套"), platform().now());
    EXPECT_EQ(added.result, AccountSetAddResult::Failed);
    EXPECT_FALSE(exists(setDatabase(1)));
    EXPECT_EQ(registered(), QStringList{kBuiltInDatabase});
    // And a name that can be written makes both.
    EXPECT_EQ(add(QStringLiteral("分店")), setDatabase(1));
    EXPECT_TRUE(exists(setDatabase(1)));
}

TEST_P(AccountSetsTest, ADatabaseNameFromTheListIsCheckedBeforeItIsDropped)
{
    // A database beside the data folder that a crafted name would reach.
    const QString victim = scratch().name() + QStringLiteral("_victim");
    schema::createEmptyDatabase(scratch().server(), victim);
    const QString folder = QFileInfo(scratch().server().dataFolder).fileName();
    const QString cases[] = {
        QStringLiteral("../") + folder + QLatin1Char('/') + victim,
        victim + QStringLiteral("\"; DROP DATABASE \"") + victim,
        victim + QStringLiteral(" x"),
        QStringLiteral("1") + victim,
        QString(),
        QString(64, QLatin1Char('a')),
    };
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        db().exec(QStringLiteral("INSERT INTO FZ001 (ztm, sjk, ljc, sj) VALUES ('坏名字', :s, '', '')"), {{"s", name}});
        const qint64 id = db().scalar(QStringLiteral("SELECT max(id) FROM FZ001")).toLongLong();
        EXPECT_EQ(removeAccountSet(place(), id), AccountSetRemoveResult::Failed);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM FZ001 WHERE id = :id"), {{"id", id}}).toInt(), 1);
        EXPECT_TRUE(exists(victim));
        db().exec(QStringLiteral("DELETE FROM FZ001 WHERE id = :id"), {{"id", id}});
    }
    schema::dropDatabase(scratch().server(), victim);
}

TEST_P(AccountSetsTest, RefusalsInTheWindow)
{
    // A second built-in set under another database name.
    db().exec(QStringLiteral("INSERT INTO FZ001 (ztm, sjk, ljc, sj, bs) VALUES ('总店', 'HEADSHOP', '', '', 'Y')"));
    TForm_sjwh_xtzt w;
    openWindow(w);
    ASSERT_EQ(w.GridEh_zt->rowCount(), 2);
    for (int row : {0, 1}) {
        w.GridEh_zt->setCurrentCell(row, 0);
        QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    }
    // A rename without a double-click first is refused even with a name typed.
    w.ztm->setText(QStringLiteral("新名字"));
    QTest::mouseClick(w.BtnEdit, Qt::LeftButton);
    w.ztm->setText(QStringLiteral("   "));
    QTest::mouseClick(w.BtnAdd, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"此帐套为系统内置帐套,不能删除!", "此帐套为系统内置帐套,不能删除!", "请双击网格中的数据选择您要修改的帐套!",
                           "[帐套名称]不能为空!"}));
    EXPECT_EQ(registered(), (QStringList{kBuiltInDatabase, QStringLiteral("HEADSHOP")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM FZ001 WHERE ztm = '新名字'")).toInt(), 0);
}

AXLE_ON_BOTH_ENGINES(AccountSetsTest);

}  // namespace
}  // namespace axle::test
