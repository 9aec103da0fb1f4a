#pragma once

// The headless seam: everything a window does that would block a test or that
// touches the outside world goes through the one process-wide Platform object.
// The real implementation (makeRealPlatform) shows Qt's own dialogs, reads the
// system clock and network, writes printer ports and prints; tests install
// their own implementation that answers from a script and records every call.
//
//     auto& platform = Platform::instance();
//     if (platform.message({caption, text, MessageIcon::Question, MessageButtons::YesNo})
//         == MessageAnswer::Yes) { ... }
//     TForm_x form;
//     platform.execModal(&form);

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class QDialog;
class QPageLayout;
class QPainter;
class QTextDocument;

namespace axle {

// ---- message boxes -------------------------------------------------------

enum class MessageIcon { Information, Warning, Error, Question };

// The button sets a message box offers.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

// The button that answered the box.
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Does the button set hold this button?
bool offers(MessageButtons buttons, MessageAnswer answer);

// What closing the box without pressing a button answers (Esc, the close box):
// Cancel when offered, else No, else Ok.
MessageAnswer escapeAnswer(MessageButtons buttons);

struct Message {
    Message() = default;
    Message(QString caption, QString text, MessageIcon icon = MessageIcon::Information,
            MessageButtons buttons = MessageButtons::Ok, std::optional<MessageAnswer> defaultAnswer = {})
        : caption(std::move(caption)), text(std::move(text)), icon(icon), buttons(buttons), defaultAnswer(defaultAnswer)
    {
    }

    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    std::optional<MessageAnswer> defaultAnswer;  // the button Enter presses; none: Qt's choice
};

// ---- file, folder and printer dialogs -------------------------------------

// A file dialog's request. Filters are in Qt's form, e.g. "文本文件(*.txt)";
// selectedFilter is the position of the filter offered first.
struct FileRequest {
    FileRequest() = default;
    FileRequest(QString caption, QString directory = {}, QString fileName = {}, QStringList filters = {},
                int selectedFilter = 0)
        : caption(std::move(caption)), directory(std::move(directory)), fileName(std::move(fileName))
        , filters(std::move(filters)), selectedFilter(selectedFilter)
    {
    }

    QString caption;
    QString directory;
    QString fileName;
    QStringList filters;
    int selectedFilter = 0;
};

// The user's choice in a file dialog: the path and the position (from 0) of
// the filter that was chosen, -1 when none was.
struct FileChoice {
    QString path;
    int filterIndex = 0;
};

// ---- report output ---------------------------------------------------------

enum class ReportTarget {
    Preview,  // a modal print preview, from which the user may print
    Printer,  // printed at once without a dialog
    Pdf,      // written to a PDF file
};

// A report its producer has laid out in pages itself (the report engine):
// the platform paints the pages as they are, on paper of the given layout.
class ReportPages {
public:
    virtual ~ReportPages() = default;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // Paints one page (from 0). The painter's unit is the point and its origin
    // the paper's top-left corner.
    virtual void paintPage(QPainter& painter, int page) const = 0;
    // The report's text, page after page.
    virtual QString plainText() const = 0;
};

// One rendered report to put out: a text document, which the platform
// paginates, or pages laid out by the report engine. Either stays owned by
// the caller.
struct ReportJob {
    ReportJob() = default;
    ReportJob(const QTextDocument* document, QString title, ReportTarget target = ReportTarget::Preview,
              QString printerName = {}, QString pdfPath = {})
        : document(document), title(std::move(title)), target(target), printerName(std::move(printerName))
        , pdfPath(std::move(pdfPath))
    {
    }
    ReportJob(const ReportPages* pages, QString title, ReportTarget target = ReportTarget::Preview,
              QString printerName = {}, QString pdfPath = {})
        : pages(pages), title(std::move(title)), target(target), printerName(std::move(printerName))
        , pdfPath(std::move(pdfPath))
    {
    }

    const QTextDocument* document = nullptr;
    const ReportPages* pages = nullptr;  // instead of a document
    QString title;        // window title of the preview and the printer job's name
    ReportTarget target = ReportTarget::Preview;
    QString printerName;  // Printer: the printer by name; empty is the default printer
    QString pdfPath;      // Pdf: the file to write
};

// ---- the service -----------------------------------------------------------

class Platform {
public:
    virtual ~Platform() = default;

    // The installed platform; the real one unless another was installed.
    static Platform& instance();
    // Installs a platform for the whole process and hands back the previous one.
    static std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform);

    // Shows a modal message box and returns the button pressed.
    virtual MessageAnswer message(const Message& message) = 0;

    // Shows a window modally and returns its result (QDialog::exec). Every
    // window's exec goes through here.
    virtual int execModal(QDialog* dialog) = 0;

    // File dialogs: the chosen file, or nothing when cancelled.
    virtual std::optional<FileChoice> openFile(const FileRequest& request) = 0;
    virtual std::optional<FileChoice> saveFile(const FileRequest& request) = 0;
    // The chosen folder, or nothing when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& directory) = 0;
    // The printer dialog: the chosen printer's name, or nothing when cancelled.
    virtual std::optional<QString> choosePrinter(const QString& caption) = 0;

    // The masked password box: the typed text when confirmed, nothing when
    // cancelled. initial is shown in the edit, all selected.
    virtual std::optional<QString> passwordInput(const QString& caption, const QString& prompt,
                                                 const QString& initial = {}) = 0;

    // The clock.
    virtual QDateTime now() = 0;
    QDate today() { return now().date(); }

    // This workstation's computer name and IPv4 address (as text).
    virtual QString workstationName() = 0;
    virtual QString workstationIp() = 0;

    // Sends raw bytes to a printer port such as "LPT1" (text printing).
    // False when the port cannot be opened or written.
    [[nodiscard]] virtual bool writePort(const QString& portName, const QByteArray& bytes) = 0;

    // Previews, prints or writes a rendered report. False when it could not be
    // put out (no printer, file not writable).
    [[nodiscard]] virtual bool outputReport(const ReportJob& job) = 0;
};

// The real platform. Its settings file (an ini file) maps printer ports to
// devices or files under the keys "ports/<NAME>"; by default it is axle.ini
// beside the program.
std::unique_ptr<Platform> makeRealPlatform(const QString& settingsFile = {});

}  // namespace axle
