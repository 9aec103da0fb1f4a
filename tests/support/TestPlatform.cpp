/*
 * Plays the user and the workstation: a test queues its answers, and the program's calls take them
 * from the front, first in, first out. Message boxes, windows, file dialogs, reports and port
 * bytes are also recorded for the test to check. Where a box, window, file or printer dialog finds
 * no answer, the running test fails and the program gets the escape or cancel result, so it can go
 * on. The listener installs a new platform per test, which discards the old script, so
 * verifyScriptUsed has to run before the test ends.
 */
#include "support/TestPlatform.h"

#include "platform/PasswordDialog.h"
#include "platform/RealPlatform.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QTextDocument>

namespace axle::test {

using namespace Qt::StringLiterals;

namespace {

std::string text(const QString& s)
{
    return s.toStdString();
}

// Takes the next scripted answer off its queue.
template <class T>
T takeFront(std::deque<T>& queue)
{
    // front() of an empty deque is undefined; the callers check for an empty queue first.
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

std::string describe(const QDialog& dialog)
{
    return std::string(dialog.metaObject()->className()) + " \"" + text(dialog.windowTitle()) + "\"";
}

class FreshPlatformPerTest : public ::testing::EmptyTestEventListener {
    // gtest sends this event before it constructs the fixture, so constructors and SetUp already
    // see the new platform.
    void OnTestStart(const ::testing::TestInfo&) override { Platform::install(std::make_unique<TestPlatform>()); }
};

}  // namespace

// ---- messages ------------------------------------------------------------

void TestPlatform::answer(MessageAnswer answer, const QString& expectedText, std::function<void()> meanwhile)
{
    answers_.push_back({answer, expectedText, std::move(meanwhile)});
}

QStringList TestPlatform::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages_) texts << message.text;
    return texts;
}

MessageAnswer TestPlatform::message(const Message& message)
{
    messages_.push_back(message);
    // Takes nothing from the queue: with one Yes scripted, an OK box followed by a question leaves
    // the Yes for the question.
    if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted question \"" << text(message.text) << "\" (caption \"" << text(message.caption)
                      << "\")";
        return escapeAnswer(message.buttons);
    }
    // Held here and already off the queue, so meanwhile may itself script further answers.
    const ScriptedAnswer scripted = takeFront(answers_);
    if (!scripted.expectedText.isEmpty()) {
        EXPECT_EQ(text(message.text), text(scripted.expectedText)) << "the scripted answer met another question";
    }
    if (!offers(message.buttons, scripted.answer)) {
        ADD_FAILURE() << "the question \"" << text(message.text) << "\" does not offer the scripted answer";
        return escapeAnswer(message.buttons);
    }
    if (scripted.meanwhile) scripted.meanwhile();
    return scripted.answer;
}

// ---- modal windows -------------------------------------------------------

void TestPlatform::onModal(std::function<void(QDialog&)> drive)
{
    // The class name serves only the failure text here, as this handler accepts every dialog.
    modals_.push_back({QStringLiteral("any window"), [](QDialog&) { return true; }, std::move(drive)});
}

int TestPlatform::execModal(QDialog* dialog)
{
    // An index, not a reference: a window opened while this one is driven appends to shown_ and
    // may move its elements.
    const std::size_t index = shown_.size();
    shown_.push_back({QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()});
    if (modals_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << describe(*dialog);
        return QDialog::Rejected;
    }
    // Taken off before the window is driven, so a window opened from inside it meets the next
    // handler. Script the outer window first, then the inner one.
    const ModalHandler handler = takeFront(modals_);
    if (!handler.accepts(*dialog)) {
        ADD_FAILURE() << "expected window " << text(handler.expectedClass) << ", shown " << describe(*dialog);
        return QDialog::Rejected;
    }

    // As QDialog::exec: result reset, shown application-modal, deleted after when it deletes on close.
    QPointer<QDialog> window(dialog);
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    const bool wasModal = dialog->testAttribute(Qt::WA_ShowModal);
    dialog->setResult(0);
    dialog->setAttribute(Qt::WA_ShowModal, true);
    dialog->show();
    handler.drive(*dialog);
    // The handler may have destroyed the dialog, which clears the QPointer; nothing of it may be
    // touched then, and the recorded result stays Rejected.
    if (!window) return QDialog::Rejected;
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the test left window " << describe(*dialog) << " open";
        dialog->setResult(QDialog::Rejected);
        dialog->hide();
    }
    dialog->setAttribute(Qt::WA_ShowModal, wasModal);
    // Read before the delete below, after which the dialog is gone.
    const int result = dialog->result();
    shown_[index].result = result;
    if (deleteOnClose) delete dialog;
    return result;
}

// ---- file, folder and printer dialogs -------------------------------------

void TestPlatform::answerFile(const QString& path, int filterIndex)
{
    files_.push_back(FileChoice{path, filterIndex});
}

void TestPlatform::cancelFile()
{
    // A queued nullopt is a scripted cancel; an empty queue is a failure.
    files_.push_back(std::nullopt);
}

std::optional<FileChoice> TestPlatform::fileAnswer(FileDialogKind kind, const FileRequest& request)
{
    fileDialogs_.push_back({kind, request});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted file dialog \"" << text(request.caption) << "\"";
        return std::nullopt;
    }
    return takeFront(files_);
}

std::optional<FileChoice> TestPlatform::openFile(const FileRequest& request)
{
    return fileAnswer(FileDialogKind::Open, request);
}

std::optional<FileChoice> TestPlatform::saveFile(const FileRequest& request)
{
    return fileAnswer(FileDialogKind::Save, request);
}

