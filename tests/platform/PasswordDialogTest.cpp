// The password box through the seam: the test platform hands the real dialog
// to the test, which types into it and presses a button.

#include "platform/PasswordDialog.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace axle {
namespace {

using test::WindowTest;

enum class Finish { OkButton, CancelButton, EnterKey, EscapeKey };

struct PasswordCase {
    const char* name;
    QString initial;
    QString typed;
    Finish finish;
    std::optional<QString> expected;
};

class PasswordBoxTest : public WindowTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordBoxTest, TypedTextArrivesOnlyWhenConfirmed)
{
    const PasswordCase& c = GetParam();
    platform().onModal<PasswordInputDialog>([&](PasswordInputDialog& box) {
        QTest::keyClicks(box.edit(), c.typed);
        switch (c.finish) {
        case Finish::OkButton: QTest::mouseClick(box.okButton(), Qt::LeftButton); break;
        case Finish::CancelButton: QTest::mouseClick(box.cancelButton(), Qt::LeftButton); break;
        case Finish::EnterKey: QTest::keyClick(box.edit(), Qt::Key_Return); break;
        case Finish::EscapeKey: QTest::keyClick(box.edit(), Qt::Key_Escape); break;
        }
    });
    EXPECT_EQ(Platform::instance().passwordInput(QStringLiteral("口令"), QStringLiteral("请输入密码:"), c.initial),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(, PasswordBoxTest,
                         ::testing::Values(
                             PasswordCase{"ok", "", "s3cret", Finish::OkButton, "s3cret"},
                             PasswordCase{"typingReplacesSelectedInitial", "old", "new", Finish::OkButton, "new"},
                             PasswordCase{"okKeepsInitial", "keep", "", Finish::OkButton, "keep"},
                             PasswordCase{"enterPressesOk", "", "pass 1", Finish::EnterKey, "pass 1"},
                             PasswordCase{"cancel", "old", "abc", Finish::CancelButton, std::nullopt},
                             PasswordCase{"escapeCancels", "", "abc", Finish::EscapeKey, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class PasswordBoxLayoutTest : public WindowTest {};

TEST_F(PasswordBoxLayoutTest, MaskedEditAndButtonsUnderIt)
{
    platform().onModal<PasswordInputDialog>([](PasswordInputDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("口令"));
        EXPECT_EQ(box.promptLabel()->text(), QStringLiteral("请输入密码:"));
        EXPECT_EQ(box.okButton()->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(box.cancelButton()->text(), QStringLiteral("取消(&C)"));
        EXPECT_TRUE(box.okButton()->isDefault());

        const QLineEdit* edit = box.edit();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
        EXPECT_EQ(edit->maxLength(), 255);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));

        const QRect ok = box.okButton()->geometry(), cancel = box.cancelButton()->geometry();
        EXPECT_EQ(cancel.right(), edit->geometry().right());
        EXPECT_EQ(cancel.left() - ok.right() - 1, 5);
        EXPECT_EQ(ok.top(), cancel.top());
        EXPECT_GT(ok.top(), edit->geometry().bottom());
        EXPECT_TRUE(box.rect().contains(cancel));
        box.reject();
    });
    EXPECT_EQ(Platform::instance().passwordInput(QStringLiteral("口令"), QStringLiteral("请输入密码:"),
                                                 QStringLiteral("abc")),
              std::nullopt);
}

TEST_F(PasswordBoxLayoutTest, ScriptedAnswersNeedNoWindow)
{
    platform().answerPassword(QStringLiteral("x1"));
    platform().cancelPassword();
    auto& seam = Platform::instance();
    EXPECT_EQ(seam.passwordInput(QStringLiteral("口令"), QStringLiteral("密码:")), QStringLiteral("x1"));
    EXPECT_EQ(seam.passwordInput(QStringLiteral("口令"), QStringLiteral("密码:")), std::nullopt);
    EXPECT_TRUE(platform().shownWindows().empty());
}

}  // namespace
}  // namespace axle
