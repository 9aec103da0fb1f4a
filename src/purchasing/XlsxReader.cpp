#include "purchasing/XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <optional>
#include <utility>
#include <vector>

namespace axle::purchasing::sheetcells {

namespace {

class ZipArchive {
public:
    explicit ZipArchive(const QString& path)
    {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        // A zip's directory is at its end: a file cut short has none.
        if (!zip_) throw SheetError(error == ZIP_ER_OPEN || error == ZIP_ER_READ ? kCannotOpen : kIncomplete);
    }
    ~ZipArchive() { zip_discard(zip_); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }
    zip_t* handle() const { return zip_; }

private:
    zip_t* zip_ = nullptr;
};

// One part of the archive read as a stream of XML tokens: its inflated bytes
// go to the parser a chunk at a time, so that neither the part nor a long
// text in it is held whole. A part past kMaxPartBytes, or a token (a text, a
// tag) longer than a cell's text can be, is refused.
class XmlPart {
public:
    XmlPart(const ZipArchive& zip, const QString& name)
    {
        file_ = zip_fopen(zip.handle(), name.toUtf8().constData(), 0);
        if (!file_) throw SheetError(zip.has(name) ? kIncomplete : kNotAWorkbook);
    }
    ~XmlPart() { zip_fclose(file_); }
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // The next token; false at the document's end. Throws SheetError.
    bool next()
    {
        for (;;) {
            xml_.readNext();
            if (!xml_.hasError()) {
                pending_ = 0;
                return !xml_.atEnd();
            }
            if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError || ended_) throw SheetError(kDamaged);
            feed();
        }
    }

    const QXmlStreamReader& xml() const { return xml_; }

private:
    // Escaped, a text of kMaxCellText characters takes at most this many bytes.
    static constexpr qint64 kMaxTokenBytes = qint64(kMaxCellText) * 8 + 4096;
    static constexpr qsizetype kChunk = 64 * 1024;

    void feed()
    {
        chunk_.resize(kChunk);
        const zip_int64_t read = zip_fread(file_, chunk_.data(), zip_uint64_t(kChunk));
        if (read < 0) throw SheetError(kIncomplete);
        if (read == 0) {
            ended_ = true;  // the parser has had all there is: the next error stands
            return;
        }
        inflated_ += read;
        pending_ += read;
        if (inflated_ > kMaxPartBytes) throw SheetUnfit(partTooLargeReason());
        if (pending_ > kMaxTokenBytes) throw SheetUnfit(cellTooLongReason());
        chunk_.resize(qsizetype(read));
        xml_.addData(chunk_);
    }

    zip_file_t* file_ = nullptr;
    QXmlStreamReader xml_;
    QByteArray chunk_;
    qint64 inflated_ = 0;
    qint64 pending_ = 0;  // bytes fed since the last whole token
    bool ended_ = false;
};

// Gathers the text of the elements a reader collects, token by token, held
// to kMaxCellText characters.
class TextGatherer {
public:
    void start() { text_.clear(); }
    void add(QStringView characters)
    {
        if (text_.size() + characters.size() > kMaxCellText) throw SheetUnfit(cellTooLongReason());
        text_ += characters;
    }
    const QString& text() const { return text_; }
    QString take() { return std::exchange(text_, QString()); }

private:
    QString text_;
};

struct WorkbookPart {
    QString sheetPart;  // the archive path of the sheet's part
    bool date1904 = false;
    // The writer left every formula to be calculated when the workbook is
    // opened (xlsxwriter, openpyxl): the values stored with them are no results.
    bool resultsStale = false;
};

bool isTrue(QStringView value) { return value == QLatin1String("1") || value == QLatin1String("true"); }

// The sheet's part, from the workbook and its relations, and the date system.
WorkbookPart workbookPart(const ZipArchive& zip, int sheetNumber)
{
    if (!zip.has(QStringLiteral("xl/workbook.xml"))) throw SheetError(kNotAWorkbook);
    WorkbookPart found;
    QStringList names, relationIds;
    XmlPart workbook(zip, QStringLiteral("xl/workbook.xml"));
    while (workbook.next()) {
        const QXmlStreamReader& xml = workbook.xml();
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) found.date1904 = isTrue(attributes.value(QLatin1String("date1904")));
        if (xml.name() == QLatin1String("calcPr"))
            found.resultsStale = isTrue(attributes.value(QLatin1String("fullCalcOnLoad")));
        if (xml.name() != QLatin1String("sheet")) continue;
        names << attributes.value(QLatin1String("name")).toString();
        relationIds << QString();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == QLatin1String("id") && !attribute.prefix().isEmpty())
                relationIds.last() = attribute.value().toString();
        }
    }
    const QString relation = relationIds.at(chosenSheet(names, sheetNumber));
    if (relation.isEmpty()) throw SheetError(kDamaged);

    XmlPart relations(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    while (relations.next()) {
        const QXmlStreamReader& xml = relations.xml();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
        if (xml.attributes().value(QLatin1String("Id")) != relation) continue;
        if (!xml.attributes().value(QLatin1String("Type")).endsWith(QLatin1String("/worksheet")))
            throw SheetError(kNotAWorksheet);
        const QString target = xml.attributes().value(QLatin1String("Target")).toString();
        found.sheetPart = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        return found;
    }
    throw SheetError(kDamaged);
}

