#include "common/GridExport.h"
#include "common/XlsReader.h"
#include "platform/GridNumber.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

using Table = QList<QStringList>;

// ---- readers of the written files -------------------------------------------

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString withoutBom(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no UTF-8 byte order mark";
    return QString::fromUtf8(bytes.mid(3));
}

// Reads delimited lines as spreadsheets do: a field in quotes may hold the
// separator, line breaks and doubled quotes.
Table parseDelimited(const QString& text, QChar separator, QStringView lineEnd = u"\r\n")
{
    Table table;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) field += text.at(++i);
            else quoted = false;
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            row.append(std::exchange(field, QString()));
        } else if (QStringView(text).sliced(i).startsWith(lineEnd)) {
            row.append(std::exchange(field, QString()));
            table.append(std::exchange(row, QStringList()));
            i += lineEnd.size() - 1;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "last line not ended";
    return table;
}

Table readDelimited(const QString& path, QChar separator)
{
    return parseDelimited(withoutBom(readAll(path)), separator);
}

Table readTxt(const QString& path) { return readDelimited(path, QLatin1Char('\t')); }
Table readCsv(const QString& path) { return readDelimited(path, QLatin1Char(',')); }

Table readHtm(const QString& path)
{
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.contains("charset=utf-8"));
    QXmlStreamReader xml(bytes);
    Table table;
    QString cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement() && name == u"tr") table.append(QStringList());
        else if (xml.isStartElement() && (name == u"td" || name == u"th")) inCell = true;
        else if (xml.isStartElement() && name == u"br") cell += QLatin1Char('\n');
        else if (xml.isCharacters() && inCell) cell += xml.text();
        else if (xml.isEndElement() && (name == u"td" || name == u"th")) {
            table.last().append(std::exchange(cell, QString()));
            inCell = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return table;
}

// Reads the table rows of the file: \trowd starts the table, \cell ends a
// cell, \row a row; \uN? and the escaped \ { } give their characters.
Table readRtf(const QString& path)
{
    const QString text = QString::fromLatin1(readAll(path));
    Table table;
    QStringList row;
    QString cell;
    bool inTable = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size() && !text.at(i + 1).isLetter()) {
            cell += text.at(i + 1);
            i += 2;
        } else if (c == QLatin1Char('\\')) {
            qsizetype j = i + 1;
            while (j < text.size() && text.at(j).isLetter()) ++j;
            const QString word = text.mid(i + 1, j - i - 1);
            const qsizetype digits = j;
            if (j < text.size() && text.at(j) == QLatin1Char('-')) ++j;
            while (j < text.size() && text.at(j).isDigit()) ++j;
            const int parameter = text.mid(digits, j - digits).toInt();
            if (j < text.size() && text.at(j) == QLatin1Char(' ')) ++j;
            if (word == u"u") {
                cell += QChar(static_cast<char16_t>(parameter & 0xFFFF));
                ++j;  // the one fallback character
            } else if (word == u"trowd") {
                inTable = true;
            } else if (word == u"cell") {
                row.append(std::exchange(cell, QString()));
            } else if (word == u"row") {
                table.append(std::exchange(row, QStringList()));
            } else if (word == u"tab") {
                cell += QLatin1Char('\t');
            } else if (word == u"line") {
                cell += QLatin1Char('\n');
            }
            i = j;
        } else {
            if (inTable && c != QLatin1Char('{') && c != QLatin1Char('}') && c != QLatin1Char('\r')
                && c != QLatin1Char('\n'))
                cell += c;
            ++i;
        }
    }
    return table;
}

Table readXlsTexts(const QString& path)
{
    const XlsContent content = readXls(path);
    EXPECT_TRUE(content.opened);
    EXPECT_EQ(content.sheets.size(), 1);
    Table table;
    for (const QVariantList& row : content.sheets.value(0).rows) {
        QStringList texts;
        for (const QVariant& value : row) texts.append(value.toString());
        table.append(texts);
    }
    return table;
}

// ---- the grid ---------------------------------------------------------------

