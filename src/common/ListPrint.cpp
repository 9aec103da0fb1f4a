#include "common/ListPrint.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "platform/ProgressWindow.h"
#include "platform/ReportTemplate.h"

#include <QDir>

namespace axle {

using namespace Qt::StringLiterals;

const QString kPrintProgressText = u"正在准备打印，请稍候..."_s;

QVariantMap companyReportParameters(const CompanyInfo& company)
{
    return {{u"gsmc"_s, company.dwmc},
            {u"gsdz"_s, company.dwdz},
            {u"gsdh"_s, company.dh},
            {u"gscz"_s, company.cz},
            {u"zjxx"_s, QString(u"***"_s + company.zjxx + u"***"_s)}};
}

ReportTarget listPrintTarget(const SystemParameters& parameters)
{
    return parameters.printpreview == "Y"_L1 ? ReportTarget::Preview : ReportTarget::Printer;
}

namespace {

// The rows read fill the first half of the bar (0), the pages laid out the second (1).
ReportProgress halfOfTheBar(ProgressWindow& progress, qint64 half)
{
    return [&progress, half](qint64 done, qint64 total) { return progress.goOn(half * total + done, 2 * total); };
}

}  // namespace

void printList(const ReportTemplate& report, ReportData& data, const QString& title, const ListRowsReading& read)
{
    std::optional<RenderedReport> pages;
    try {
        // Closed before the pages are put out (a preview is a window of its own).
        ProgressWindow progress(title, kPrintProgressText, ProgressWindow::Cancel::Offered);
        if (!read(halfOfTheBar(progress, 0))) return;
        pages = renderReport(report, data, halfOfTheBar(progress, 1));
    } catch (const ReportError& failure) {
        ShowMessageKind(failure.text(), u"3"_s);
        return;
    }
    if (!pages) return;  // stopped
    QString error;
    if (!outputRenderedReport(*pages, title, listPrintTarget(userContext().Parameters), &error))
        ShowMessageKind(error, u"3"_s);
}

void printTemplateList(const QString& templateName, ReportData& data, const ListRowsReading& read)
{
    const QString path = QDir(programFolder()).filePath(u"Report/"_s + templateName);
    ReportTemplate report;
    try {
        report = ReportTemplate::load(path);
    } catch (const ReportError& failure) {
        ShowMessageKind(failure.text(), u"3"_s);
        return;
    }
    printList(report, data, reportTitle(path, report, data), read);
}

}  // namespace axle
