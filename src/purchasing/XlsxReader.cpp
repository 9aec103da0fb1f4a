#include "purchasing/XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <optional>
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

    // The entry's bytes; nothing when the archive has no such entry.
    std::optional<QByteArray> entry(const QString& name) const
    {
        const QByteArray entryName = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip_, entryName.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
        zip_file_t* file = zip_fopen(zip_, entryName.constData(), 0);
        if (!file) throw SheetError(kIncomplete);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size)) throw SheetError(kIncomplete);
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
};

void throwOnXmlError(const QXmlStreamReader& xml)
{
    if (xml.hasError()) throw SheetError(kDamaged);
}

struct WorkbookPart {
    QString sheetPart;  // the archive path of the sheet's part
    bool date1904 = false;
};

// The sheet's part, from the workbook and its relations, and the date system.
WorkbookPart workbookPart(const ZipArchive& zip, const QString& sheetName)
{
    const std::optional<QByteArray> workbookXml = zip.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbookXml) throw SheetError(kNotAWorkbook);
    WorkbookPart found;
    QString relation;
    QXmlStreamReader workbook(*workbookXml);
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (!workbook.isStartElement()) continue;
        const QXmlStreamAttributes attributes = workbook.attributes();
        if (workbook.name() == QLatin1String("workbookPr")) {
            const auto date1904 = attributes.value(QLatin1String("date1904"));
            found.date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        }
        if (workbook.name() != QLatin1String("sheet") || !relation.isEmpty()) continue;
        if (attributes.value(QLatin1String("name")) != sheetName) continue;
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == QLatin1String("id") && !attribute.prefix().isEmpty())
                relation = attribute.value().toString();
        }
    }
    throwOnXmlError(workbook);
    if (relation.isEmpty()) throw SheetError(sheetMissingReason(sheetName));

    const std::optional<QByteArray> relationsXml = zip.entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relationsXml) throw SheetError(kNotAWorkbook);
    QXmlStreamReader relations(*relationsXml);
    while (!relations.atEnd()) {
        relations.readNext();
        if (!relations.isStartElement() || relations.name() != QLatin1String("Relationship")) continue;
        if (relations.attributes().value(QLatin1String("Id")) != relation) continue;
        const QString target = relations.attributes().value(QLatin1String("Target")).toString();
        found.sheetPart = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        return found;
    }
    throwOnXmlError(relations);
    throw SheetError(sheetMissingReason(sheetName));
}

// The text of every <si> of the shared strings, phonetic runs left out.
QStringList sharedStrings(const ZipArchive& zip)
{
    QStringList strings;
    const std::optional<QByteArray> part = zip.entry(QStringLiteral("xl/sharedStrings.xml"));
    if (!part) return strings;
    QXmlStreamReader xml(*part);
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) strings << QString();
            else if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0 && !strings.isEmpty())
                strings.last() += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("rPh")) {
            --phonetic;
        }
    }
    throwOnXmlError(xml);
    return strings;
}

// The number format of every cell style (<cellXfs>), by the style's index.
std::vector<NumberFormat> cellFormats(const ZipArchive& zip)
{
    std::vector<NumberFormat> formats;
    const std::optional<QByteArray> part = zip.entry(QStringLiteral("xl/styles.xml"));
    if (!part) return formats;
    std::map<int, QString> codes;
    std::vector<int> styleFormatIds;
    bool inCellStyles = false;
    QXmlStreamReader xml(*part);
    while (!xml.atEnd()) {
        xml.readNext();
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
    throwOnXmlError(xml);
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
    CellReader(QStringList strings, std::vector<NumberFormat> formats, bool date1904)
        : strings_(std::move(strings)), formats_(std::move(formats)), date1904_(date1904)
    {
    }

    void store(CellMap& cells, int row, int column, const XmlCell& cell) const
    {
        const QString& type = cell.type;
        const QString& value = cell.value;
        if (type == QLatin1String("e")) return putUnreadable(cells, row, column, errorValueReason(value));
        if (type == QLatin1String("inlineStr")) return put(cells, row, column, cell.inlineText);
        // A formula's cell without a value: the writer left the result to be calculated.
        if (cell.formula && value.isEmpty() && type != QLatin1String("str"))
            return putUnreadable(cells, row, column, missingResultReason());
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= strings_.size()) throw SheetError(kDamaged);
            return put(cells, row, column, strings_.at(index));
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
};

}  // namespace

CellMap readXlsxCells(const QString& path, const QString& sheetName)
{
    const ZipArchive zip(path);
    const WorkbookPart workbook = workbookPart(zip, sheetName);
    const CellReader reader(sharedStrings(zip), cellFormats(zip), workbook.date1904);
    const std::optional<QByteArray> part = zip.entry(workbook.sheetPart);
    if (!part) throw SheetError(kIncomplete);
    QXmlStreamReader xml(*part);
    CellMap cells;
    int row = -1;
    int column = -1;
    XmlCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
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
            } else if (name == QLatin1String("v")) {
                cell.value = xml.readElementText();
            } else if (name == QLatin1String("f")) {
                cell.formula = true;
                xml.skipCurrentElement();
            } else if (name == QLatin1String("t")) {
                cell.inlineText += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && row >= 0 && column >= 0) {
            reader.store(cells, row, column, cell);
        }
    }
    throwOnXmlError(xml);
    return cells;
}

}  // namespace axle::purchasing::sheetcells
