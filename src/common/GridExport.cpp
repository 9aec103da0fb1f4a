#include "common/GridExport.h"

#include "common/XlsWorkbook.h"
#include "platform/GridNumber.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace axle {

using namespace Qt::StringLiterals;

const QString kExportFilter =
    u"Microsoft Office Excel 工作簿(*.xls)|*.xls|文本文件(*.txt)|*.txt|网页(*.htm; *.html)|*.htm|RTF 格式 (*.rtf)|*.rtf|CSV (逗号分隔)(*.csv)|*.csv"_s;
const QString kExportDefaultFileName = u"File"_s;
const QString kExportSucceededText = u"数据导出成功！"_s;
const QString kExportFailedText = u"数据导出失败,您的机器未安装Microsoft Excel！"_s;

QStringList exportDialogFilters()
{
    // Qt reads a filter's patterns from its last "(...)": a description that
    // does not already end in its pattern gets it appended.
    const QStringList parts = kExportFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString pattern = QLatin1Char('(') + parts.at(i + 1) + QLatin1Char(')');
        filters.append(description.endsWith(pattern) ? description : description + QLatin1Char(' ') + pattern);
    }
    return filters;
}

int exportFilterPosition(const QString& dialogFilter)
{
    return static_cast<int>(exportDialogFilters().indexOf(dialogFilter)) + 1;
}

ExportKind exportKindForFilter(int position)
{
    switch (position) {
    case 1: return ExportKind::Xls;
    case 2: return ExportKind::Txt;
    case 3: return ExportKind::Htm;
    case 4: return ExportKind::Rtf;
    case 5: return ExportKind::Csv;
    default: return ExportKind::None;
    }
}

QString exportExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Xls: return u"xls"_s;
    case ExportKind::Txt: return u"txt"_s;
    case ExportKind::Htm: return u"htm"_s;
    case ExportKind::Rtf: return u"rtf"_s;
    case ExportKind::Csv: return u"csv"_s;
    case ExportKind::None: break;
    }
    return {};
}

QString withExportExtension(const QString& fileName, ExportKind kind)
{
    const QString extension = exportExtension(kind);
    if (extension.isEmpty() || fileName.right(3).compare(extension, Qt::CaseInsensitive) == 0) return fileName;
    return fileName + QLatin1Char('.') + extension;
}

namespace {

enum class CellKind { Text, Number, Date };

struct ShownDate {
    QDateTime moment;
    bool withTime = false;
    // The spreadsheet's day number: days since 1899-12-30, the time as its fraction.
    double serial() const
    {
        return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
    }
};

std::optional<ShownDate> shownDate(const QString& text)
{
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, u"yyyy-MM-dd"_s);
        if (day.isValid()) return ShownDate{QDateTime(day, QTime(0, 0)), false};
    } else if (text.size() == 19) {
        const QDateTime moment = QDateTime::fromString(text, u"yyyy-MM-dd hh:mm:ss"_s);
        if (moment.isValid()) return ShownDate{moment, true};
    }
    return std::nullopt;
}

// The cells an export writes: the caption row, then every row of the model,
// in the chosen columns.
class GridCells {
public:
    GridCells(QAbstractItemModel& model, const QList<int>& columns) : model_(model), columns_(columns)
    {
        while (model_.canFetchMore(QModelIndex())) model_.fetchMore(QModelIndex());
        if (columns_.isEmpty()) {
            for (int c = 0; c < model_.columnCount(); ++c) columns_.append(c);
        }
    }