// Parts with texts that every format must carry through: Chinese, separators,
// quotes, markup, RTF control characters, line breaks, an empty cell, numbers.
QStandardItemModel* partsModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 4, parent);
    model->setHorizontalHeaderLabels({u"配件编码"_s, u"配件名称"_s, u"隐藏"_s, u"单价"_s});
    const QVariantList rows[] = {
        {u"00123"_s, u"刹车片,前"_s, u"x"_s, 12.5},
        {u"B-2"_s, u"他说\"好\" <b>&'"_s, u"x"_s, 3},
        {u"C{3}\\"_s, u"两行\r\n文字"_s, u"x"_s, -0.25},
        {u"D\t4"_s, QString(), u"x"_s, u"面议"_s},
        {u"😀"_s, u"件"_s, u"x"_s, 1e15},
        {u"E5"_s, QString(5000, QChar(u'长')), u"x"_s, 0},  // longer than one BIFF record
    };
    for (const QVariantList& values : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value : values) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items.append(item);
        }
        model->appendRow(items);
    }
    return model;
}

// The visible columns, in the grid's order: price first, the hidden one left out.
const QList<int> kVisible = {3, 0, 1};

// How a format carries a cell's text: as it is, with CRLF line breaks as LF
// (htm, rtf), or with tabs and line breaks as spaces (txt).
QString asIs(QString text) { return text; }
QString lineFeeds(QString text) { return text.replace(u"\r\n"_s, u"\n"_s); }
QString flattened(QString text) { return text.replace(u"\r\n"_s, u"  "_s).replace(QLatin1Char('\t'), QLatin1Char(' ')); }

Table expectedTableOf(QAbstractItemModel& model, const QList<int>& columns, QString (*carried)(QString) = asIs)
{
    Table table;
    QStringList captions;
    for (int c : columns) captions.append(model.headerData(c, Qt::Horizontal).toString());
    table.append(captions);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c : columns) row.append(carried(model.index(r, c).data().toString()));
        table.append(row);
    }
    return table;
}

Table expectedTable(QAbstractItemModel& model, QString (*carried)(QString) = asIs)
{
    return expectedTableOf(model, kVisible, carried);
}

// Rows generated on demand, fetched in batches as a query model does.
class CountingModel : public QAbstractTableModel {
public:
    CountingModel(int rows, int columns) : total_(rows), columns_(columns) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fetched_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (index.column() == 0) return u"第%1行"_s.arg(index.row());
        return double(index.row()) * columns_ + index.column();
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(u"列%1"_s.arg(section)) : QVariant();
    }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && fetched_ < total_; }
    void fetchMore(const QModelIndex&) override
    {
        const int more = std::min(256, total_ - fetched_);
        beginInsertRows({}, fetched_, fetched_ + more - 1);
        fetched_ += more;
        endInsertRows();
    }

private:
    int total_;
    int columns_;
    int fetched_ = 0;
};

class GridExportTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    QObject owner_;
};

// ---- each format, read back -------------------------------------------------

struct FormatCase {
    ExportKind kind;
    Table (*read)(const QString&);
    QString (*carried)(QString);
};

class ExportFormatTest : public GridExportTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportFormatTest, WritesEveryRowOfTheVisibleColumns)
{
    QStandardItemModel* model = partsModel(&owner_);
    const QString file = path(u"导出."_s + exportExtension(GetParam().kind));
    ASSERT_TRUE(writeGridFile(GetParam().kind, *model, kVisible, file));
    EXPECT_EQ(GetParam().read(file), expectedTable(*model, GetParam().carried));
}

TEST_P(ExportFormatTest, FailsWithoutLeavingAFile)
{
    QStandardItemModel* model = partsModel(&owner_);
    EXPECT_FALSE(writeGridFile(GetParam().kind, *model, kVisible, path(u"missing/folder/f"_s)));
    const QString file = path(u"bad-column"_s);
    EXPECT_FALSE(writeGridFile(GetParam().kind, *model, {0, 9}, file));
    EXPECT_FALSE(QFile::exists(file));
}

INSTANTIATE_TEST_SUITE_P(, ExportFormatTest,
                         ::testing::Values(FormatCase{ExportKind::Xls, readXlsTexts, asIs},
                                           FormatCase{ExportKind::Txt, readTxt, flattened},
                                           FormatCase{ExportKind::Htm, readHtm, lineFeeds},
                                           FormatCase{ExportKind::Rtf, readRtf, lineFeeds},
                                           FormatCase{ExportKind::Csv, readCsv, asIs}),
                         [](const auto& info) { return exportExtension(info.param.kind).toStdString(); });

