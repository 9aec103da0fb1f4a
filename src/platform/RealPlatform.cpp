#include "platform/RealPlatform.h"

#include "platform/PasswordDialog.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHostInfo>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QTimer>

namespace axle {

void sizePrintPreview(QPrintPreviewDialog& preview)
{
    if (const QScreen* screen = preview.screen()) {
        const QRect area = screen->availableGeometry();
        preview.resize(area.width() * 9 / 10, area.height() * 9 / 10);
        preview.move(area.center() - preview.rect().center());
    }
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->fitToWidth();
}


PortTarget portTarget(const QString& settingsFile, const QString& portName, const QStringList& printerQueues)
{
    QString port = portName.trimmed();
    if (port.endsWith(u':')) port.chop(1);
    const QString upper = port.toUpper();
    const auto queueNamed = [&](const QString& name) {
        for (const QString& queue : printerQueues)
            if (queue.compare(name, Qt::CaseInsensitive) == 0) return queue;
        return QString();
    };

    const QSettings settings(settingsFile, QSettings::IniFormat);
    for (const QString& key : {port, upper}) {
        const QString mapped = settings.value(QStringLiteral("ports/") + key).toString().trimmed();
        if (mapped.isEmpty()) continue;
        if (QFileInfo(mapped).isAbsolute()) return {mapped, {}};
        return {{}, queueNamed(mapped)};
    }

    static const QRegularExpression numbered(QStringLiteral("^(LPT|COM)([1-9][0-9]?)$"));
    if (const auto match = numbered.match(upper); match.hasMatch()) {
        const int index = match.captured(2).toInt() - 1;
        return {(match.captured(1) == u"LPT" ? QStringLiteral("/dev/lp") : QStringLiteral("/dev/ttyS"))
                    + QString::number(index),
                {}};
    }
    if (upper == u"PRN") return {QStringLiteral("/dev/lp0"), {}};
    return {{}, queueNamed(port)};
}

QString firstNonLoopbackIpv4(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses)
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) return address.toString();
    return QStringLiteral("127.0.0.1");
}

namespace {

QMessageBox::StandardButton standardButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Paints pages laid out by their producer, one printer page each, in points
// from the paper's corner (the printer is set to full page).
bool paintReportPages(QPrinter& printer, const ReportPages& pages)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const qreal pointsToDevice = printer.resolution() / 72.0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) return false;
        painter.save();
        painter.scale(pointsToDevice, pointsToDevice);
        pages.paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

void preparePrinter(QPrinter& printer, const ReportJob& job)
{
    printer.setDocName(job.title);
    if (job.pages) {
        printer.setPageLayout(job.pages->pageLayout());
        printer.setFullPage(true);
    }
}

bool paintJob(QPrinter& printer, const ReportJob& job)
{
    if (job.pages) return paintReportPages(printer, *job.pages);
    job.document->print(&printer);
    return true;
}

}  // namespace

bool writeReportPdf(const ReportJob& job, const QString& path)
{
    if (!job.document && !job.pages) return false;
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, job);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return paintJob(printer, job) && QFileInfo(path).size() > 0;
}

void withoutMinimise(QDialog& dialog)
{
    Qt::WindowFlags flags = dialog.windowFlags();
    if (!flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::CustomizeWindowHint)) return;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags &= ~Qt::WindowMinimizeButtonHint;
    dialog.setWindowFlags(flags);
}

KeptFromMinimising::KeptFromMinimising(QDialog& dialog) : dialog_(dialog) { dialog_.installEventFilter(this); }

bool KeptFromMinimising::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &dialog_ && event->type() == QEvent::WindowStateChange && dialog_.isMinimized()) {
        // After the window manager has finished minimising it.
        QTimer::singleShot(0, this, [this] {
            if (!dialog_.isMinimized()) return;
            dialog_.setWindowState(dialog_.windowState() & ~Qt::WindowMinimized);
            dialog_.show();
            dialog_.raise();
            dialog_.activateWindow();
        });
    }
    return false;
}

