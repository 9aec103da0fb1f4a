#include "platform/ReportTemplate.h"

#include "platform/ReportText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>

namespace axle {

ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

namespace {

struct SectionElement {
    const char* name;
    ReportSectionKind kind;
};

constexpr std::array<SectionElement, 5> sectionElements{{
    {"band", ReportSectionKind::Band},
    {"pageheader", ReportSectionKind::PageHeader},
    {"pagefooter", ReportSectionKind::PageFooter},
    {"detail", ReportSectionKind::Detail},
    {"subreport", ReportSectionKind::SubReport},
}};

QString elementName(ReportSectionKind kind)
{
    for (const auto& element : sectionElements)
        if (element.kind == kind) return QString::fromLatin1(element.name);
    return {};
}

constexpr std::array<const char*, 3> alignNames{"left", "center", "right"};

QString alignName(ReportAlign align) { return QString::fromLatin1(alignNames[size_t(align)]); }
QString yesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }
QString number(double value) { return QString::number(value, 'g', 10); }

bool isPaper(const QString& paper)
{
    static const QRegularExpression custom(QStringLiteral("^\\d+(\\.\\d+)?x\\d+(\\.\\d+)?$"));
    static const QStringList named{QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                                   QStringLiteral("B5"), QStringLiteral("Letter"), QStringLiteral("Legal")};
    return named.contains(paper) || custom.match(paper).hasMatch();
}

// Reads the XML form; every fault names its line.
class TemplateReader {
public:
    TemplateReader(const QString& text, QString sourceName)
        : xml_(text), sourceName_(std::move(sourceName)), empty_(text.trimmed().isEmpty())
    {
    }