TEST_F(GridExportTest, XlsKeepsNumbersAsNumbersAndTextsAsTexts)
{
    QStandardItemModel* model = partsModel(&owner_);
    const QString file = path(u"parts.xls"_s);
    ASSERT_TRUE(writeXls(*model, kVisible, file));
    const XlsContent content = readXls(file);
    ASSERT_EQ(content.sheets.size(), 1);
    const QList<QVariantList>& rows = content.sheets[0].rows;
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[1][0].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[1][0].toDouble(), 12.5);
    EXPECT_EQ(rows[5][0].toDouble(), 1e15);
    EXPECT_EQ(rows[1][1], QVariant(u"00123"_s));
    EXPECT_EQ(rows[4][0], QVariant(u"面议"_s));
}

TEST_F(GridExportTest, XlsHoldsLargeGridsAcrossManyFatSectors)
{
    constexpr qint64 kHeaderFatReach = 109 * 128 * 512;  // bytes the header's FAT sector list covers
    const struct {
        int rows;
        int columns;
        bool beyondHeaderFat;
    } sizes[] = {
        {20000, 3, false},  // a workbook stream of several FAT sectors
        {60000, 9, true},   // more FAT sectors than the header lists: DIFAT sectors
    };
    for (const auto& size : sizes) {
        CountingModel model(size.rows, size.columns);
        const QString file = path(u"large.xls"_s);
        ASSERT_TRUE(writeXls(model, {}, file));
        EXPECT_EQ(QFileInfo(file).size() > kHeaderFatReach, size.beyondHeaderFat);
        const XlsContent content = readXls(file);
        ASSERT_TRUE(content.opened) << size.rows;
        ASSERT_EQ(content.sheets.size(), 1);
        ASSERT_EQ(content.sheets[0].rows.size(), size.rows + 1);
        for (int r = 0; r < size.rows; ++r) {
            const QVariantList& row = content.sheets[0].rows[r + 1];
            ASSERT_EQ(row[0], QVariant(u"第%1行"_s.arg(r)));
            ASSERT_EQ(row[size.columns - 1].toDouble(), double(r) * size.columns + size.columns - 1);
        }
    }
}

TEST_F(GridExportTest, XlsPutsRowsBeyondASheetOnFurtherSheetsEachWithTheCaptions)
{
    constexpr int kSheetRows = 65535;  // and the caption row
    const struct {
        int rows;
        QList<int> perSheet;
    } sizes[] = {
        {kSheetRows, {kSheetRows}},
        {kSheetRows + 1, {kSheetRows, 1}},
        {2 * kSheetRows + 10, {kSheetRows, kSheetRows, 10}},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.rows);
        CountingModel model(size.rows, 2);
        const QString file = path(u"many.xls"_s);
        QFile::remove(file);
        ASSERT_TRUE(writeXls(model, {}, file));
        const XlsContent content = readXls(file);
        ASSERT_TRUE(content.opened);
        ASSERT_EQ(content.sheets.size(), size.perSheet.size());
        int first = 0;
        for (qsizetype s = 0; s < content.sheets.size(); ++s) {
            const XlsSheetContent& sheet = content.sheets[s];
            EXPECT_EQ(sheet.name, u"Sheet%1"_s.arg(s + 1));
            ASSERT_EQ(sheet.rows.size(), size.perSheet[s] + 1);
            EXPECT_EQ(sheet.rows.front(), QVariantList({u"列0"_s, u"列1"_s}));
            EXPECT_EQ(sheet.rows[1], QVariantList({u"第%1行"_s.arg(first), double(first) * 2 + 1}));
            first += size.perSheet[s];
            EXPECT_EQ(sheet.rows.back()[0], QVariant(u"第%1行"_s.arg(first - 1)));
        }
        EXPECT_EQ(first, size.rows);
    }
}

TEST_F(GridExportTest, XlsOfAnEmptyGridHasItsCaptions)
{
    CountingModel model(0, 2);
    const QString file = path(u"empty.xls"_s);
    ASSERT_TRUE(writeXls(model, {}, file));
    EXPECT_EQ(readXlsTexts(file), Table({QStringList({u"列0"_s, u"列1"_s})}));
}

