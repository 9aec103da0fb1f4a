#pragma once

// Pieces of the real platform that are worth checking on their own.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QDialog;
class QMessageBox;
class QPrintPreviewDialog;

namespace axle {

// Where a printer port's bytes go: a device or file path configured as the
// settings entry "ports/<NAME>", or else LPTn as /dev/lp(n-1), COMn as
// /dev/ttyS(n-1), PRN as /dev/lp0; or a printer queue of that name (from the
// settings entry when it names a queue, or the port name itself), printed
// raw by the print spooler's client run with an argument list. Nothing else
// is accepted: an unconfigured path or a command goes nowhere. Port names
// are matched without regard to case and a trailing ":".
struct PortTarget {
    QString device;  // a path to write to
    QString queue;   // a printer queue
    bool accepted() const { return !device.isEmpty() || !queue.isEmpty(); }
};
PortTarget portTarget(const QString& settingsFile, const QString& portName, const QStringList& printerQueues);

struct ReportJob;

// A preview that reads at once: most of the screen, the page fit to the width.
void sizePrintPreview(QPrintPreviewDialog& preview);

// Writes the report to a PDF file, whatever the job's own target. False when
// the file cannot be written.
bool writeReportPdf(const ReportJob& job, const QString& path);

// A window shown modally offers no minimise button: minimised, it would
// leave the program blocked with nothing on the screen to bring it back.
// Its title, close and (when it has one) maximise button stay.
void withoutMinimise(QDialog& dialog);

// While it lives, the dialog does not stay minimised: shown again at once,
// and the window manager brings back the windows it minimised along with it.
// A window manager may offer minimise whatever the window's hints say
// (openbox does), and a modal window lost so would leave its owners blocked.
class KeptFromMinimising final : public QObject {
public:
    explicit KeptFromMinimising(QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
};

// A message box at least as wide as its caption needs in the title bar, so
// that the window manager shows the caption whole.
void fitCaption(QMessageBox& box);

// The first IPv4 address that is not a loopback address, as text; "127.0.0.1"
// when there is none.
QString firstNonLoopbackIpv4(const QList<QHostAddress>& addresses);

}  // namespace axle
