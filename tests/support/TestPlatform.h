#pragma once

// The test platform: installed fresh before every test (by the test main), it
// answers every message box, window, dialog, clock and workstation question
// from the test's script and records what the program asked and sent. Nothing
// real ever opens in a test.
//
//     class MyWindowTest : public axle::test::WindowTest {};
//     TEST_F(MyWindowTest, DeleteAsksFirst) {
//         platform().answer(MessageAnswer::Yes, "您确定要删除此条记录吗？");
//         platform().onModal<TForm_x>([](TForm_x& w) { QTest::mouseClick(w.BtnDel, Qt::LeftButton); w.close(); });
//         ...
//         EXPECT_EQ(platform().messageTexts(), QStringList{"..."});
//     }
//
// A test fails when the program asks a question or shows a window nobody
// scripted, and (at TearDown of WindowTest) when a scripted answer was never
// asked for.

#include "support/TestDatabases.h"

#include "platform/Platform.h"

#include <QDialog>
#include <QHash>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <type_traits>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace axle::test {

struct ShownWindow {
    QString className;
    QString title;
    int result = QDialog::Rejected;
};

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRecord {
    FileDialogKind kind;
    FileRequest request;  // for a folder: caption and directory only
};

struct ReportRecord {
    QString title;
    ReportTarget target;
    QString printerName;
    QString pdfPath;
    QString plainText;  // the document's text at the time of output
    int pageCount = 0;
    QString pdfFile;    // the report as a PDF file, when reports are kept as PDF
};

class TestPlatform final : public Platform {
public:
    // ---- message boxes. A box with only OK is answered OK. A box with a
    // choice takes the next scripted answer (checking its text when one is
    // given); with none scripted the test fails and the box gets its escape
    // answer. Every box is recorded. meanwhile runs while the box is up, as
    // another workstation acting before the user answers.
    void answer(MessageAnswer answer, const QString& expectedText = {}, std::function<void()> meanwhile = {});
    const std::vector<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;

    // ---- modal windows, in the order they will be shown. The window is shown
    // (not run in a loop) and handed to the handler, which drives it with
    // QTest and must close it (accept(), reject(), a button, close()); exec
    // then returns the window's result. A window of another class, or one
    // with no handler left, fails the test and is rejected.
    template <class Window>
    void onModal(std::function<void(Window&)> drive);
    void onModal(std::function<void(QDialog&)> drive);
    const std::vector<ShownWindow>& shownWindows() const { return shown_; }

    // ---- file and folder dialogs share one queue of answers.
    void answerFile(const QString& path, int filterIndex = 0);
    void cancelFile();
    const std::vector<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }

    void answerPrinter(const QString& printerName);
    void cancelPrinter();

    // ---- the password box: a scripted answer, or else the real password
    // dialog is shown through execModal (so an onModal handler can type).
    void answerPassword(const QString& text);
    void cancelPassword();

    // ---- clock and workstation (fixed; defaults 2024-03-15 10:30:00, "WS-TEST", "192.168.1.10").
    void setNow(const QDateTime& now) { now_ = now; }
    void setToday(const QDate& date) { now_.setDate(date); }
    void setWorkstation(const QString& name, const QString& ip);

    // ---- printer ports: the bytes sent, per port name; a failing port refuses.
    QByteArray portBytes(const QString& portName) const { return ports_.value(portName); }
    void clearPortBytes() { ports_.clear(); }
    void failPort(const QString& portName) { failingPorts_.insert(portName, true); }

    // ---- report output: what was put out; failReports() makes it fail (no printer).
    const std::vector<ReportRecord>& reports() const { return reports_; }
    void failReports(bool fail = true) { failReports_ = fail; }
    // Every report put out from now on is also written as a PDF into the
    // folder, as the real platform would write it (ReportRecord::pdfFile).
    void keepReportsAsPdf(const QString& folder) { pdfFolder_ = folder; }

    // Fails the test for every scripted answer that nobody asked for.
    void verifyScriptUsed();

    // Platform
    MessageAnswer message(const Message& message) override;
    int execModal(QDialog* dialog) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& directory) override;
    std::optional<QString> choosePrinter(const QString& caption) override;
    std::optional<QString> passwordInput(const QString& caption, const QString& prompt,
                                         const QString& initial) override;
    QDateTime now() override { return now_; }
    QString workstationName() override { return workstationName_; }
    QString workstationIp() override { return workstationIp_; }
    bool writePort(const QString& portName, const QByteArray& bytes) override;
    bool outputReport(const ReportJob& job) override;

private:
    struct ScriptedAnswer {
        MessageAnswer answer;
        QString expectedText;
        std::function<void()> meanwhile;
    };
    struct ModalHandler {
        QString expectedClass;
        std::function<bool(QDialog&)> accepts;
        std::function<void(QDialog&)> drive;
    };

    std::optional<FileChoice> fileAnswer(FileDialogKind kind, const FileRequest& request);

    std::deque<ScriptedAnswer> answers_;
    std::vector<Message> messages_;
    std::deque<ModalHandler> modals_;
    std::vector<ShownWindow> shown_;
    std::deque<std::optional<FileChoice>> files_;
    std::vector<FileDialogRecord> fileDialogs_;
    std::deque<std::optional<QString>> printers_;
    std::deque<std::optional<QString>> passwords_;
    QDateTime now_{QDate(2024, 3, 15), QTime(10, 30)};
    QString workstationName_ = QStringLiteral("WS-TEST");
    QString workstationIp_ = QStringLiteral("192.168.1.10");
    QHash<QString, QByteArray> ports_;
    QHash<QString, bool> failingPorts_;
    std::vector<ReportRecord> reports_;
    bool failReports_ = false;
    QString pdfFolder_;
};

template <class Window>
void TestPlatform::onModal(std::function<void(Window&)> drive)
{
    static_assert(std::is_base_of_v<QDialog, Window>, "a modal window is a QDialog");
    modals_.push_back({QString::fromLatin1(Window::staticMetaObject.className()),
                       [](QDialog& dialog) { return dynamic_cast<Window*>(&dialog) != nullptr; },
                       [drive = std::move(drive)](QDialog& dialog) { drive(static_cast<Window&>(dialog)); }});
}

// The underlined letters of the window (buttons and ticks, the labels of
// fields, group titles) that two of its shown controls carry, as
// "Alt+P: 打印[&P], 统计[&P]"; empty when each letter reaches one control.
QStringList repeatedMnemonics(const QWidget& window);

// The running test's platform.
TestPlatform& platform();

// Installs a fresh TestPlatform before every test of the program (test main).
void installTestPlatformListener();

// A fixture base with the test platform; at TearDown it fails the test for
// scripted answers never asked for.
template <class Base>
class WithTestPlatform : public Base {
protected:
    TestPlatform& platform() { return axle::test::platform(); }
    void TearDown() override
    {
        platform().verifyScriptUsed();
        Base::TearDown();
    }
};

using WindowTest = WithTestPlatform<::testing::Test>;
using WindowDbTest = WithTestPlatform<DbTest>;  // TEST_P, ends with AXLE_ON_BOTH_ENGINES

}  // namespace axle::test