// ---- texts a spreadsheet would evaluate -------------------------------------

// A text starting with "=", "+", "-" or "@" (a part name, a note, a partner)
// beside numbers, a negative one and one the grid shows grouped.
QStandardItemModel* formulaLikeModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({u"名称"_s, u"金额"_s});
    const struct {
        QString name;
        QVariant shown;
        std::optional<GridNumber> number;
    } rows[] = {
        {u"=1+2"_s, -3.5, {}},
        {u"+86 571 8888"_s, u"-1,234.50"_s, GridNumber{-1234.5, u"#,##0.00"_s}},
        {u"-刹车片"_s, 0, {}},
        {u"@SUM(A1)"_s, u"-"_s, {}},
        {u"00123"_s, u"=HYPERLINK(\"x\")"_s, {}},
        {u"\"前\"刹车片"_s, 1, {}},
    };
    for (const auto& row : rows) {
        auto* name = new QStandardItem(row.name);
        auto* amount = new QStandardItem;
        amount->setData(row.shown, Qt::DisplayRole);
        if (row.number) amount->setData(QVariant::fromValue(*row.number), kGridNumberRole);
        model->appendRow({name, amount});
    }
    return model;
}

TEST_F(GridExportTest, HtmGivesEveryTextCellTheTextFormatOfExcelAndLibreOffice)
{
    QStandardItemModel* model = formulaLikeModel(&owner_);
    const QString file = path(u"guard.htm"_s);
    ASSERT_TRUE(writeHtm(*model, {0, 1}, file));
    EXPECT_EQ(readHtm(file), expectedTableOf(*model, {0, 1}));  // the texts as they are
    const QString text = QString::fromUtf8(readAll(file));
    const QString asText = u"<td class=\"text\" sdnum=\"2052;0;@\">"_s;
    EXPECT_TRUE(text.contains(u"td.text { mso-number-format: \"\\@\"; }"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"<tr>"_s + asText + u"=1+2</td><td>-3.5</td></tr>"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(asText + u"+86 571 8888</td><td>-1,234.50</td>"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(asText + u"@SUM(A1)</td>"_s + asText + u"-</td>"_s)) << text.toStdString();
}

// ---- texts in delimited files, read back by other programs -----------------

// A text of a text column as the grid shows it, and as a reader of the csv
// and of the txt gets it: the text itself (the txt's tabs and line breaks as
// spaces), but for one a spreadsheet would run, which is guarded by an
// apostrophe.
struct DelimitedText {
    QString shown;
    QString csv;
    QString txt;
};
const DelimitedText kDelimitedTexts[] = {
    {u"00123"_s, u"00123"_s, u"00123"_s},
    {u"001239993"_s, u"001239993"_s, u"001239993"_s},
    {u"1.5E+3"_s, u"1.5E+3"_s, u"1.5E+3"_s},
    {u"3/4"_s, u"3/4"_s, u"3/4"_s},
    {u"2024-3-15"_s, u"2024-3-15"_s, u"2024-3-15"_s},
    {u"12:30"_s, u"12:30"_s, u"12:30"_s},
    {u"1,234.50"_s, u"1,234.50"_s, u"1,234.50"_s},
    {u"50%"_s, u"50%"_s, u"50%"_s},
    {u"inf"_s, u"inf"_s, u"inf"_s},
    {u" 42"_s, u" 42"_s, u" 42"_s},
    {u"=1+2"_s, u"'=1+2"_s, u"'=1+2"_s},
    {u"=HYPERLINK(\"x\")"_s, u"'=HYPERLINK(\"x\")"_s, u"'=HYPERLINK(\"x\")"_s},
    {u"+86 571 8888"_s, u"'+86 571 8888"_s, u"'+86 571 8888"_s},
    {u"-刹车片"_s, u"'-刹车片"_s, u"'-刹车片"_s},
    {u"-5"_s, u"'-5"_s, u"'-5"_s},  // a text, not a number: guarded like any other
    {u"@SUM(A1)"_s, u"'@SUM(A1)"_s, u"'@SUM(A1)"_s},
    {u"\t=1+1"_s, u"'\t=1+1"_s, u" =1+1"_s},
    {u"\r=1+1"_s, u"'\r=1+1"_s, u" =1+1"_s},
    {u"\"前\"刹车片"_s, u"\"前\"刹车片"_s, u"\"前\"刹车片"_s},
    {u"刹车片,前"_s, u"刹车片,前"_s, u"刹车片,前"_s},
    {u"两行\r\n文字"_s, u"两行\r\n文字"_s, u"两行  文字"_s},
};

// Beside each text a cell of a number column, shown as it goes: numbers,
// negative ones among them, are never guarded; the text "-" is.
struct DelimitedAmount {
    QVariant shown;
    std::optional<GridNumber> number;
    QString written;
};
const DelimitedAmount kDelimitedAmounts[] = {
    {-5, {}, u"-5"_s},  // a negative number
    {-3.5, {}, u"-3.5"_s},
    {u"-1,234.50"_s, GridNumber{-1234.5, u"#,##0.00"_s}, u"-1,234.50"_s},  // in its column's format
    {u"-"_s, {}, u"'-"_s},  // a text
    {0, {}, u"0"_s},
};

QStandardItemModel* delimitedModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({u"名称"_s, u"金额"_s});
    int row = 0;
    for (const DelimitedText& text : kDelimitedTexts) {
        const DelimitedAmount& amount = kDelimitedAmounts[row++ % std::size(kDelimitedAmounts)];
        auto* item = new QStandardItem;
        item->setData(amount.shown, Qt::DisplayRole);
        if (amount.number) item->setData(QVariant::fromValue(*amount.number), kGridNumberRole);
        model->appendRow({new QStandardItem(text.shown), item});
    }
    return model;
}

// The table a reader of the delimited file of delimitedModel gets.
Table delimitedTable(ExportKind kind)
{
    Table table{{u"名称"_s, u"金额"_s}};
    int row = 0;
    for (const DelimitedText& text : kDelimitedTexts) {
        table.append({kind == ExportKind::Csv ? text.csv : text.txt,
                      kDelimitedAmounts[row++ % std::size(kDelimitedAmounts)].written});
    }
    return table;
}

const ExportKind kDelimitedKinds[] = {ExportKind::Csv, ExportKind::Txt};

TEST_F(GridExportTest, CsvAndTxtCarryEachTextAsShownAndGuardOnlyFormulas)
{
    QStandardItemModel* model = delimitedModel(&owner_);
    // A name beginning with a quote is quoted itself: it no longer swallows the rest of its row.
    const QStringList written[] = {
        {u"\r\n00123,-5\r\n"_s, u"\r\n1.5E+3,\"-1,234.50\"\r\n"_s, u"\r\n\"'=1+2\",-5\r\n"_s,
         u"\r\n\"'=HYPERLINK(\"\"x\"\")\",-3.5\r\n"_s, u"\r\n\"'-5\",0\r\n"_s, u"\r\n\"\"\"前\"\"刹车片\",\"'-\"\r\n"_s,
         u"\r\n\"刹车片,前\",0\r\n"_s},
        {u"\r\n00123\t-5\r\n"_s, u"\r\n\"'=1+2\"\t-5\r\n"_s, u"\r\n\"'-5\"\t0\r\n"_s,
         u"\r\n\"\"\"前\"\"刹车片\"\t\"'-\"\r\n"_s},
    };
    for (size_t k = 0; k < std::size(kDelimitedKinds); ++k) {
        const ExportKind kind = kDelimitedKinds[k];
        SCOPED_TRACE(exportExtension(kind).toStdString());
        const QString file = path(u"guard."_s + exportExtension(kind));
        ASSERT_TRUE(writeGridFile(kind, *model, {0, 1}, file));
        EXPECT_EQ(readDelimited(file, kind == ExportKind::Csv ? QLatin1Char(',') : QLatin1Char('\t')),
                  delimitedTable(kind));
        const QString text = withoutBom(readAll(file));
        for (const QString& line : written[k]) EXPECT_TRUE(text.contains(line)) << text.toStdString();
    }
}

// Python's csv module, as loaders of delimited files read them, gets each
// text exactly.
TEST_F(GridExportTest, PythonsCsvReadsTheTextsOfCsvAndTxtAsTheGridShowsThem)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    const QString script =
        u"import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n"_s;
    QStandardItemModel* model = delimitedModel(&owner_);
    for (const ExportKind kind : kDelimitedKinds) {
        SCOPED_TRACE(exportExtension(kind).toStdString());
        const QString file = path(u"python."_s + exportExtension(kind));
        ASSERT_TRUE(writeGridFile(kind, *model, {0, 1}, file));
        QProcess reader;
        reader.start(python, {u"-c"_s, script, file, kind == ExportKind::Csv ? u","_s : u"\t"_s});
        ASSERT_TRUE(reader.waitForFinished(60000));
        ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        Table table;
        for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
            QStringList texts;
            for (const QJsonValue& field : row.toArray()) texts.append(field.toString());
            table.append(texts);
        }
        EXPECT_EQ(table, delimitedTable(kind));
    }
}

