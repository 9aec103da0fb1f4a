/*
 * Checks the first start of the program: making the built-in database, and the window that sets
 * the passwords of the built-in administrator and operator. The database test works on its own
 * database under a fixed name, while the window tests use the fixture's and read the stored hashes
 * back from SJWH004. They press the button or Enter as a user would, then look at the dialog
 * result, the messages shown and the stored data.
 */
#include "ShellFixture.h"

#include "common/Settings.h"
#include "schema/TemplateMaker.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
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
    // On SQLite the database is made inside the temporary folder, which is deleted with the
    // QTemporaryDir. On the other engine it is made on the scratch server itself, which is why it
    // is dropped at both ends of the test.
    if (server.engine == Engine::Sqlite) server.dataFolder = folder.filePath(QStringLiteral("Data"));
    schema::dropDatabase(server, kBuiltInDatabase);
    ensureBuiltInDatabase(server);
    {
        auto db = Database::open(server, kBuiltInDatabase);
        EXPECT_TRUE(administratorNeedsPassword(*db));
        // This row is the marker: if the second call made the database anew, the count below would
        // be 0 instead of 1. The block ends the use of this handle before that call.
        db->exec(QStringLiteral("INSERT INTO ZYGL005 (bs, fymc, SOFT_ZFDMC) VALUES ('ZC', '房租', 'TARNIK')"));
    }
    ensureBuiltInDatabase(server);  // already there: left as it is
    {
        auto db = Database::open(server, kBuiltInDatabase);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM ZYGL005")).toInt(), 1);
    }
    schema::dropDatabase(server, kBuiltInDatabase);
}

// The set-up names both built-in users and takes a password for each, typed
// twice; nothing is written until both are given and confirmed.
TEST_P(FirstStartTest, AsksBothBuiltInUsersPasswordsTwice)
{
    // The accepted case has to stay last. It stores both passwords in the database that the rounds
    // share, and the refused cases expect both hashes to be still empty.
    const struct {
        const char* admin;
        const char* admin2;
        const char* clerk;
        const char* clerk2;
        const char* message;  // empty: accepted
    } cases[] = {
        {"", "", "c1", "c1", "【管理员密码】不能为空！"},
        {"abc123", "abc124", "c1", "c1", "两次输入的密码不一致！"},
        {"abc123", "abc123", "", "", "【操作员密码】不能为空！"},
        {"abc123", "abc123", "c1", "c2", "两次输入的密码不一致！"},
        {"abc123", "abc123", "c1", "c1", ""},
    };
    // Reads the hash of the oldest user with the given flag, the lowest id: "Y" finds the
    // administrator and "N" the operator.
    const auto storedHash = [this](const char* flag) {
        return db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = :f ORDER BY id LIMIT 1"),
                           {{QStringLiteral("f"), QString::fromLatin1(flag)}})
            .toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TForm_first_start setup(db());
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("初始设置"));
        setup.show();
        EXPECT_EQ(setup.AdminName->text(), QStringLiteral("系统管理员"));
        EXPECT_EQ(setup.OperatorName->text(), QStringLiteral("操作员"));
        EXPECT_TRUE(setup.czymm->isVisible());
        setup.yhmm->setText(QString::fromUtf8(c.admin));
        setup.yhmm2->setText(QString::fromUtf8(c.admin2));
        setup.czymm->setText(QString::fromUtf8(c.clerk));
        setup.czymm2->setText(QString::fromUtf8(c.clerk2));
        // Messages of earlier rounds stay in the list, so a refusal is seen as growth by exactly
        // one.
        const size_t before = platform().messages().size();
        QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
        if (QString::fromUtf8(c.message).isEmpty()) {
            EXPECT_EQ(setup.result(), QDialog::Accepted);
            EXPECT_TRUE(verifyPassword(storedHash("Y"), QStringLiteral("abc123")));
            EXPECT_FALSE(storedHash("Y").contains(QStringLiteral("abc123")));
            EXPECT_TRUE(verifyPassword(storedHash("N"), QStringLiteral("c1")));
            EXPECT_FALSE(administratorNeedsPassword(db()));
            EXPECT_TRUE(findSignInUser(db(), QStringLiteral("操作员"), QStringLiteral("c1")));
            // Once a password is set, the operator can no longer sign in with an empty one.
            EXPECT_FALSE(findSignInUser(db(), QStringLiteral("操作员"), QString()));
        } else {
            // Must stop the test on failure, because back() on an empty list is undefined.
            ASSERT_EQ(platform().messages().size(), before + 1);
            EXPECT_EQ(platform().messages().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(platform().messages().back().caption, kApplicationTitle);
            // Holds also where the administrator's pair was fine and only the operator's was
            // refused, as in the third and fourth cases: neither password may be stored alone.
            EXPECT_TRUE(storedHash("Y").isEmpty());
            EXPECT_TRUE(storedHash("N").isEmpty());
        }
    }
}

// Without the built-in operator (a database where he was deleted) only the
// administrator's password is asked.
TEST_P(FirstStartTest, WithoutTheOperatorOnlyTheAdministratorIsAsked)
{
    db().exec(QStringLiteral("DELETE FROM SJWH004 WHERE nzgly = 'N'"));
    TForm_first_start setup(db());
    setup.show();
    // Means something only after show(), since a child of a window not yet shown is never visible.
    EXPECT_FALSE(setup.czymm->isVisible());
    setup.yhmm->setText(QStringLiteral("abc123"));
    setup.yhmm2->setText(QStringLiteral("abc123"));
    QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_FALSE(administratorNeedsPassword(db()));
}

TEST_P(FirstStartTest, EnterWalksThePasswordsAndOnlyFromTheLastConfirms)
{
    TForm_first_start setup(db());
    setup.show();
    setup.yhmm->setFocus();
    // Enter in the first three fields may only move on. Confirming early would bring up a message,
    // as the later fields are still empty, so the empty message list below rules that out.
    for (QLineEdit* field : {setup.yhmm, setup.yhmm2, setup.czymm}) {
        QTest::keyClicks(field, QStringLiteral("abc123"));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The keys above are sent to each field directly, whatever has the focus, so this check is
    // what proves that Enter moved it on to the last field.
    EXPECT_EQ(setup.focusWidget(), setup.czymm2);
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_NE(setup.result(), QDialog::Accepted);
    QTest::keyClicks(setup.czymm2, QStringLiteral("abc123"));
    QTest::keyClick(setup.czymm2, Qt::Key_Return);
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    const QString hash =
        db().scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1")).toString();
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("abc123")));
}

AXLE_ON_BOTH_ENGINES(FirstStartTest);

}  // namespace
}  // namespace axle::test