    ReportTemplate read()
    {
        ReportTemplate report;
        if (empty_ || !xml_.readNextStartElement())
            fail(empty_ || !xml_.hasError() ? QStringLiteral("没有<report>元素") : xml_.errorString());
        if (xml_.name() != u"report") fail(QStringLiteral("根元素必须是<report>"));
        allow({"title"});
        report.title = attribute("title");
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"page")
                report.page = readPage();
            else
                report.sections.push_back(readSection());
        }
        while (!xml_.atEnd()) xml_.readNext();
        if (xml_.hasError()) fail(xml_.errorString());
        int details = 0;
        for (const ReportSection& section : report.sections)
            details += section.kind == ReportSectionKind::Detail;
        if (details > 1) fail(QStringLiteral("只能有一个<detail>"));
        return report;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        const QString source = sourceName_.isEmpty() ? QString() : QStringLiteral("[%1]").arg(sourceName_);
        throw ReportError(QStringLiteral("报表模板%1格式错误，第%2行：%3").arg(source).arg(xml_.lineNumber()).arg(what));
    }

    void allow(std::initializer_list<const char*> names)
    {
        for (const auto& attribute : xml_.attributes()) {
            bool known = false;
            for (const char* name : names) known = known || attribute.name() == QLatin1String(name);
            if (!known) fail(QStringLiteral("<%1>没有属性%2").arg(xml_.name(), attribute.name()));
        }
    }

    QString attribute(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }

    [[noreturn]] void badValue(const char* name) const
    {
        fail(QStringLiteral("属性%1的值[%2]无效").arg(QLatin1String(name), attribute(name)));
    }

    double positive(const char* name)
    {
        bool ok = false;
        const double value = attribute(name).toDouble(&ok);
        if (!ok || value <= 0) badValue(name);
        return value;
    }

    bool flag(const char* name)
    {
        const QString value = attribute(name);
        if (value != u"yes" && value != u"no") badValue(name);
        return value == u"yes";
    }

    bool flag(const char* name, bool fallback) { return has(name) ? flag(name) : fallback; }

    ReportAlign align(const char* name)
    {
        for (size_t i = 0; i < alignNames.size(); ++i)
            if (attribute(name) == QLatin1String(alignNames[i])) return ReportAlign(i);
        badValue(name);
    }

    ReportStyle style()
    {
        ReportStyle style;
        if (has("align")) style.align = align("align");
        if (has("size")) style.size = positive("size");
        if (has("bold")) style.bold = flag("bold");
        if (has("italic")) style.italic = flag("italic");
        return style;
    }

    // The text of the current element, its expressions checked.
    QString text()
    {
        const qint64 line = xml_.lineNumber();
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (xml_.hasError()) fail(xml_.errorString());
        checkExpressions(text, line);
        return text;
    }

    void checkExpressions(const QString& text, qint64 line) const
    {
        try {
            parseReportText(text);
        } catch (const ReportError& error) {
            const QString source = sourceName_.isEmpty() ? QString() : QStringLiteral("[%1]").arg(sourceName_);
            throw ReportError(QStringLiteral("报表模板%1格式错误，第%2行：%3").arg(source).arg(line).arg(error.text()));
        }
    }

    void noContent()
    {
        if (!text().isEmpty()) fail(QStringLiteral("<%1>不能有内容").arg(xml_.name()));
    }

    ReportPage readPage()
    {
        allow({"paper", "orientation", "margins", "font", "size"});
        ReportPage page;
        if (has("paper")) {
            page.paper = attribute("paper");
            if (!isPaper(page.paper)) badValue("paper");
        }
        if (has("orientation")) {
            const QString orientation = attribute("orientation");
            if (orientation != u"portrait" && orientation != u"landscape") badValue("orientation");
            page.landscape = orientation == u"landscape";
        }
        if (has("margins")) page.margins = margins();
        if (has("font")) page.font = attribute("font");
        if (has("size")) page.size = positive("size");
        noContent();
        return page;
    }

    QMarginsF margins()
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList parts = attribute("margins").split(blanks, Qt::SkipEmptyParts);
        std::vector<double> values;
        for (const QString& part : parts) {
            bool ok = false;
            values.push_back(part.toDouble(&ok));
            if (!ok || values.back() < 0) badValue("margins");
        }
        if (values.size() == 1) return {values[0], values[0], values[0], values[0]};
        if (values.size() != 4) badValue("margins");
        return {values[0], values[1], values[2], values[3]};
    }

    ReportSection readSection()
    {
        ReportSection section;
        bool known = false;
        for (const auto& element : sectionElements) {
            if (xml_.name() == QLatin1String(element.name)) {
                section.kind = element.kind;
                known = true;
            }
        }
        if (!known) fail(QStringLiteral("未知的元素<%1>").arg(xml_.name()));
        switch (section.kind) {
        case ReportSectionKind::Detail: readDetail(section); break;
        case ReportSectionKind::SubReport: readSubReport(section); break;
        default: readBand(section); break;
        }
        return section;
    }

    void readCommon(ReportSection& section)
    {
        section.name = attribute("name");
        section.visible = flag("visible", true);
    }

    void readBand(ReportSection& section)
    {
        allow({"name", "visible"});
        readCommon(section);
        while (xml_.readNextStartElement()) section.lines.push_back(readLine());
    }

    ReportLine readLine()
    {
        ReportLine line;
        if (xml_.name() == u"text") {
            allow({"align", "size", "bold", "italic"});
            line.style = style();
            line.cells.push_back({text(), 1, {}});
        } else if (xml_.name() == u"row") {
            line.kind = ReportLine::Kind::Row;
            allow({"align", "size", "bold", "italic"});
            line.style = style();
            while (xml_.readNextStartElement()) {
                if (xml_.name() != u"cell") fail(QStringLiteral("<row>里只能有<cell>"));
                allow({"width", "align", "size", "bold", "italic"});
                ReportCell cell;
                if (has("width")) cell.width = positive("width");
                cell.style = style();
                cell.text = text();
                line.cells.push_back(cell);
            }
            if (line.cells.empty()) fail(QStringLiteral("<row>至少要有一个<cell>"));
        } else if (xml_.name() == u"rule") {
            line.kind = ReportLine::Kind::Rule;
            allow({});
            noContent();
        } else {
            fail(QStringLiteral("未知的元素<%1>").arg(xml_.name()));
        }
        return line;
    }

    void readDetail(ReportSection& section)
    {
        allow({"name", "visible", "header", "grid", "sumcaption"});
        readCommon(section);
        section.header = flag("header", true);
        section.grid = flag("grid", true);
        section.sumCaption = attribute("sumcaption");
        checkExpressions(section.sumCaption, xml_.lineNumber());
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"field") fail(QStringLiteral("<detail>里只能有<field>"));
            allow({"name", "caption", "width", "align", "format", "sum"});
            ReportField field;
            field.name = attribute("name");
            if (field.name.isEmpty()) fail(QStringLiteral("<field>缺少name属性"));
            field.caption = attribute("caption");
            if (has("width")) field.width = positive("width");
            if (has("align")) field.align = align("align");
            field.format = attribute("format");
            field.sum = flag("sum", false);
            noContent();
            section.fields.push_back(field);
        }
        if (section.fields.empty()) fail(QStringLiteral("<detail>至少要有一个<field>"));
    }

    void readSubReport(ReportSection& section)
    {
        allow({"name", "visible", "template"});
        readCommon(section);
        section.templateFile = attribute("template");
        if (section.name.isEmpty() || section.templateFile.isEmpty())
            fail(QStringLiteral("<subreport>缺少name或template属性"));
        noContent();
    }

    QXmlStreamReader xml_;
    QString sourceName_;
    bool empty_;
};

void writeStyle(QXmlStreamWriter& xml, const ReportStyle& style)
{
    if (style.align) xml.writeAttribute(QStringLiteral("align"), alignName(*style.align));
    if (style.size) xml.writeAttribute(QStringLiteral("size"), number(*style.size));
    if (style.bold) xml.writeAttribute(QStringLiteral("bold"), yesNo(*style.bold));
    if (style.italic) xml.writeAttribute(QStringLiteral("italic"), yesNo(*style.italic));
}