// LibreOffice opening the csv runs no formula of it: a guarded text stays
// the text it shows, where the same formula unguarded is run.
TEST_F(GridExportTest, LibreOfficeRunsNoFormulaOfACsv)
{
    QString office = QStandardPaths::findExecutable(u"libreoffice"_s);
    if (office.isEmpty()) office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/bootstrap installs libreoffice-calc-nogui)";
    QStandardItemModel* model = delimitedModel(&owner_);
    QDir(dir_.path()).mkdir(u"in"_s);
    const QString exported = path(u"in/guard.csv"_s), unguarded = path(u"in/unguarded.csv"_s);
    ASSERT_TRUE(writeCsv(*model, {0, 1}, exported));
    QFile control(unguarded);
    ASSERT_TRUE(control.open(QIODevice::WriteOnly));
    control.write("=1+2\r\n");
    control.close();

    // Read as UTF-8 with commas and quotes, written back the same way, each
    // cell as LibreOffice holds it: a formula's result, a text as its text.
    const QString options = u"Text - txt - csv (StarCalc):44,34,76,1"_s;
    QProcess converter;
    converter.start(
        office,
        {u"--headless"_s, u"--norestore"_s,
         u"-env:UserInstallation="_s + QUrl::fromLocalFile(path(u"profile"_s)).toString(), u"--infilter="_s + options,
         u"--convert-to"_s, u"csv:"_s + options, u"--outdir"_s, path(u"out"_s), exported, unguarded});
    ASSERT_TRUE(converter.waitForFinished(120000));
    ASSERT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    const auto converted = [&](const QString& name) {
        return parseDelimited(QString::fromUtf8(readAll(path(u"out/"_s + name))), QLatin1Char(','), u"\n");
    };
    ASSERT_EQ(converted(u"unguarded.csv"_s), Table({{u"3"_s}}));  // it runs what it is given

    const Table opened = converted(u"guard.csv"_s);
    ASSERT_EQ(opened.size(), qsizetype(std::size(kDelimitedTexts)) + 1);
    EXPECT_EQ(opened[0], QStringList({u"名称"_s, u"金额"_s}));
    for (size_t row = 0; row < std::size(kDelimitedTexts); ++row) {
        const DelimitedText& text = kDelimitedTexts[row];
        SCOPED_TRACE(text.shown.toStdString());
        // Nothing run: each guarded text is held as the text in the file.
        if (text.csv == text.shown) continue;
        EXPECT_EQ(opened[qsizetype(row) + 1].value(0), QString(text.csv).replace(u'\r', u'\n'));
    }
    EXPECT_EQ(opened.back().value(0), u"两行\n文字"_s);
}

