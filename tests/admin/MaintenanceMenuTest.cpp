#include "UsersFixture.h"

#include "admin/UserCommands.h"
#include "common/Passwords.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_main.h"

namespace axle::test {
namespace {

class MaintenanceMenuTest : public UsersSession {};

TEST_P(MaintenanceMenuTest, TheMenuOpensTheMaintenanceWindows)
{
    registerUserCommands();
    db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE nzgly = 'Y'"), {{"h", hashPassword(QStringLiteral("root-pw"))}});
    context().CurrentDatabase = kBuiltInDatabase;
    mainWindow().SoftQxFresh();
    const struct {
        const char* item;
        const char* window;
        bool asksAdministrator;
    } cases[] = {
        {"W1_1", "axle::TForm_sjwh_xtzt", false},        {"W1_6", "axle::TForm_sjwh_backdata", false},
        {"W1_7", "axle::TForm_sjwh_backdata_list", false}, {"W1_8_1", "axle::TForm_sjwh_zylsjl", true},
        {"W1_8_2", "axle::TForm_sjwh_qcywsj", true},
    };
    QStringList expected;
    for (const auto& c : cases) {
        if (c.asksAdministrator) platform().answerPassword(QStringLiteral("root-pw"));
        platform().onModal([](QDialog& window) { window.reject(); });
        mainWindow().runCommand(QString::fromLatin1(c.item));
        expected << QString::fromLatin1(c.window);
    }
    QStringList shown;
    for (const ShownWindow& window : platform().shownWindows()) shown << window.className;
    EXPECT_EQ(shown, expected);
    for (const auto& c : cases) registerMenuCommand(QString::fromLatin1(c.item), {});
}

AXLE_ON_BOTH_ENGINES(MaintenanceMenuTest);

}  // namespace
}  // namespace axle::test
