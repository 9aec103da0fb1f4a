#include "purchasing/SheetReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace axle::purchasing {

namespace {

// The non-empty cells of a sheet: row -> column -> text, both from 0.
using CellMap = std::map<int, std::map<int, QString>>;

QString numberText(double value) { return QString::number(value, 'g', 15); }

SheetTable tableFromCells(const CellMap& cells)
{
    int width = 0;
    for (const auto& [row, columns] : cells) {
        if (!columns.empty()) width = std::max(width, columns.rbegin()->first + 1);
    }
    SheetTable table;
    const auto header = cells.find(0);
    for (int column = 0; column < width; ++column) {
        QString name;
        if (header != cells.end()) {
            const auto cell = header->second.find(column);
            if (cell != header->second.end()) name = cell->second;
        }
        table.columns << (name.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : name);
    }
    for (const auto& [row, columns] : cells) {
        if (row == 0 || columns.empty()) continue;
        SheetRow sheetRow{row + 1, QStringList(width, QString())};
        for (const auto& [column, text] : columns) sheetRow.cells[column] = text;
        table.rows.push_back(std::move(sheetRow));
    }
    return table;
}

// ---------------------------------------------------------------- .xls

SheetTable readXls(const QString& path, const QString& sheetName)
{
    const void* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        throw SheetError(QStringLiteral("not a readable .xls workbook: ") + path);
    }
    const std::unique_ptr<const void, void (*)(const void*)> closer(handle, [](const void* h) { freexl_close(h); });
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) throw SheetError(QStringLiteral("no sheets"));
    std::optional<unsigned short> index;
    for (unsigned short i = 0; i < sheets && !index; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name && QString::fromUtf8(name) == sheetName)
            index = i;
    }
    if (!index) throw SheetError(QStringLiteral("no sheet named ") + sheetName);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, *index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw SheetError(QStringLiteral("unreadable sheet ") + sheetName);
    CellMap cells;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                throw SheetError(QStringLiteral("unreadable cell in ") + sheetName);
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_NULL: break;
            case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(cell.value.double_value); break;
            default: text = QString::fromUtf8(cell.value.text_value);
            }
            if (!text.isEmpty()) cells[int(r)][c] = text;
        }
    }
    return tableFromCells(cells);
}

// ---------------------------------------------------------------- .xlsx

class ZipArchive {
public:
    explicit ZipArchive(const QString& path)
    {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!zip_) throw SheetError(QStringLiteral("not a readable .xlsx workbook: ") + path);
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
        if (!file) return std::nullopt;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size)) throw SheetError(QStringLiteral("damaged entry ") + name);
        return bytes;
    }

    QByteArray required(const QString& name) const
    {
        std::optional<QByteArray> bytes = entry(name);
        if (!bytes) throw SheetError(QStringLiteral("no entry ") + name);
        return *bytes;
    }

private:
    zip_t* zip_ = nullptr;
};

void throwOnXmlError(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError()) throw SheetError(part + QStringLiteral(": ") + xml.errorString());
}

// The archive path of the sheet's part, from the workbook and its relations.
QString sheetPart(const ZipArchive& zip, const QString& sheetName)
{
    QString relation;
    QXmlStreamReader workbook(zip.required(QStringLiteral("xl/workbook.xml")));
    while (relation.isEmpty() && !workbook.atEnd()) {
        workbook.readNext();
        if (!workbook.isStartElement() || workbook.name() != QLatin1String("sheet")) continue;
        if (workbook.attributes().value(QLatin1String("name")) != sheetName) continue;
        for (const QXmlStreamAttribute& attribute : workbook.attributes()) {
            if (attribute.name() == QLatin1String("id") && !attribute.prefix().isEmpty())
                relation = attribute.value().toString();
        }
    }
    throwOnXmlError(workbook, QStringLiteral("workbook"));
    if (relation.isEmpty()) throw SheetError(QStringLiteral("no sheet named ") + sheetName);

    QXmlStreamReader relations(zip.required(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relations.atEnd()) {
        relations.readNext();
        if (!relations.isStartElement() || relations.name() != QLatin1String("Relationship")) continue;
        if (relations.attributes().value(QLatin1String("Id")) != relation) continue;
        const QString target = relations.attributes().value(QLatin1String("Target")).toString();
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    throwOnXmlError(relations, QStringLiteral("relations"));
    throw SheetError(QStringLiteral("no part for sheet ") + sheetName);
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
    throwOnXmlError(xml, QStringLiteral("shared strings"));
    return strings;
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

QString cellText(const QString& type, const QString& value, const QString& inlineText, const QStringList& strings)
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= strings.size()) throw SheetError(QStringLiteral("bad shared string ") + value);
        return strings.at(index);
    }
    if (type == QLatin1String("inlineStr")) return inlineText;
    if (type == QLatin1String("b")) return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? numberText(number) : value;
}

SheetTable readXlsx(const QString& path, const QString& sheetName)
{
    const ZipArchive zip(path);
    const QString part = sheetPart(zip, sheetName);
    const QStringList strings = sharedStrings(zip);
    QXmlStreamReader xml(zip.required(part));
    CellMap cells;
    int row = -1;
    int column = -1;
    QString type, value, inlineText;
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
                type = xml.attributes().value(QLatin1String("t")).toString();
                value.clear();
                inlineText.clear();
            } else if (name == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (name == QLatin1String("t")) {
                inlineText += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && row >= 0 && column >= 0) {
            const QString text = cellText(type, value, inlineText, strings);
            if (!text.isEmpty()) cells[row][column] = text;
        }
    }
    throwOnXmlError(xml, part);
    return tableFromCells(cells);
}

}  // namespace

QString numberedSheetName(int number) { return QStringLiteral("Sheet%1").arg(number); }

SheetTable readSheet(const QString& path, const QString& sheetName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw SheetError(QStringLiteral("cannot open ") + path);
    const QByteArray magic = file.read(4);
    file.close();
    if (magic == QByteArrayLiteral("PK\x03\x04")) return readXlsx(path, sheetName);
    if (magic == QByteArrayLiteral("\xD0\xCF\x11\xE0")) return readXls(path, sheetName);
    throw SheetError(QStringLiteral("not an Excel workbook: ") + path);
}

}  // namespace axle::purchasing
