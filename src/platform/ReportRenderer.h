#pragma once

// Renders a report template with the caller's values into pages, and puts
// them out through the platform (preview, printer or PDF). The engine runs no
// query: the caller runs the detail query with its bound values and hands the
// rows over.
//
//     ReportData data;
//     data.parameters = {{"gsmc", company.dwmc}, {"kc_title", "库存清单"}};
//     data.rows = db.rows(sql, binds);
//     data.showSection(1, freight != 0);
//     QString error;
//     if (!printReport(folder + "/kc.grf", data, ReportTarget::Preview, &error)) ShowMessageKind(error, "3");

#include "platform/Platform.h"
#include "platform/ReportTemplate.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QVariantMap>

#include <functional>
#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace axle {

// The values of one print.
struct ReportData {
    // By name, as the template's {name} refers to them. A name without a
    // value prints empty.
    QVariantMap parameters;
    // The detail rows, each by column name (lower-case names match any case).
    std::vector<QVariantMap> rows;
    // The background of each detail row by its index; a row past the end or
    // of an invalid colour has none.
    std::vector<QColor> rowColors;

    // The preview's and the printer job's title; empty: the template's.
    QString title;

    // Sections shown or hidden by their index, whatever the template says.
    QHash<int, bool> sections;
    void showSection(int index, bool shown) { sections.insert(index, shown); }

    // The data of the sub-report section of this name, created on first use.
    // A sub-report sees the parameters of its report, and its own over them.
    ReportData& subReport(const QString& name);
    const ReportData* findSubReport(const QString& name) const;

private:
    std::list<std::pair<QString, ReportData>> subReports_;  // a list: references stay valid
};

// A rendered report: its pages laid out and ready to paint.
class RenderedReport final : public ReportPages {
public:
    struct Text {
        QPointF baseline;  // points from the paper's corner
        QString text;
        QFont font;        // size in points
    };
    struct Fill {
        QRectF rect;  // points from the paper's corner
        QColor color;
    };
    struct Page {
        std::vector<Fill> fills;  // painted first
        std::vector<Text> texts;
        std::vector<QLineF> rules;
        QStringList lines;  // the page's text, line by line (cells of a row joined by tabs)
    };

    RenderedReport(QPageLayout layout, std::vector<Page> pages, QString title);

    QString title() const { return title_; }
    const Page& page(int index) const { return pages_.at(size_t(index)); }
    QString pageText(int index) const { return page(index).lines.join(u'\n'); }

    QPageLayout pageLayout() const override { return layout_; }
    int pageCount() const override { return int(pages_.size()); }
    void paintPage(QPainter& painter, int page) const override;
    QString plainText() const override;

private:
    QPageLayout layout_;
    std::vector<Page> pages_;
    QString title_;
};

// Lays the template out with the data; throws ReportError (a sub-report
// template that cannot be loaded).
RenderedReport renderReport(const ReportTemplate& report, const ReportData& data);

// How far a layout has come, told every few dozen rows (never for a report
// of fewer): false stops it.
using ReportProgress = std::function<bool(qint64 done, qint64 total)>;
// The same, told its progress: nothing when the progress stopped it.
std::optional<RenderedReport> renderReport(const ReportTemplate& report, const ReportData& data,
                                           const ReportProgress& progress);

// The title of a print of the template: the data's, else the template's,
// else the file's name.
QString reportTitle(const QString& templatePath, const ReportTemplate& report, const ReportData& data);

// Hands the rendered pages to the platform under the title (pdfPath for
// ReportTarget::Pdf). False when the output fails; error then holds the
// Chinese message for the user.
bool outputRenderedReport(const RenderedReport& pages, const QString& title, ReportTarget target,
                          QString* error = nullptr, const QString& pdfPath = {});

// Loads the template, renders it and hands it to the platform (pdfPath for
// ReportTarget::Pdf). False when the template cannot be loaded or rendered or
// the output fails; error then holds the Chinese message for the user.
bool printReport(const QString& templatePath, const ReportData& data, ReportTarget target, QString* error = nullptr,
                 const QString& pdfPath = {});

}  // namespace axle