std::optional<QString> TestPlatform::chooseFolder(const QString& caption, const QString& directory)
{
    FileRequest request;
    request.caption = caption;
    request.directory = directory;
    // A folder takes the next answer of the shared file queue; its filter index is dropped.
    const auto answer = fileAnswer(FileDialogKind::Folder, request);
    if (!answer) return std::nullopt;
    return answer->path;
}

void TestPlatform::answerPrinter(const QString& printerName)
{
    printers_.push_back(printerName);
}

void TestPlatform::cancelPrinter()
{
    printers_.push_back(std::nullopt);
}

std::optional<QString> TestPlatform::choosePrinter(const QString& caption)
{
    if (printers_.empty()) {
        ADD_FAILURE() << "unscripted printer dialog \"" << text(caption) << "\"";
        return std::nullopt;
    }
    return takeFront(printers_);
}

// ---- password box --------------------------------------------------------

void TestPlatform::answerPassword(const QString& text)
{
    passwords_.push_back(text);
}

void TestPlatform::cancelPassword()
{
    passwords_.push_back(std::nullopt);
}

std::optional<QString> TestPlatform::passwordInput(const QString& caption, const QString& prompt,
                                                   const QString& initial)
{
    // An empty queue is no failure in itself here, unlike with the other dialogs; a scripted
    // cancel is a queued nullopt and never reaches the real dialog.
    if (passwords_.empty()) return askPassword(*this, caption, prompt, initial);
    return takeFront(passwords_);
}

// ---- workstation, ports, reports -----------------------------------------

void TestPlatform::setWorkstation(const QString& name, const QString& ip)
{
    workstationName_ = name;
    workstationIp_ = ip;
}

bool TestPlatform::writePort(const QString& portName, const QByteArray& bytes)
{
    if (failingPorts_.value(portName)) return false;
    // Bytes add up over calls: "AB" and then "CD" read back as "ABCD". A refusing port records
    // nothing.
    ports_[portName] += bytes;
    return true;
}

bool TestPlatform::outputReport(const ReportJob& job)
{
    if (!job.document && !job.pages) {
        ADD_FAILURE() << "report \"" << text(job.title) << "\" put out without a document";
        return false;
    }
    // Returns before the record is made, so reports() holds only what was put out.
    if (failReports_) return false;
    // Text and page count are copied now, so the record does not depend on the job's document
    // living on. Pages win over the document when a job has both.
    ReportRecord record{job.title, job.target, job.printerName, job.pdfPath,
                        job.pages ? job.pages->plainText() : job.document->toPlainText(),
                        job.pages ? job.pages->pageCount() : job.document->pageCount(), {}};
    if (!pdfFolder_.isEmpty()) {
        // Numbered by position among all reports, not among the PDFs: when keeping starts after
        // two reports, the first file is report-3.pdf.
        record.pdfFile = QDir(pdfFolder_).filePath(QStringLiteral("report-%1.pdf").arg(reports_.size() + 1));
        if (!writeReportPdf(job, record.pdfFile)) ADD_FAILURE() << "report \"" << text(job.title) << "\" not written as PDF";
    }
    reports_.push_back(std::move(record));
    return true;
}

// ---- the end of a test ---------------------------------------------------

void TestPlatform::verifyScriptUsed()
{
    for (const ScriptedAnswer& answer : answers_)
        ADD_FAILURE() << "a scripted message answer was never asked for" <<
            (answer.expectedText.isEmpty() ? std::string() : ": \"" + text(answer.expectedText) + "\"");
    for (const ModalHandler& handler : modals_)
        ADD_FAILURE() << "window " << text(handler.expectedClass) << " was expected but never shown";
    if (!files_.empty()) ADD_FAILURE() << files_.size() << " scripted file dialog answer(s) never asked for";
    if (!printers_.empty()) ADD_FAILURE() << printers_.size() << " scripted printer answer(s) never asked for";
    if (!passwords_.empty()) ADD_FAILURE() << passwords_.size() << " scripted password(s) never asked for";
    // Emptied so that a second call does not report the same leftovers again.
    answers_.clear();
    modals_.clear();
    files_.clear();
    printers_.clear();
    passwords_.clear();
}

QStringList repeatedMnemonics(const QWidget& window)
{
    QMap<QString, QStringList> holders;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // findChildren also reaches into child windows, which have letters of their own.
        // isVisibleTo asks whether the control would show with its window, so the window itself
        // need not be on screen.
        if (control->window() != &window || !control->isVisibleTo(&window)) continue;
        QString caption;
        // A label counts only with a buddy, since its letter leads to that field. Controls of
        // other kinds leave the caption empty, which gives an empty key.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) caption = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->buddy()) caption = label->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(control)) caption = group->title();
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) holders[key.toString()].append(caption);
    }
    QStringList repeated;
    // The map is sorted by key, so the result has a stable order that a test can compare.
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it.value().size() > 1) repeated << it.key() + u": "_s + it.value().join(u", "_s);
    }
    return repeated;
}

TestPlatform& platform()
{
    // Puts a test platform in place when another one is installed, which makes the static_cast
    // below valid.
    if (auto* current = dynamic_cast<TestPlatform*>(&Platform::instance())) return *current;
    Platform::install(std::make_unique<TestPlatform>());
    return static_cast<TestPlatform&>(Platform::instance());
}

void installTestPlatformListener()
{
    // Covers what runs before the first test starts, such as suite set-up. The listener appended
    // next belongs to gtest, which deletes it.
    Platform::install(std::make_unique<TestPlatform>());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatformPerTest);
}

}  // namespace axle::test
