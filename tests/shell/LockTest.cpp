/*
 * Checks when the lock window opens, which password releases it, and what closing it or pressing
 * Esc does. SetUp stores a known password hash for the signed-in user, so whatever the tests type
 * is judged against the database. Results are read through Unlocked, the window's visibility, the
 * recorded messages and the program-end flag.
 */
#include "common/Passwords.h"
#include "shell/ProgramExit.h"
#include "shell/TForm_main.h"
#include "shell/TForm_sjwh_sdxt.h"
#include "support/Session.h"

#include <QLineEdit>
#include <QTest>

namespace axle::test {
namespace {

class LockTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        resetProgramEnd();
        mainWindow();  // the lock key lives with the main window
        db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE id = :id"),
                  {{QStringLiteral("hash"), hashPassword(QStringLiteral("my-pw"))},
                   {QStringLiteral("id"), context().CurrentUserId}});
    }
};

TEST_P(LockTest, WinDeleteLocksOnlyWhenSignedIn)
{
    QLineEdit anyWindow;  // a window of the program other than the main window
    anyWindow.setText(QStringLiteral("abc"));
    anyWindow.show();
    // With the cursor before "abc", a Delete that reaches the edit leaves "bc", so the text shows
    // who took the key.
    anyWindow.setCursorPosition(0);

    const QString tenant = context().TenantCode;
    context().TenantCode.clear();
    QTest::keyClick(&anyWindow, Qt::Key_Delete, Qt::MetaModifier);
    EXPECT_TRUE(platform().shownWindows().empty());

    context().TenantCode = tenant;
    bool unlocked = false;
    // Registered before the key press, because the lock window opens and closes within that press.
    platform().onModal<TForm_sjwh_sdxt>([&](TForm_sjwh_sdxt& lock) {
        EXPECT_EQ(lock.windowTitle(), QStringLiteral("锁定系统"));
        lock.yhmm->setText(QStringLiteral("my-pw"));
        QTest::keyClick(lock.yhmm, Qt::Key_Return);
        unlocked = lock.Unlocked;
    });
    QTest::keyClick(&anyWindow, Qt::Key_Delete, Qt::MetaModifier);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(anyWindow.text(), QStringLiteral("abc"));

    // Delete alone is the edit's own.
    QTest::keyClick(&anyWindow, Qt::Key_Delete);
    EXPECT_EQ(anyWindow.text(), QStringLiteral("bc"));
}

TEST_P(LockTest, OnlyTheUsersOwnPasswordUnlocks)
{
    const struct {
        const char* typed;
        bool unlocks;
    } cases[] = {{"my-pw", true}, {"wrong", false}, {"", false}, {"MY-PW", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TForm_sjwh_sdxt lock;
        lock.show();
        // Messages pile up over the cases; those from this index on belong to the current one.
        const size_t before = platform().messages().size();
        lock.yhmm->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(lock.BtnOk, Qt::LeftButton);
        EXPECT_EQ(lock.Unlocked, c.unlocks);
        EXPECT_EQ(lock.isVisible(), !c.unlocks);
        const QStringList shown = platform().messageTexts().mid(static_cast<qsizetype>(before));
        EXPECT_EQ(shown, c.unlocks ? QStringList{} : QStringList{QStringLiteral("您输入的解锁密码不正确！")});
        if (!c.unlocks) {
            // The refused text stays selected, so the next typing replaces it.
            EXPECT_EQ(lock.yhmm->selectedText(), QString::fromUtf8(c.typed));
        }
    }
}

TEST_P(LockTest, ClosingIsRefusedAndEscEndsTheProgram)
{
    TForm_sjwh_sdxt lock;
    lock.show();
    // A plain close changes nothing; Esc hides the window and requests the program's end, and
    // neither shows a message.
    lock.close();
    EXPECT_TRUE(lock.isVisible());
    EXPECT_FALSE(programEndRequested());
    QTest::keyClick(&lock, Qt::Key_Escape);
    EXPECT_FALSE(lock.isVisible());
    EXPECT_TRUE(programEndRequested());
    EXPECT_TRUE(platform().messages().empty());
}

AXLE_ON_BOTH_ENGINES(LockTest);

}  // namespace
}  // namespace axle::test