void writeLine(QXmlStreamWriter& xml, const ReportLine& line)
{
    switch (line.kind) {
    case ReportLine::Kind::Text:
        xml.writeStartElement(QStringLiteral("text"));
        writeStyle(xml, line.style);
        xml.writeCharacters(line.cells.empty() ? QString() : line.cells.front().text);
        xml.writeEndElement();
        break;
    case ReportLine::Kind::Row:
        xml.writeStartElement(QStringLiteral("row"));
        writeStyle(xml, line.style);
        for (const ReportCell& cell : line.cells) {
            xml.writeStartElement(QStringLiteral("cell"));
            if (cell.width != 1) xml.writeAttribute(QStringLiteral("width"), number(cell.width));
            writeStyle(xml, cell.style);
            xml.writeCharacters(cell.text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        break;
    case ReportLine::Kind::Rule: xml.writeEmptyElement(QStringLiteral("rule")); break;
    }
}

void writeSection(QXmlStreamWriter& xml, const ReportSection& section)
{
    const bool empty = section.kind == ReportSectionKind::SubReport
                       || (section.kind != ReportSectionKind::Detail && section.lines.empty());
    if (empty)
        xml.writeEmptyElement(elementName(section.kind));
    else
        xml.writeStartElement(elementName(section.kind));
    if (!section.name.isEmpty()) xml.writeAttribute(QStringLiteral("name"), section.name);
    if (!section.visible) xml.writeAttribute(QStringLiteral("visible"), yesNo(false));
    switch (section.kind) {
    case ReportSectionKind::SubReport: xml.writeAttribute(QStringLiteral("template"), section.templateFile); break;
    case ReportSectionKind::Detail:
        if (!section.header) xml.writeAttribute(QStringLiteral("header"), yesNo(false));
        if (!section.grid) xml.writeAttribute(QStringLiteral("grid"), yesNo(false));
        if (!section.sumCaption.isEmpty()) xml.writeAttribute(QStringLiteral("sumcaption"), section.sumCaption);
        for (const ReportField& field : section.fields) {
            xml.writeEmptyElement(QStringLiteral("field"));
            xml.writeAttribute(QStringLiteral("name"), field.name);
            if (!field.caption.isEmpty()) xml.writeAttribute(QStringLiteral("caption"), field.caption);
            if (field.width != 1) xml.writeAttribute(QStringLiteral("width"), number(field.width));
            if (field.align != ReportAlign::Left) xml.writeAttribute(QStringLiteral("align"), alignName(field.align));
            if (!field.format.isEmpty()) xml.writeAttribute(QStringLiteral("format"), field.format);
            if (field.sum) xml.writeAttribute(QStringLiteral("sum"), yesNo(true));
        }
        break;
    default:
        for (const ReportLine& line : section.lines) writeLine(xml, line);
        break;
    }
    if (!empty) xml.writeEndElement();
}

}  // namespace

QString readReportFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) throw ReportError(QStringLiteral("报表模板文件[%1]不存在！").arg(path));
    if (!file.open(QIODevice::ReadOnly)) throw ReportError(QStringLiteral("无法读取报表模板文件[%1]！").arg(path));
    return QString::fromUtf8(file.readAll());
}

void writeReportFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw ReportError(QStringLiteral("无法保存报表模板文件[%1]！").arg(path));
}

ReportTemplate ReportTemplate::load(const QString& path)
{
    const QFileInfo info(path);
    return parse(readReportFile(path), info.absolutePath(), info.fileName());
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& folder, const QString& sourceName)
{
    ReportTemplate report = TemplateReader(text, sourceName).read();
    report.folder = folder;
    return report;
}

QString ReportTemplate::toText() const
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    if (!title.isEmpty()) xml.writeAttribute(QStringLiteral("title"), title);

    xml.writeEmptyElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("paper"), page.paper);
    xml.writeAttribute(QStringLiteral("orientation"), page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("margins"), QStringList{number(page.margins.left()), number(page.margins.top()),
                                                              number(page.margins.right()), number(page.margins.bottom())}
                                                      .join(u' '));
    xml.writeAttribute(QStringLiteral("font"), page.font);
    xml.writeAttribute(QStringLiteral("size"), number(page.size));

    for (const ReportSection& section : sections) writeSection(xml, section);
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void ReportTemplate::save(const QString& path) const { writeReportFile(path, toText()); }

const ReportSection* ReportTemplate::detail() const
{
    for (const ReportSection& section : sections)
        if (section.kind == ReportSectionKind::Detail) return &section;
    return nullptr;
}

QStringList ReportTemplate::parameterNames() const
{
    QStringList names;
    const auto collect = [&](const QString& text) {
        for (const ReportToken& token : parseReportText(text))
            if (token.kind == ReportToken::Kind::Parameter && !names.contains(token.text)) names << token.text;
    };
    for (const ReportSection& section : sections) {
        for (const ReportLine& line : section.lines)
            for (const ReportCell& cell : line.cells) collect(cell.text);
        collect(section.sumCaption);
    }
    return names;
}

}  // namespace axle