// The text of every <si> of the shared strings, phonetic runs left out,
// counted against the limits of the cells.
QStringList sharedStrings(const ZipArchive& zip, CellMap& cells)
{
    QStringList strings;
    if (!zip.has(QStringLiteral("xl/sharedStrings.xml"))) return strings;
    XmlPart part(zip, QStringLiteral("xl/sharedStrings.xml"));
    TextGatherer text;
    int phonetic = 0;
    bool inText = false;
    const auto endString = [&] {
        cells.countText(text.text().size());
        strings << text.take();
    };
    while (part.next()) {
        const QXmlStreamReader& xml = part.xml();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) text.start();
            else if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t")) inText = phonetic == 0;
        } else if (xml.isCharacters() && inText) {
            text.add(xml.text());
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh")) --phonetic;
            else if (xml.name() == QLatin1String("t")) inText = false;
            else if (xml.name() == QLatin1String("si")) endString();
        }
    }
    return strings;
}

// The number format of every cell style (<cellXfs>), by the style's index.
std::vector<NumberFormat> cellFormats(const ZipArchive& zip)
{
    std::vector<NumberFormat> formats;
    if (!zip.has(QStringLiteral("xl/styles.xml"))) return formats;
    std::map<int, QString> codes;
    std::vector<int> styleFormatIds;
    bool inCellStyles = false;
    XmlPart part(zip, QStringLiteral("xl/styles.xml"));
    while (part.next()) {
        const QXmlStreamReader& xml = part.xml();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("numFmt"))
                codes[attributes.value(QLatin1String("numFmtId")).toInt()] = attributes.value(QLatin1String("formatCode")).toString();
            else if (xml.name() == QLatin1String("cellXfs")) inCellStyles = true;
            else if (xml.name() == QLatin1String("xf") && inCellStyles)
                styleFormatIds.push_back(attributes.value(QLatin1String("numFmtId")).toInt());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellStyles = false;
        }
    }
    for (const int id : styleFormatIds) {
        const auto code = codes.find(id);
        formats.push_back(code != codes.end() ? numberFormatOfCode(code->second) : builtInNumberFormat(id));
    }
    return formats;
}

// "B12" -> column 1; nothing for a reference without letters.
std::optional<int> referenceColumn(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
        column = column * 26 + (c.unicode() - 'A' + 1);
        ++letters;
    }
    if (letters == 0) return std::nullopt;
    return column - 1;
}

// One <c> as read: its type, style, value, inline text and whether a formula made it.
struct XmlCell {
    QString type;
    int style = 0;
    QString value;
    QString inlineText;
    bool formula = false;
};

class CellReader {
public:
    CellReader(QStringList strings, std::vector<NumberFormat> formats, const WorkbookPart& workbook)
        : strings_(std::move(strings)), formats_(std::move(formats)), date1904_(workbook.date1904),
          resultsStale_(workbook.resultsStale)
    {
    }

    void store(CellMap& cells, int row, int column, const XmlCell& cell) const
    {
        const QString& type = cell.type;
        const QString& value = cell.value;
        if (type == QLatin1String("e")) return putUnreadable(cells, row, column, errorValueReason(value));
        if (type == QLatin1String("inlineStr")) return put(cells, row, column, cell.inlineText);
        // A formula's cell without a value, or any formula's when the workbook
        // says its results are stale: the writer left the result to be calculated.
        if (cell.formula && (resultsStale_ || (value.isEmpty() && type != QLatin1String("str"))))
            return putUnreadable(cells, row, column, missingResultReason());
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= strings_.size()) throw SheetError(kDamaged);
            return put(cells, row, column, strings_.at(index), true);
        }
        if (type == QLatin1String("b")) return put(cells, row, column, booleanText(value == QLatin1String("1")));
        if (type == QLatin1String("str") || type == QLatin1String("d")) return put(cells, row, column, value);
        bool ok = false;
        const double number = value.toDouble(&ok);
        const NumberFormat format =
            cell.style >= 0 && size_t(cell.style) < formats_.size() ? formats_[size_t(cell.style)] : NumberFormat::Number;
        put(cells, row, column, ok ? numberText(number, format, date1904_) : value);
    }

private:
    QStringList strings_;
    std::vector<NumberFormat> formats_;
    bool date1904_;
    bool resultsStale_;
};

}  // namespace

CellMap readXlsxCells(const QString& path, int sheetNumber)
{
    const ZipArchive zip(path);
    const WorkbookPart workbook = workbookPart(zip, sheetNumber);
    CellMap cells;
    const CellReader reader(sharedStrings(zip, cells), cellFormats(zip), workbook);
    XmlPart part(zip, workbook.sheetPart);
    int row = -1;
    int column = -1;
    XmlCell cell;
    TextGatherer text;
    bool inText = false;  // within a <v>, or a <t> of an inline string
    while (part.next()) {
        const QXmlStreamReader& xml = part.xml();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("row")) {
                bool ok = false;
                const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
                row = ok ? number - 1 : row + 1;
                column = -1;
            } else if (name == QLatin1String("c")) {
                const std::optional<int> at = referenceColumn(xml.attributes().value(QLatin1String("r")));
                column = at ? *at : column + 1;
                cell = XmlCell();
                cell.type = xml.attributes().value(QLatin1String("t")).toString();
                cell.style = xml.attributes().value(QLatin1String("s")).toInt();
            } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                text.start();
                inText = true;
            } else if (name == QLatin1String("f")) {
                cell.formula = true;
            }
        } else if (xml.isCharacters() && inText) {
            text.add(xml.text());
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("v")) cell.value = text.take();
            else if (name == QLatin1String("t")) {
                cell.inlineText += text.take();  // the runs of a rich text, one after another
                if (cell.inlineText.size() > kMaxCellText) throw SheetUnfit(cellTooLongReason());
            }
            else if (name == QLatin1String("c") && row >= 0 && column >= 0) reader.store(cells, row, column, cell);
            if (name == QLatin1String("v") || name == QLatin1String("t")) inText = false;
        }
    }
    return cells;
}

}  // namespace axle::purchasing::sheetcells