void fitCaption(QMessageBox& box)
{
    // The title bar's font is the window manager's, commonly larger than
    // ours, and its buttons take room beside the caption.
    constexpr int kTitleButtons = 120;
    QFont title = box.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

namespace {

constexpr MessageAnswer allAnswers[] = {MessageAnswer::Ok, MessageAnswer::Cancel, MessageAnswer::Yes,
                                        MessageAnswer::No};

class RealPlatform final : public Platform {
public:
    explicit RealPlatform(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

    MessageAnswer message(const Message& message) override
    {
        QMessageBox box(boxIcon(message.icon), message.caption, message.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        for (MessageAnswer answer : allAnswers)
            if (offers(message.buttons, answer)) box.addButton(standardButton(answer));
        if (message.defaultAnswer) box.setDefaultButton(standardButton(*message.defaultAnswer));
        fitCaption(box);
        execModal(&box);
        for (MessageAnswer answer : allAnswers)
            if (box.clickedButton() && box.clickedButton() == box.button(standardButton(answer))) return answer;
        return escapeAnswer(message.buttons);
    }

    int execModal(QDialog* dialog) override
    {
        withoutMinimise(*dialog);
        const KeptFromMinimising kept(*dialog);
        return dialog->exec();
    }

    std::optional<FileChoice> openFile(const FileRequest& request) override
    {
        return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    std::optional<FileChoice> saveFile(const FileRequest& request) override
    {
        return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    std::optional<QString> chooseFolder(const QString& caption, const QString& directory) override
    {
        QFileDialog dialog(QApplication::activeWindow(), caption, directory);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
        dialog.setFileMode(QFileDialog::Directory);
        if (execModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> choosePrinter(const QString& caption) override
    {
        QPrinter printer;
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        if (execModal(&dialog) != QDialog::Accepted) return std::nullopt;
        return printer.printerName();
    }

    std::optional<QString> passwordInput(const QString& caption, const QString& prompt,
                                         const QString& initial) override
    {
        return askPassword(*this, caption, prompt, initial);
    }

    QDateTime now() override { return QDateTime::currentDateTime(); }
    QString workstationName() override { return QHostInfo::localHostName(); }
    QString workstationIp() override { return firstNonLoopbackIpv4(QNetworkInterface::allAddresses()); }

    bool writePort(const QString& portName, const QByteArray& bytes) override
    {
        const PortTarget target = portTarget(settingsFile_, portName, QPrinterInfo::availablePrinterNames());
        if (!target.queue.isEmpty()) {
            // The spooler's client, never a shell: the queue is one argument.
            QProcess lp;
            lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), target.queue, QStringLiteral("-o"), QStringLiteral("raw")});
            if (!lp.waitForStarted()) return false;
            const bool written = lp.write(bytes) == bytes.size();
            lp.closeWriteChannel();
            return lp.waitForFinished() && written && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
        }
        if (target.device.isEmpty()) return false;
        QFile port(target.device);
        if (!port.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        return port.write(bytes) == bytes.size() && port.flush();
    }

    bool outputReport(const ReportJob& job) override
    {
        if (!job.document && !job.pages) return false;
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, job);
        const auto paint = [&](QPrinter* target) { return paintJob(*target, job); };
        switch (job.target) {
        case ReportTarget::Preview: {
            QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
            preview.setWindowTitle(job.title);
            sizePrintPreview(preview);
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) { paint(target); });
            execModal(&preview);
            return true;
        }
        case ReportTarget::Printer:
            if (!job.printerName.isEmpty()) printer.setPrinterName(job.printerName);
            if (!printer.isValid()) return false;
            return paint(&printer) && printer.printerState() != QPrinter::Error;
        case ReportTarget::Pdf:
            return writeReportPdf(job, job.pdfPath);
        }
        return false;
    }

private:
    std::optional<FileChoice> runFileDialog(const FileRequest& request, QFileDialog::AcceptMode acceptMode,
                                            QFileDialog::FileMode fileMode)
    {
        QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(acceptMode);
        dialog.setFileMode(fileMode);
        if (!request.filters.isEmpty()) {
            dialog.setNameFilters(request.filters);
            dialog.selectNameFilter(request.filters.value(request.selectedFilter));
        }
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (execModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return FileChoice{dialog.selectedFiles().constFirst(), int(request.filters.indexOf(dialog.selectedNameFilter()))};
    }

    QString settingsFile_;
};

}  // namespace

std::unique_ptr<Platform> makeRealPlatform(const QString& settingsFile)
{
    return std::make_unique<RealPlatform>(settingsFile.isEmpty()
                                              ? QCoreApplication::applicationDirPath() + QStringLiteral("/axle.ini")
                                              : settingsFile);
}

}  // namespace axle