// Dates as the grid shows them from either engine ("yyyy-MM-dd", with the
// time "yyyy-MM-dd hh:mm:ss") go out as dates; a text near a date stays a text.
TEST_F(GridExportTest, DatesGoOutAsDateCells)
{
    auto* model = new QStandardItemModel(0, 2, &owner_);
    model->setHorizontalHeaderLabels({u"业务日期"_s, u"备注"_s});
    for (const auto& [date, note] : {std::pair{u"2024-03-15"_s, u"2024-02-30"_s}, std::pair{u"2024-03-15 12:00:00"_s, u"2024-3-15"_s}})
        model->appendRow({new QStandardItem(date), new QStandardItem(note)});

    const QString xls = path(u"dates.xls"_s);
    ASSERT_TRUE(writeXls(*model, {}, xls));
    const XlsContent content = readXls(xls);
    ASSERT_EQ(content.sheets.size(), 1);
    const QList<QVariantList>& rows = content.sheets[0].rows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][0], QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(rows[2][0], QVariant(QDateTime(QDate(2024, 3, 15), QTime(12, 0))));
    EXPECT_EQ(rows[1][1], QVariant(u"2024-02-30"_s));
    EXPECT_EQ(rows[2][1], QVariant(u"2024-3-15"_s));

    const QString htm = path(u"dates.htm"_s);
    ASSERT_TRUE(writeHtm(*model, {}, htm));
    const QString text = QString::fromUtf8(readAll(htm));
    EXPECT_TRUE(text.contains(u"<td sdval=\"45366\" sdnum=\"2052;0;yyyy-mm-dd\">2024-03-15</td>"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"<td sdval=\"45366.5\" sdnum=\"2052;0;yyyy-mm-dd hh:mm:ss\">2024-03-15 12:00:00</td>"_s))
        << text.toStdString();
}

