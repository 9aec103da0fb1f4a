#pragma once

// What a list window's print hands the report engine besides its rows: the
// company block as parameters, and the target the parameters choose; and the
// print of a list itself, under the progress window of a long step.

#include "common/UserContext.h"
#include "platform/Platform.h"
#include "platform/ReportRenderer.h"

#include <QVariantMap>

#include <functional>

namespace axle {

// gsmc, gsdz, gsdh, gscz and zjxx ("***" + footer text + "***") of the company block.
QVariantMap companyReportParameters(const CompanyInfo& company);

// Preview for printpreview "Y", else Printer (printed at once).
ReportTarget listPrintTarget(const SystemParameters& parameters);

extern const QString kPrintProgressText;  // "正在准备打印，请稍候..."

// Reads a list's rows into the data, lays the report out and puts it out
// under the title to the target printpreview chooses. The reading and the
// layout go on under a progress window captioned by the title, which
// appears after a moment and offers "取消": pressed, nothing is put out.
// read fills data.rows, telling how far it has come (false: stop), and says
// whether it read them (it shows its own failure). A report that cannot be
// laid out or put out shows its box.
using ListRowsReading = std::function<bool(const ReportProgress& progress)>;
void printList(const ReportTemplate& report, ReportData& data, const QString& title, const ListRowsReading& read);

// The same through a template of the Report folder (a failure to load it
// shows its box), under the report's title.
void printTemplateList(const QString& templateName, ReportData& data, const ListRowsReading& read);

}  // namespace axle
