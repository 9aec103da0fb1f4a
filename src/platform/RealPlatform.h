#pragma once

// Pieces of the real platform that are worth checking on their own.

#include <QHostAddress>
#include <QList>
#include <QString>

class QPrintPreviewDialog;

namespace axle {

// The device or file a printer port writes to: the settings entry
// "ports/<NAME>" when there is one; else LPTn is /dev/lp(n-1), COMn is
// /dev/ttyS(n-1), PRN is /dev/lp0, and any other name is taken as a path.
// Port names are matched without regard to case and a trailing ":".
QString portDevicePath(const QString& settingsFile, const QString& portName);

struct ReportJob;

// A preview that reads at once: most of the screen, the page fit to the width.
void sizePrintPreview(QPrintPreviewDialog& preview);

// Writes the report to a PDF file, whatever the job's own target. False when
// the file cannot be written.
bool writeReportPdf(const ReportJob& job, const QString& path);

// The first IPv4 address that is not a loopback address, as text; "127.0.0.1"
// when there is none.
QString firstNonLoopbackIpv4(const QList<QHostAddress>& addresses);

}  // namespace axle