// ---- the dialog's choices ---------------------------------------------------

TEST(ExportChoice, FilterPositionPicksTheKind)
{
    const ExportKind kinds[] = {ExportKind::None, ExportKind::Xls, ExportKind::Txt, ExportKind::Htm,
                                ExportKind::Rtf,  ExportKind::Csv, ExportKind::None};
    for (int position = 0; position <= 6; ++position) EXPECT_EQ(exportKindForFilter(position), kinds[position]);
    EXPECT_EQ(exportKindForFilter(-1), ExportKind::None);
}

TEST(ExportChoice, ExtensionIsAppendedUnlessTheNameEndsInIt)
{
    const struct {
        QString name;
        ExportKind kind;
        QString result;
    } cases[] = {
        {u"File"_s, ExportKind::Xls, u"File.xls"_s},
        {u"File.XLS"_s, ExportKind::Xls, u"File.XLS"_s},
        {u"/tmp/a.xls"_s, ExportKind::Csv, u"/tmp/a.xls.csv"_s},
        {u"报表.Txt"_s, ExportKind::Txt, u"报表.Txt"_s},
        {u"page.html"_s, ExportKind::Htm, u"page.html.htm"_s},
        {u"x"_s, ExportKind::Rtf, u"x.rtf"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(withExportExtension(c.name, c.kind), c.result) << c.name.toStdString();
}

TEST(ExportChoice, DialogFiltersFollowTheFilterString)
{
    const QStringList filters = exportDialogFilters();
    EXPECT_EQ(filters, QStringList({u"Microsoft Office Excel 工作簿(*.xls)"_s, u"文本文件(*.txt)"_s,
                                    u"网页(*.htm; *.html) (*.htm)"_s, u"RTF 格式 (*.rtf)"_s,
                                    u"CSV (逗号分隔)(*.csv)"_s}));
    for (int i = 0; i < filters.size(); ++i) EXPECT_EQ(exportFilterPosition(filters[i]), i + 1);
    EXPECT_EQ(exportFilterPosition(u"All (*)"_s), 0);
}

TEST_F(GridExportTest, ExportGridWritesTheChosenKindOrNothing)
{
    QStandardItemModel* model = partsModel(&owner_);
    EXPECT_EQ(exportGrid(*model, kVisible, path(u"File"_s), 5), ExportOutcome::Exported);
    EXPECT_EQ(readCsv(path(u"File.csv"_s)), expectedTable(*model));

    EXPECT_EQ(exportGrid(*model, kVisible, path(u"other"_s), 6), ExportOutcome::NotExported);
    EXPECT_EQ(exportGrid(*model, kVisible, path(u"no/such/folder/File"_s), 1), ExportOutcome::Failed);
    CountingModel empty(0, 2);
    EXPECT_EQ(exportGrid(empty, {}, path(u"empty"_s), 1), ExportOutcome::NotExported);
    EXPECT_FALSE(QFile::exists(path(u"other"_s)));
    EXPECT_FALSE(QFile::exists(path(u"empty.xls"_s)));
}

}  // namespace
}  // namespace axle::test