    bool valid() const
    {
        return std::all_of(columns_.begin(), columns_.end(),
                           [this](int c) { return c >= 0 && c < model_.columnCount(); });
    }
    int rowCount() const { return model_.rowCount(); }  // without the caption row
    int columnCount() const { return static_cast<int>(columns_.size()); }
    QString caption(int column) const
    {
        return model_.headerData(columns_.at(column), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QVariant value(int row, int column) const
    {
        return model_.data(model_.index(row, columns_.at(column)), Qt::DisplayRole);
    }
    QString text(int row, int column) const { return value(row, column).toString(); }
    // The number a cell shows (kGridNumberRole), else nothing.
    std::optional<GridNumber> number(int row, int column) const
    {
        const QVariant number = model_.data(model_.index(row, columns_.at(column)), kGridNumberRole);
        const QVariant shown = number.isValid() ? number : gridNumber(value(row, column), {});
        if (shown.metaType() == QMetaType::fromType<GridNumber>()) return shown.value<GridNumber>();
        return std::nullopt;
    }
    // The moment a cell shows as a date ("yyyy-MM-dd") or a date and time
    // ("yyyy-MM-dd hh:mm:ss"), as both engines' rows show them; else nothing.
    std::optional<ShownDate> date(int row, int column) const { return shownDate(text(row, column)); }
    CellKind kind(int row, int column) const
    {
        if (number(row, column)) return CellKind::Number;
        return date(row, column) ? CellKind::Date : CellKind::Text;
    }

private:
    QAbstractItemModel& model_;
    QList<int> columns_;
};

// Writes the cells to the file as a whole or not at all; nothing escapes.
template <typename Write>
bool writeCells(QAbstractItemModel& model, const QList<int>& columns, const QString& path, Write write)
{
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        GridCells cells(model, columns);
        if (!cells.valid() || !write(cells, file)) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    } catch (...) {
        return false;
    }
}

bool put(QIODevice& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The number formats of the date cells, in the spreadsheets' own letters.
const QString kXlsDateFormat = u"yyyy-mm-dd"_s;
const QString kXlsDateTimeFormat = u"yyyy-mm-dd hh:mm:ss"_s;

// A text that a spreadsheet opening a delimited file would not keep as it
// is: one it would evaluate as a formula, or one it would read as a number or
// a date ("00123" losing its zeros, "3/4" a day of March).
bool convertedBySpreadsheets(const QString& text)
{
    static const QString formulaStarts = u"=+-@"_s;
    if (text.isEmpty()) return false;
    if (formulaStarts.contains(text.front())) return true;
    bool number = false;
    text.trimmed().toDouble(&number);
    if (number) return true;
    static const QRegularExpression numberLike(u"^\\s*[0-9.][0-9.,:/%\\- ]*$"_s);
    return numberLike.match(text).hasMatch();
}

// A cell of a delimited file: a text that spreadsheets would convert gets
// the leading apostrophe they take as "this is text"; a field with the
// separator, a quote or a line break, or so guarded, is quoted, its quotes
// doubled. Numbers and dates go as they are shown.
QString delimitedField(const QString& text, CellKind kind, QChar separator)
{
    const bool guarded = kind == CellKind::Text && convertedBySpreadsheets(text);
    const auto special = [separator](QChar c) {
        return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    if (!guarded && std::none_of(text.begin(), text.end(), special)) return text;
    QString quoted = guarded ? QLatin1Char('\'') + text : text;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), u"\"\""_s) + QLatin1Char('"');
}

// Tab-separated or comma-separated lines, UTF-8 with a byte order mark so
// that Excel reads the Chinese texts, CRLF line ends, each cell a
// delimitedField. shown(text) gives a text as the file shows it.
template <typename Shown>
bool writeDelimited(QAbstractItemModel& model, const QList<int>& columns, const QString& path, QChar separator,
                    Shown shown)
{
    return writeCells(model, columns, path, [&](const GridCells& cells, QIODevice& out) {
        if (out.write(kUtf8Bom) != kUtf8Bom.size()) return false;
        auto line = [&](auto textOf, auto kindAt) {
            QString text;
            for (int c = 0; c < cells.columnCount(); ++c) {
                if (c > 0) text += separator;
                text += delimitedField(shown(textOf(c)), kindAt(c), separator);
            }
            return put(out, text + u"\r\n"_s);
        };
        if (!line([&](int c) { return cells.caption(c); }, [](int) { return CellKind::Text; })) return false;
        for (int r = 0; r < cells.rowCount(); ++r) {
            if (!line([&](int c) { return cells.text(r, c); }, [&](int c) { return cells.kind(r, c); })) return false;
        }
        return true;
    });
}

QString htmlEscaped(const QString& text)
{
    QString escaped = text.toHtmlEscaped().replace(QLatin1Char('\''), u"&#39;"_s);
    escaped.replace(u"\r\n"_s, u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return escaped.replace(QLatin1Char('\n'), u"<br />"_s);
}

QString rtfEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') escaped += QLatin1Char('\\') + c;
        else if (u == '\t') escaped += u"\\tab "_s;
        else if (u == '\n') escaped += u"\\line "_s;
        else if (u == '\r') continue;
        else if (u < 0x20) continue;
        else if (u < 0x80) escaped += c;
        else escaped += u"\\u"_s + QString::number(static_cast<qint16>(u)) + QLatin1Char('?');
    }
    return escaped;
}

}  // namespace

bool writeTxt(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    // A tab or line break inside a text would break the layout: it reads as a space.
    return writeDelimited(model, columns, path, QLatin1Char('\t'), [](QString text) {
        for (QChar& c : text) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
        }
        return text;
    });
}

bool writeCsv(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeDelimited(model, columns, path, QLatin1Char(','), [](const QString& text) { return text; });
}

