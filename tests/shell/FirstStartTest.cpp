#include "ShellFixture.h"

#include "common/Settings.h"
#include "schema/TemplateMaker.h"
#include "shell/FirstStart.h"

#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

class FirstStartTest : public WindowDbTest {};

TEST_P(FirstStartTest, MakesTheBuiltInDatabaseOnce)
{
    ServerConfig server = scratch().server();
    QTemporaryDir folder;
    if (server.engine == Engine::Sqlite) server.dataFolder = folder.filePath(QStringLiteral("Data"));
    schema::dropDatabase(server, kBuiltInDatabase);
    ensureBuiltInDatabase(server);
    {
        auto db = Database::open(server, kBuiltInDatabase);
        EXPECT_TRUE(administratorNeedsPassword(*db));
        db->exec(QStringLiteral("INSERT INTO ZYGL005 (bs, fymc, SOFT_ZFDMC) VALUES ('ZC', '房租', 'TARNIK')"));
    }
    ensureBuiltInDatabase(server);  // already there: left as it is
    {
        auto db = Database::open(server, kBuiltInDatabase);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM ZYGL005")).toInt(), 1);
    }
    schema::dropDatabase(server, kBuiltInDatabase);
}

TEST_P(FirstStartTest, AsksTheAdministratorPasswordTwice)
{
    const struct {
        const char* first;
        const char* second;
        const char* message;  // empty: accepted
    } cases[] = {
        {"", "", "【管理员密码】不能为空！"},
        {"abc123", "abc124", "两次输入的密码不一致！"},
        {"abc123", "abc123", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        TForm_first_start setup(db());
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("初始设置"));
        setup.show();
        setup.yhmm->setText(QString::fromUtf8(c.first));
        setup.yhmm2->setText(QString::fromUtf8(c.second));
        const size_t before = platform().messages().size();
        QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
        const QString hash =
            db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1")).toString();
        if (QString::fromUtf8(c.message).isEmpty()) {
            EXPECT_EQ(setup.result(), QDialog::Accepted);
            EXPECT_TRUE(verifyPassword(hash, QStringLiteral("abc123")));
            EXPECT_FALSE(hash.contains(QStringLiteral("abc123")));
            EXPECT_FALSE(administratorNeedsPassword(db()));
        } else {
            ASSERT_EQ(platform().messages().size(), before + 1);
            EXPECT_EQ(platform().messages().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(platform().messages().back().caption, kApplicationTitle);
            EXPECT_TRUE(hash.isEmpty());
        }
    }
}

TEST_P(FirstStartTest, EnterMovesToTheSecondPasswordAndOnlyThereConfirms)
{
    TForm_first_start setup(db());
    setup.show();
    setup.yhmm->setFocus();
    QTest::keyClicks(setup.yhmm, QStringLiteral("abc123"));
    QTest::keyClick(setup.yhmm, Qt::Key_Return);
    EXPECT_EQ(setup.focusWidget(), setup.yhmm2);
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_NE(setup.result(), QDialog::Accepted);
    QTest::keyClicks(setup.yhmm2, QStringLiteral("abc123"));
    QTest::keyClick(setup.yhmm2, Qt::Key_Return);
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    const QString hash =
        db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1")).toString();
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("abc123")));
}

AXLE_ON_BOTH_ENGINES(FirstStartTest);

}  // namespace
}  // namespace axle::test
