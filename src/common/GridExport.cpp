#include "common/GridExport.h"

#include "common/XlsWorkbook.h"
#include "platform/GridNumber.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QSaveFile>

#include <optional>

namespace axle {

using namespace Qt::StringLiterals;

const QString kExportFilter =
    u"Microsoft Office Excel 工作簿(*.xls)|*.xls|文本文件(*.txt)|*.txt|网页(*.htm; *.html)|*.htm|RTF 格式 (*.rtf)|*.rtf|CSV (逗号分隔)(*.csv)|*.csv"_s;
const QString kExportDefaultFileName = u"File"_s;
const QString kExportSucceededText = u"数据导出成功！"_s;
const QString kExportFailedText = u"数据导出失败,您的机器未安装Microsoft Excel！"_s;
const QString kExportCancelledText = u"数据导出已停止，未写入文件。"_s;
const QString kExportProgressText = u"正在导出数据，请稍候..."_s;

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

// The number of two digits at a place of the text; -1 when either is none.
int twoDigits(QStringView text, qsizetype at)
{
    const char16_t tens = text[at].unicode(), ones = text[at + 1].unicode();
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9') return -1;
    return (tens - u'0') * 10 + (ones - u'0');
}

// A day written as "yyyy-MM-dd" in plain digits at the start of the text,
// read straight from them; nothing for any other text, which is left to
// Qt's parser.
std::optional<QDate> plainDay(QStringView text)
{
    const int century = twoDigits(text, 0), year = twoDigits(text, 2), month = twoDigits(text, 5),
              day = twoDigits(text, 8);
    if (century < 0 || year < 0 || month < 0 || day < 0 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const QDate date(century * 100 + year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// A text of ten or nineteen characters that cannot be a date: it starts
// with a letter (a name, a code).
bool startsWithLetter(const QString& text) { return text.front().isLetter(); }

std::optional<ShownDate> shownDate(const QString& text)
{
    if (text.size() == 10) {
        if (const std::optional<QDate> day = plainDay(text)) return ShownDate{QDateTime(*day, QTime(0, 0)), false};
        if (startsWithLetter(text)) return std::nullopt;
        const QDate day = QDate::fromString(text, u"yyyy-MM-dd"_s);
        if (day.isValid()) return ShownDate{QDateTime(day, QTime(0, 0)), false};
    } else if (text.size() == 19) {
        if (const std::optional<QDate> day = plainDay(text);
            day && text[10] == u' ' && text[13] == u':' && text[16] == u':') {
            const QTime time(twoDigits(text, 11), twoDigits(text, 14), twoDigits(text, 17));
            const QDateTime moment(*day, time);
            // A time the clock skips (a change to summer time) is left to Qt's parser.
            if (time.isValid() && moment.isValid() && moment.date() == *day && moment.time() == time)
                return ShownDate{moment, true};
        }
        if (startsWithLetter(text)) return std::nullopt;
        const QDateTime moment = QDateTime::fromString(text, u"yyyy-MM-dd hh:mm:ss"_s);
        if (moment.isValid()) return ShownDate{moment, true};
    }
    return std::nullopt;
}

// The cell of an export: the text the grid shows, and the number or the
// date it shows, if any.
struct ExportCell : ExportRows::Cell {
    std::optional<ShownDate> date;  // only when it shows no number
    CellKind kind() const { return number ? CellKind::Number : date ? CellKind::Date : CellKind::Text; }
};

}  // namespace

// A cell shows a number when it gives one (kGridNumberRole) or when its
// shown value is one.
void ExportRows::cell(int column, Cell& into) const
{
    const QVariant shownValue = shown(column);
    const QVariant given = number(column);
    into.text = shownValue.toString();
    const QVariant read = given.isValid() ? given : gridNumber(shownValue, {});
    if (read.metaType() == QMetaType::fromType<GridNumber>()) into.number = read.value<GridNumber>();
    else into.number.reset();
}

namespace {

// The rows of a model in the given columns (every column when none is
// given), fetched as they are reached.
class ModelRows final : public ExportRows {
public:
    ModelRows(QAbstractItemModel& model, const QList<int>& columns) : model_(model), columns_(columns)
    {
        if (columns_.isEmpty()) {
            for (int c = 0; c < model_.columnCount(); ++c) columns_.append(c);
        }
    }

    bool valid() const
    {
        return std::all_of(columns_.begin(), columns_.end(),
                           [this](int c) { return c >= 0 && c < model_.columnCount(); });
    }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    QString caption(int column) const override
    {
        return model_.headerData(columns_.at(column), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    qint64 expectedRows() const override { return model_.rowCount(); }
    bool next() override
    {
        ++row_;
        while (row_ >= model_.rowCount() && model_.canFetchMore(QModelIndex())) model_.fetchMore(QModelIndex());
        return row_ < model_.rowCount();
    }
    QVariant shown(int column) const override { return model_.data(index(column), Qt::DisplayRole); }
    QVariant number(int column) const override { return model_.data(index(column), kGridNumberRole); }

private:
    QModelIndex index(int column) const { return model_.index(row_, columns_.at(column)); }

    QAbstractItemModel& model_;
    QList<int> columns_;
    int row_ = -1;
};

// The rows as a writer goes through them: the captions, then row after row
// of cells, the progress told every few rows.
class Cells {
public:
    Cells(ExportRows& rows, const ExportProgress& progress) : rows_(rows), progress_(progress)
    {
        cells_.resize(rows.columnCount());
    }

    int columnCount() const { return static_cast<int>(cells_.size()); }
    QString caption(int column) const { return rows_.caption(column); }
    // The next row; false after the last, or when the progress says stop.
    bool next()
    {
        if (done_ % kRowsPerProgress == 0 && progress_ && !progress_(done_, rows_.expectedRows())) {
            cancelled_ = true;
            return false;
        }
        if (!rows_.next()) return false;
        // A cell that shows no number is a date when its text is one.
        for (int c = 0; c < columnCount(); ++c) {
            ExportCell& cell = cells_[c];
            rows_.cell(c, cell);
            cell.date = cell.number ? std::nullopt : dateOf(cell.text);
        }
        ++done_;
        return true;
    }
    const ExportCell& at(int column) const { return cells_.at(column); }
    qint64 done() const { return done_; }
    bool cancelled() const { return cancelled_; }

private:
    static constexpr qint64 kRowsPerProgress = 256;
    static constexpr qsizetype kKeptTexts = 4096;

    // A list's dates come again and again: each text of a date's length is
    // read once (the local time of a day is the dearest part), up to a few
    // thousand texts at a time.
    std::optional<ShownDate> dateOf(const QString& text)
    {
        if (text.size() != 10 && text.size() != 19) return std::nullopt;
        const auto kept = dates_.constFind(text);
        if (kept != dates_.constEnd()) return *kept;
        if (dates_.size() >= kKeptTexts) dates_.clear();
        return *dates_.insert(text, shownDate(text));
    }

    ExportRows& rows_;
    const ExportProgress& progress_;
    std::vector<ExportCell> cells_;
    QHash<QString, std::optional<ShownDate>> dates_;
    qint64 done_ = 0;
    bool cancelled_ = false;
};

enum class Empty { Written, Refused };

// Writes the cells to the file as a whole or not at all: under a temporary
// name beside it, renamed when whole; nothing escapes.
template <typename Write>
ExportOutcome writeCells(ExportRows& rows, const QString& path, const ExportProgress& progress, Empty empty,
                         Write write)
{
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return ExportOutcome::Failed;
        Cells cells(rows, progress);
        const bool written = write(cells, file);
        if (cells.cancelled() || !written || (empty == Empty::Refused && cells.done() == 0)) {
            file.cancelWriting();
            return cells.cancelled() ? ExportOutcome::Cancelled
                : written          ? ExportOutcome::NotExported
                                   : ExportOutcome::Failed;
        }
        return file.commit() ? ExportOutcome::Exported : ExportOutcome::Failed;
    } catch (...) {
        return ExportOutcome::Failed;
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

// A text that a spreadsheet opening a delimited file would run as a formula:
// one that starts with "=", "+", "-", "@", a tab or a carriage return.
bool runBySpreadsheets(const QString& text)
{
    static const QString formulaStarts = u"=+-@\t\r"_s;
    return !text.isEmpty() && formulaStarts.contains(text.front());
}

// A cell of a delimited file, its text as the grid shows it: a text that
// spreadsheets would run as a formula gets a leading apostrophe, which makes
// it a text to them; a field with the separator, a quote or a line break, or
// so guarded, is quoted, its quotes doubled. Numbers and dates go as they are
// shown.
QString delimitedField(const QString& text, CellKind kind, QChar separator)
{
    const bool guarded = kind == CellKind::Text && runBySpreadsheets(text);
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
auto delimitedWriter(QChar separator, Shown shown)
{
    return [separator, shown](Cells& cells, QIODevice& out) {
        // The lines go out a few dozen kilobytes at a time.
        constexpr qsizetype kBytesPerWrite = 64 * 1024;
        QByteArray pending = kUtf8Bom;
        QString text;
        const auto written = [&](qsizetype least) {
            if (pending.size() < least) return true;
            const bool whole = out.write(pending) == pending.size();
            pending.resize(0);
            return whole;
        };
        auto line = [&](auto textOf, auto kindAt) {
            text.resize(0);
            for (int c = 0; c < cells.columnCount(); ++c) {
                if (c > 0) text += separator;
                text += delimitedField(shown(textOf(c)), kindAt(c), separator);
            }
            text += u"\r\n"_s;
            pending += text.toUtf8();
            return written(kBytesPerWrite);
        };
        if (!line([&](int c) { return cells.caption(c); }, [](int) { return CellKind::Text; })) return false;
        while (cells.next()) {
            if (!line([&](int c) { return cells.at(c).text; }, [&](int c) { return cells.at(c).kind(); })) return false;
        }
        return !cells.cancelled() && written(0);
    };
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

// A tab or line break inside a text would break the layout: it reads as a space.
QString flattened(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    }
    return text;
}

auto txtWriter() { return delimitedWriter(QLatin1Char('\t'), flattened); }
auto csvWriter() { return delimitedWriter(QLatin1Char(','), [](const QString& text) { return text; }); }

// Every text cell carries the text format of the spreadsheets that open such
// pages, so that none is evaluated as a formula or loses its zeros: Excel
// reads the style's mso-number-format, LibreOffice the cell's sdnum. A date
// cell gives LibreOffice its day number and date format (Excel reads the
// shown text as a date itself).
bool writeHtmCells(Cells& cells, QIODevice& out)
{
    QString head = u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                   u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
                   u"<style>td.text { mso-number-format: \"\\@\"; }</style>\r\n"
                   u"</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>"_s;
    for (int c = 0; c < cells.columnCount(); ++c) head += u"<th>"_s + htmlEscaped(cells.caption(c)) + u"</th>"_s;
    if (!put(out, head + u"</tr>\r\n"_s)) return false;
    while (cells.next()) {
        QString line = u"<tr>"_s;
        for (int c = 0; c < cells.columnCount(); ++c) {
            const ExportCell& cell = cells.at(c);
            switch (cell.kind()) {
            case CellKind::Number: line += u"<td>"_s; break;
            case CellKind::Date:
                line += u"<td sdval=\"%1\" sdnum=\"2052;0;%2\">"_s.arg(
                    QString::number(cell.date->serial(), 'g', 17), cell.date->withTime ? kXlsDateTimeFormat : kXlsDateFormat);
                break;
            case CellKind::Text: line += u"<td class=\"text\" sdnum=\"2052;0;@\">"_s; break;
            }
            line += htmlEscaped(cell.text) + u"</td>"_s;
        }
        if (!put(out, line + u"</tr>\r\n"_s)) return false;
    }
    return !cells.cancelled() && put(out, u"</table>\r\n</body>\r\n</html>\r\n"_s);
}

bool writeRtfCells(Cells& cells, QIODevice& out)
{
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
    while (cells.next()) {
        if (!row([&](int c) { return cells.at(c).text; })) return false;
    }
    return !cells.cancelled() && put(out, u"}\r\n"_s);
}

// A cell of the grid as a spreadsheet holds it: a number in its format, a
// date as its day number in a date format, or text.
XlsCell xlsCell(const ExportCell& cell)
{
    if (cell.number) return XlsNumber{cell.number->value, cell.number->format};
    if (cell.date) return XlsNumber{cell.date->serial(), cell.date->withTime ? kXlsDateTimeFormat : kXlsDateFormat};
    return cell.text;
}

// Rows beyond what one sheet holds go on to further sheets, each with the
// caption row.
bool writeXlsCells(Cells& cells, QIODevice& out)
{
    if (cells.columnCount() > kXlsMaxColumns) return false;
    constexpr int kRowsPerSheet = kXlsMaxRows - 1;
    XlsWorkbookWriter book;
    const auto startSheet = [&] {
        return book.startSheet(cells.columnCount())
            && book.addRow([&](int column) -> XlsCell { return cells.caption(column); });
    };
    if (!startSheet()) return false;
    int inSheet = 0;
    while (cells.next()) {
        if (inSheet == kRowsPerSheet) {
            if (!startSheet()) return false;
            inSheet = 0;
        }
        if (!book.addRow([&](int column) { return xlsCell(cells.at(column)); })) return false;
        ++inSheet;
    }
    return !cells.cancelled() && book.finish(out);
}

template <typename Write>
bool writeModel(QAbstractItemModel& model, const QList<int>& columns, const QString& path, Write write)
{
    ModelRows rows(model, columns);
    return rows.valid() && writeCells(rows, path, {}, Empty::Written, write) == ExportOutcome::Exported;
}

ExportOutcome writeRows(ExportKind kind, ExportRows& rows, const QString& path, const ExportProgress& progress, Empty empty)
{
    switch (kind) {
    case ExportKind::Xls: return writeCells(rows, path, progress, empty, writeXlsCells);
    case ExportKind::Txt: return writeCells(rows, path, progress, empty, txtWriter());
    case ExportKind::Htm: return writeCells(rows, path, progress, empty, writeHtmCells);
    case ExportKind::Rtf: return writeCells(rows, path, progress, empty, writeRtfCells);
    case ExportKind::Csv: return writeCells(rows, path, progress, empty, csvWriter());
    case ExportKind::None: break;
    }
    return ExportOutcome::NotExported;
}

}  // namespace

bool writeXls(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeModel(model, columns, path, writeXlsCells);
}

bool writeTxt(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeModel(model, columns, path, txtWriter());
}

bool writeCsv(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeModel(model, columns, path, csvWriter());
}

bool writeHtm(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeModel(model, columns, path, writeHtmCells);
}

bool writeRtf(QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    return writeModel(model, columns, path, writeRtfCells);
}

bool writeGridFile(ExportKind kind, QAbstractItemModel& model, const QList<int>& columns, const QString& path)
{
    ModelRows rows(model, columns);
    return rows.valid() && writeRows(kind, rows, path, {}, Empty::Written) == ExportOutcome::Exported;
}

ExportOutcome exportGrid(QAbstractItemModel& model, const QList<int>& columns, const QString& fileName,
                         int filterPosition)
{
    const ExportKind kind = exportKindForFilter(filterPosition);
    if (kind == ExportKind::None) return ExportOutcome::NotExported;
    while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
    if (model.rowCount() == 0) return ExportOutcome::NotExported;
    ModelRows rows(model, columns);
    if (!rows.valid()) return ExportOutcome::Failed;
    return writeRows(kind, rows, withExportExtension(fileName, kind), {}, Empty::Written);
}

ExportOutcome exportGrid(ExportRows& rows, const QString& fileName, int filterPosition, const ExportProgress& progress)
{
    const ExportKind kind = exportKindForFilter(filterPosition);
    if (kind == ExportKind::None) return ExportOutcome::NotExported;
    return writeRows(kind, rows, withExportExtension(fileName, kind), progress, Empty::Refused);
}

}  // namespace axle