bool writeHtm(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    // Every text cell carries the text format of the spreadsheets that open
    // such pages, so that none is evaluated as a formula or loses its zeros:
    // Excel reads the style's mso-number-format, LibreOffice the cell's
    // sdnum. A date cell gives LibreOffice its day number and date format
    // (Excel reads the shown text as a date itself).
    return writeCells(model, columns, path, [](const GridCells& cells, QIODevice& out) {
        QString head = u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                       u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
                       u"<style>td.text { mso-number-format: \"\\@\"; }</style>\r\n"
                       u"</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>"_s;
        for (int c = 0; c < cells.columnCount(); ++c) head += u"<th>"_s + htmlEscaped(cells.caption(c)) + u"</th>"_s;
        if (!put(out, head + u"</tr>\r\n"_s)) return false;
        for (int r = 0; r < cells.rowCount(); ++r) {
            QString line = u"<tr>"_s;
            for (int c = 0; c < cells.columnCount(); ++c) {
                switch (cells.kind(r, c)) {
                case CellKind::Number: line += u"<td>"_s; break;
                case CellKind::Date: {
                    const ShownDate date = *cells.date(r, c);
                    line += u"<td sdval=\"%1\" sdnum=\"2052;0;%2\">"_s.arg(
                        QString::number(date.serial(), 'g', 17), date.withTime ? kXlsDateTimeFormat : kXlsDateFormat);
                    break;
                }
                case CellKind::Text: line += u"<td class=\"text\" sdnum=\"2052;0;@\">"_s; break;
                }
                line += htmlEscaped(cells.text(r, c)) + u"</td>"_s;
            }
            if (!put(out, line + u"</tr>\r\n"_s)) return false;
        }
        return put(out, u"</table>\r\n</body>\r\n</html>\r\n"_s);
    });
}

bool writeRtf(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeCells(model, columns, path, [](const GridCells& cells, QIODevice& out) {
        constexpr int kColumnWidth = 1800;  // twips
        QString rowStart = u"\\trowd\\trgaph108"_s;
        for (int c = 1; c <= cells.columnCount(); ++c) rowStart += u"\\cellx"_s + QString::number(c * kColumnWidth);
        rowStart += u"\r\n"_s;
        if (!put(out, u"{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n"_s))
            return false;
        auto row = [&](auto textOf) {
            QString line = rowStart;
            for (int c = 0; c < cells.columnCount(); ++c)
                line += u"\\pard\\intbl\\f0\\fs18 "_s + rtfEscaped(textOf(c)) + u"\\cell "_s;
            return put(out, line + u"\\row\r\n"_s);
        };
        if (!row([&](int c) { return cells.caption(c); })) return false;
        for (int r = 0; r < cells.rowCount(); ++r) {
            if (!row([&](int c) { return cells.text(r, c); })) return false;
        }
        return put(out, u"}\r\n"_s);
    });
}

namespace {

// A cell of the grid as a spreadsheet holds it: a number in its format, a
// date as its day number in a date format, or text.
XlsCell xlsCell(const GridCells& cells, int row, int column)
{
    if (const auto number = cells.number(row, column)) return XlsNumber{number->value, number->format};
    if (const auto date = cells.date(row, column))
        return XlsNumber{date->serial(), date->withTime ? kXlsDateTimeFormat : kXlsDateFormat};
    return cells.text(row, column);
}

}  // namespace

bool writeXls(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeCells(model, columns, path, [](const GridCells& cells, QIODevice& out) {
        // Rows beyond what one sheet holds go on to further sheets, each
        // with the caption row.
        constexpr int kRowsPerSheet = kXlsMaxRows - 1;
        const int sheetCount = std::max(1, (cells.rowCount() + kRowsPerSheet - 1) / kRowsPerSheet);
        std::vector<XlsSheet> sheets;
        for (int s = 0; s < sheetCount; ++s) {
            const int first = s * kRowsPerSheet;
            XlsSheet sheet;
            sheet.rows = std::min(kRowsPerSheet, cells.rowCount() - first) + 1;
            sheet.columns = cells.columnCount();
            sheet.cell = [&cells, first](int row, int column) -> XlsCell {
                if (row == 0) return cells.caption(column);
                return xlsCell(cells, first + row - 1, column);
            };
            sheets.push_back(std::move(sheet));
        }
        const auto bytes = xlsWorkbookFile(sheets);
        return bytes && out.write(*bytes) == bytes->size();
    });
}

bool writeGridFile(ExportKind kind, QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    switch (kind) {
    case ExportKind::Xls: return writeXls(model, columns, path);
    case ExportKind::Txt: return writeTxt(model, columns, path);
    case ExportKind::Htm: return writeHtm(model, columns, path);
    case ExportKind::Rtf: return writeRtf(model, columns, path);
    case ExportKind::Csv: return writeCsv(model, columns, path);
    case ExportKind::None: break;
    }
    return false;
}

ExportOutcome exportGrid(QAbstractItemModel& model, const QList<int>& columns, const QString& fileName,
                         int filterPosition)
{
    const ExportKind kind = exportKindForFilter(filterPosition);
    if (kind == ExportKind::None) return ExportOutcome::NotExported;
    while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
    if (model.rowCount() == 0) return ExportOutcome::NotExported;
    return writeGridFile(kind, model, columns, withExportExtension(fileName, kind)) ? ExportOutcome::Exported
                                                                                     : ExportOutcome::Failed;
}

}  // namespace axle
