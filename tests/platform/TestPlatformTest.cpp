// The test platform answers from the script, records what the program asked,
// and fails the test on whatever the script did not foresee.

#include "platform/PasswordDialog.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>

namespace axle {
namespace {

using test::TestPlatform;
using test::WindowTest;

struct MessageCase {
    const char* name;
    Message message;
    std::optional<MessageAnswer> scripted;
    MessageAnswer expected;
};

class MessageRoundTrip : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageRoundTrip, AnswersAndRecordsTheBox)
{
    const MessageCase& c = GetParam();
    if (c.scripted) platform().answer(*c.scripted, c.message.text);
    EXPECT_EQ(Platform::instance().message(c.message), c.expected);

    ASSERT_EQ(platform().messages().size(), 1u);
    const Message& shown = platform().messages().front();
    EXPECT_EQ(shown.caption, c.message.caption);
    EXPECT_EQ(shown.text, c.message.text);
    EXPECT_EQ(shown.icon, c.message.icon);
    EXPECT_EQ(shown.buttons, c.message.buttons);
}

const QString caption = QStringLiteral("汽配管理");

INSTANTIATE_TEST_SUITE_P(
    , MessageRoundTrip,
    ::testing::Values(
        MessageCase{"informationNeedsNoScript",
                    {caption, QStringLiteral("数据保存成功！"), MessageIcon::Information, MessageButtons::Ok},
                    std::nullopt, MessageAnswer::Ok},
        MessageCase{"errorNeedsNoScript",
                    {caption, QStringLiteral("打开数据库失败！"), MessageIcon::Error, MessageButtons::Ok},
                    std::nullopt, MessageAnswer::Ok},
        MessageCase{"questionYes",
                    {caption, QStringLiteral("您确定要删除此条记录吗？"), MessageIcon::Question, MessageButtons::YesNo},
                    MessageAnswer::Yes, MessageAnswer::Yes},
        MessageCase{"questionNo",
                    {caption, QStringLiteral("您确认删除所有记录吗？"), MessageIcon::Warning, MessageButtons::YesNo},
                    MessageAnswer::No, MessageAnswer::No},
        MessageCase{"threeWayCancel",
                    {caption, QStringLiteral("退出系统之前您是否要备份数据库？"), MessageIcon::Question,
                     MessageButtons::YesNoCancel, MessageAnswer::Yes},
                    MessageAnswer::Cancel, MessageAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// Each misuse of the seam must fail the test with a message naming it.
struct MisuseCase {
    const char* name;
    std::function<void(TestPlatform&)> misuse;
    std::string failure;
};

class Misuse : public WindowTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(Misuse, FailsTheTest)
{
    const MisuseCase& c = GetParam();
    EXPECT_NONFATAL_FAILURE(c.misuse(platform()), c.failure);
}

Message question(const char* text)
{
    return {caption, QString::fromUtf8(text), MessageIcon::Question, MessageButtons::YesNo};
}

INSTANTIATE_TEST_SUITE_P(
    , Misuse,
    ::testing::Values(
        MisuseCase{"unscriptedQuestion",
                   [](TestPlatform& p) { EXPECT_EQ(p.message(question("删除？")), MessageAnswer::No); },
                   "unscripted question"},
        MisuseCase{"answerNotOffered",
                   [](TestPlatform& p) {
                       p.answer(MessageAnswer::Cancel);
                       p.message(question("删除？"));
                   },
                   "does not offer"},
        MisuseCase{"answerMeantForAnotherQuestion",
                   [](TestPlatform& p) {
                       p.answer(MessageAnswer::Yes, QStringLiteral("保存？"));
                       p.message(question("删除？"));
                   },
                   "another question"},
        MisuseCase{"unexpectedWindow",
                   [](TestPlatform& p) {
                       QDialog window;
                       EXPECT_EQ(p.execModal(&window), QDialog::Rejected);
                   },
                   "unexpected modal window"},
        MisuseCase{"windowOfAnotherClass",
                   [](TestPlatform& p) {
                       p.onModal<PasswordInputDialog>([](PasswordInputDialog& box) { box.accept(); });
                       QDialog window;
                       p.execModal(&window);
                   },
                   "expected window axle::PasswordInputDialog"},
        MisuseCase{"windowLeftOpen",
                   [](TestPlatform& p) {
                       p.onModal([](QDialog&) {});
                       QDialog window;
                       EXPECT_EQ(p.execModal(&window), QDialog::Rejected);
                       EXPECT_FALSE(window.isVisible());
                   },
                   "left window"},
        MisuseCase{"windowNeverShown",
                   [](TestPlatform& p) {
                       p.onModal<PasswordInputDialog>([](PasswordInputDialog&) {});
                       p.verifyScriptUsed();
                   },
                   "never shown"},
        MisuseCase{"answerNeverAsked",
                   [](TestPlatform& p) {
                       p.answer(MessageAnswer::Yes);
                       p.verifyScriptUsed();
                   },
                   "never asked for"},
        MisuseCase{"unscriptedFileDialog",
                   [](TestPlatform& p) { EXPECT_EQ(p.saveFile({QStringLiteral("导出")}), std::nullopt); },
                   "unscripted file dialog"}),
    [](const auto& info) { return std::string(info.param.name); });

class ModalWindows : public WindowTest {};

// A window that opens another one from a button: the handlers run nested, in
// the order the windows are shown, and exec returns each window's own result.
TEST_F(ModalWindows, NestedWindowsRunTheirHandlersInOrder)
{
    QDialog outer;
    outer.setWindowTitle(QStringLiteral("外层"));
    auto* askButton = new QPushButton(QStringLiteral("口令"), &outer);
    (new QVBoxLayout(&outer))->addWidget(askButton);
    std::optional<QString> typed;
    QObject::connect(askButton, &QPushButton::clicked, [&] {
        typed = Platform::instance().passwordInput(QStringLiteral("口令"), QStringLiteral("密码:"));
    });

    platform().onModal([&](QDialog& window) {
        QTest::mouseClick(askButton, Qt::LeftButton);
        window.done(7);
    });
    platform().onModal<PasswordInputDialog>([](PasswordInputDialog& box) {
        QTest::keyClicks(box.edit(), QStringLiteral("pw"));
        QTest::mouseClick(box.okButton(), Qt::LeftButton);
    });

    EXPECT_EQ(Platform::instance().execModal(&outer), 7);
    EXPECT_EQ(typed, QStringLiteral("pw"));
    ASSERT_EQ(platform().shownWindows().size(), 2u);
    EXPECT_EQ(platform().shownWindows()[0].title, QStringLiteral("外层"));
    EXPECT_EQ(platform().shownWindows()[0].result, 7);
    EXPECT_EQ(platform().shownWindows()[1].className, QStringLiteral("axle::PasswordInputDialog"));
    EXPECT_EQ(platform().shownWindows()[1].result, QDialog::Accepted);
}

class Outputs : public WindowTest {};

TEST_F(Outputs, PortsAndReportsAreRecordedAndCanFail)
{
    auto& seam = Platform::instance();
    EXPECT_TRUE(seam.writePort(QStringLiteral("LPT1"), "AB"));
    EXPECT_TRUE(seam.writePort(QStringLiteral("LPT1"), "\xc5\xe4"));
    platform().failPort(QStringLiteral("LPT2"));
    EXPECT_FALSE(seam.writePort(QStringLiteral("LPT2"), "X"));
    EXPECT_EQ(platform().portBytes(QStringLiteral("LPT1")), QByteArray("AB\xc5\xe4"));
    EXPECT_TRUE(platform().portBytes(QStringLiteral("LPT2")).isEmpty());

    QTextDocument document(QStringLiteral("销售单 XS-000001"));
    EXPECT_TRUE(seam.outputReport({&document, QStringLiteral("销售单"), ReportTarget::Printer}));
    platform().failReports();
    EXPECT_FALSE(seam.outputReport({&document, QStringLiteral("销售单"), ReportTarget::Preview}));
    ASSERT_EQ(platform().reports().size(), 1u);
    EXPECT_EQ(platform().reports()[0].target, ReportTarget::Printer);
    EXPECT_EQ(platform().reports()[0].plainText, QStringLiteral("销售单 XS-000001"));
}

}  // namespace
}  // namespace axle
