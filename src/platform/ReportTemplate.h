#pragma once

// A report template: the layout of one print, kept as a readable XML file
// NAME.grf in the Report folder (docs/report-templates.md describes the
// format). The template knows nothing of where its values come from: the
// caller hands parameters and detail rows to the renderer (ReportRenderer.h).
//
//     ReportTemplate report = ReportTemplate::load(folder + "/kc.grf");  // throws ReportError
//     report.sections[1].visible = false;

#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace axle {

// A template that cannot be read, parsed, written or rendered. text() is the
// Chinese message for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

enum class ReportAlign { Left, Center, Right };

// Text attributes; an unset one is inherited (cell from its row, anything from
// the page's font, left aligned, regular).
struct ReportStyle {
    std::optional<ReportAlign> align;
    std::optional<double> size;  // points
    std::optional<bool> bold;
    std::optional<bool> italic;

    bool operator==(const ReportStyle&) const = default;
};

// One cell of a row: its text (with {expressions}) and its share of the width.
struct ReportCell {
    QString text;
    double width = 1;
    ReportStyle style;

    bool operator==(const ReportCell&) const = default;
};

// One line of a band: a text across the whole width, a row of cells side by
// side, or a horizontal rule.
struct ReportLine {
    enum class Kind { Text, Row, Rule };
    Kind kind = Kind::Text;
    ReportStyle style;
    std::vector<ReportCell> cells;  // Text: exactly one; Rule: none

    bool operator==(const ReportLine&) const = default;
};

// A column of the detail table, bound to a column of the detail rows by name
// ("#" is the row number from 1).
struct ReportField {
    QString name;
    QString caption;
    double width = 1;  // share of the table's width
    ReportAlign align = ReportAlign::Left;
    QString format;    // "0", "0.00", "￥#,##0.00"...; empty shows the value as it is
    bool sum = false;  // the sum of the column is shown in the table's sum row

    bool operator==(const ReportField&) const = default;
};

enum class ReportSectionKind {
    Band,        // printed once, where it stands in the template
    PageHeader,  // on top of every page
    PageFooter,  // at the bottom of every page
    Detail,      // the table of detail rows: column captions repeated on every page, sum row at the end
    SubReport,   // another template printed here, with its own detail rows
};

struct ReportSection {
    ReportSectionKind kind = ReportSectionKind::Band;
    QString name;          // optional for bands; names a sub-report's data
    bool visible = true;
    std::vector<ReportLine> lines;    // Band, PageHeader, PageFooter
    std::vector<ReportField> fields;  // Detail
    bool header = true;               // Detail: column captions on top
    bool grid = true;                 // Detail: cell borders
    QString sumCaption;               // Detail: text in the sum row's first free cell
    QString templateFile;             // SubReport: the template, relative to this template's folder

    bool operator==(const ReportSection&) const = default;
};

struct ReportPage {
    QString paper = QStringLiteral("A4");  // A3, A4, A5, B5, Letter, Legal, or "WIDTHxHEIGHT" in millimetres
    bool landscape = false;
    QMarginsF margins{15, 15, 15, 15};     // millimetres: left, top, right, bottom
    QString font = QStringLiteral("WenQuanYi Micro Hei");
    double size = 9;                       // points

    bool operator==(const ReportPage&) const = default;
};

class ReportTemplate {
public:
    // Reads a template; throws ReportError naming the file and, for a fault
    // in the text, the line.
    static ReportTemplate load(const QString& path);
    // Parses template text. folder is where sub-report templates are looked
    // for; sourceName names the text in error messages.
    static ReportTemplate parse(const QString& text, const QString& folder = {}, const QString& sourceName = {});

    // The template as text, in the form parse reads.
    QString toText() const;
    // Writes toText() to the file; throws ReportError.
    void save(const QString& path) const;

    // The section of the detail table, or nothing.
    const ReportSection* detail() const;
    // The parameter names the texts refer to, each once, in order of appearance.
    QStringList parameterNames() const;

    QString title;  // the printer job's and the preview's title; empty: the file's base name
    ReportPage page;
    std::vector<ReportSection> sections;  // addressed by index from 0, in the file's order
    QString folder;                       // where sub-report templates are looked for

    bool operator==(const ReportTemplate&) const = default;
};

// Reads and writes a template file as UTF-8 text; throw ReportError.
QString readReportFile(const QString& path);
void writeReportFile(const QString& path, const QString& text);

}  // namespace axle
