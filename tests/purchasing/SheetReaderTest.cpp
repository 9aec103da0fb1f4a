#include "WorkbookFiles.h"

#include "purchasing/SheetCells.h"
#include "purchasing/SheetReader.h"

#include <QTemporaryDir>

#include <map>

namespace axle::test {
namespace {

using namespace axle::purchasing;

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
}

class SheetReaderTest : public ::testing::TestWithParam<WorkbookFormat> {
protected:
    QString path(const QString& base) const { return folder_.filePath(base + workbookSuffix(GetParam())); }
    QTemporaryDir folder_;
};

TEST_P(SheetReaderTest, ReadsNamesTextsAndNumbersOfTheFirstSheet)
{
    const QString file = path(QStringLiteral("parts"));
    writeWorkbook(GetParam(), file,
                  {{QStringLiteral("编码"), QStringLiteral("名称"), QString(), QStringLiteral("数量")},
                   {QStringLiteral("P-01"), QStringLiteral("刹车片"), QStringLiteral("x"), 5.0},
                   {},
                   {QStringLiteral("0012"), QString(), QString(), 12.5},
                   {123456789012.0, QStringLiteral("滤清器 <&>")}});
    const SheetTable sheet = readSheet(file, 1);
    EXPECT_EQ(sheet.columns, texts({"编码", "名称", "F3", "数量"}));
    ASSERT_EQ(sheet.rows.size(), 3u);  // the empty row is left out
    EXPECT_EQ(sheet.rows[0].number, 2);
    EXPECT_EQ(sheet.rows[0].cells, texts({"P-01", "刹车片", "x", "5"}));
    EXPECT_EQ(sheet.rows[1].number, 4);
    EXPECT_EQ(sheet.rows[1].cells, texts({"0012", "", "", "12.5"}));  // a code written as text keeps its zeros
    EXPECT_EQ(sheet.rows[2].cells, texts({"123456789012", "滤清器 <&>", "", ""}));
    EXPECT_EQ(sheet.column(QStringLiteral("数量")), 3);
    EXPECT_EQ(sheet.column(QStringLiteral("规格")), -1);
}

TEST_P(SheetReaderTest, HeaderOnlySheetHasNoRows)
{
    const QString file = path(QStringLiteral("header"));
    writeWorkbook(GetParam(), file, {{QStringLiteral("编码"), QStringLiteral("名称")}});
    const SheetTable sheet = readSheet(file, 1);
    EXPECT_EQ(sheet.columns, texts({"编码", "名称"}));
    EXPECT_TRUE(sheet.rows.empty());
}

TEST_P(SheetReaderTest, RefusesAMissingSheetAndFilesThatAreNoWorkbook)
{
    const QString file = path(QStringLiteral("one"));
    writeWorkbook(GetParam(), file, {{QStringLiteral("编码")}});
    EXPECT_THROW(readSheet(file, 2), SheetError);
    EXPECT_THROW(readSheet(path(QStringLiteral("absent")), 1), SheetError);
    const QString text = path(QStringLiteral("text"));
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("编码,名称\n");
    plain.close();
    EXPECT_THROW(readSheet(text, 1), SheetError);
}

INSTANTIATE_TEST_SUITE_P(, SheetReaderTest, ::testing::Values(WorkbookFormat::Xls, WorkbookFormat::Xlsx),
                         [](const auto& info) { return info.param == WorkbookFormat::Xls ? "xls" : "xlsx"; });

TEST(SheetReaderXlsxTest, ReadsTheSheetOfTheNumberAmongOthersAndInlineTexts)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("book.xlsx"));
    writeXlsx(file,
              {{QStringLiteral("Sheet1"), {{QStringLiteral("一")}, {QStringLiteral("a")}}},
               {QStringLiteral("Sheet2"), {{QStringLiteral("编码"), QStringLiteral("数量")}, {QStringLiteral("P-2"), 0.1}}}},
              true);
    const SheetTable sheet = readSheet(file, 2);
    EXPECT_EQ(sheet.columns, texts({"编码", "数量"}));
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].cells, texts({"P-2", "0.1"}));

}

// The number is the sheet "Sheet" + n where there is one, else the n-th
// sheet; a number past them is refused naming the sheets there are.
TEST(SheetReaderXlsxTest, ANumberIsTheSheetOfThatNameElseTheSheetInThatPlace)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("book.xlsx"));
    writeXlsx(file, {{QStringLiteral("工作表1"), {{QStringLiteral("一")}}},
                     {QStringLiteral("Sheet1"), {{QStringLiteral("二")}}},
                     {QStringLiteral("价格表"), {{QStringLiteral("三")}}}});
    const struct {
        int number;
        const char* column;
    } cases[] = {{1, "二"}, {2, "二"}, {3, "三"}};
    for (const auto& c : cases) {
        EXPECT_EQ(readSheet(file, c.number).columns, texts({c.column})) << c.number;
    }
    try {
        readSheet(file, 4);
        ADD_FAILURE() << "read";
    } catch (const SheetUnfit& missing) {
        EXPECT_EQ(missing.reason(), QStringLiteral("Excel文件中没有工作表[Sheet4],也没有第4个工作表,它只有3个工作表:工作表1、Sheet1、价格表"));
    }
}

// ---------------------------------------------------------------- workbooks of spreadsheet programs

struct ExpectedRow {
    int number;
    QStringList cells;
    std::map<int, QString> unreadable;  // column -> reason
};

struct WrittenSheet {
    const char* file;  // in tests/purchasing/sheets; its README says how the program wrote it
    int sheet;
    QStringList columns;
    std::vector<ExpectedRow> rows;
};

const QString kNoResult = QStringLiteral("公式没有保存计算结果");
const QString kDivisionByZero = QStringLiteral("错误值#DIV/0!");

const QStringList kPriceColumns = texts({"编码", "名称", "进价", "售价", "规格", "到货日期", "含税", "数量", "备注", "入库时间"});

// The price list as LibreOffice Calc stored it: every formula's result
// (售价 = 进价 * 1.3, 规格 a text, 含税 a comparison, 到货日期 of row 3 the day
// after row 2's), dates in three formats (yyyy-mm-dd, yyyy"年"m"月"d"日", the
// built-in m/d/yy), a date with its time, booleans, and 1/0 in 备注.
const std::vector<ExpectedRow> kCalculatedPrices{
    {2, texts({"P-01", "刹车片", "10", "13", "P-01-前", "2024-03-15", "TRUE", "5", "", "2024-03-15 14:30:00"}), {{8, kDivisionByZero}}},
    {3, texts({"P-02", "机油滤", "20.5", "26.65", "大号", "2024-03-16", "TRUE", "2", "正常", ""}), {}},
    {4, texts({"0012", "火花塞", "8", "10.4", "", "1999-12-31", "FALSE", "10", "", ""}), {}},
};
const std::vector<ExpectedRow> kCalculatedSheet2{
    {2, texts({"P-05", "雨刮", "12", "15.6"}), {}},
    {3, texts({"P-06", "皮带", "30", ""}), {{3, kDivisionByZero}}},
};

std::vector<ExpectedRow> chineseDateFormats()
{
    std::vector<ExpectedRow> rows;
    int row = 2;
    for (int id = 27; id <= 58; id = id == 36 ? 50 : id + 1) {
        const bool time = (id >= 32 && id <= 35) || id == 55 || id == 56;
        rows.push_back({row++, {QString::number(id), time ? QStringLiteral("12:00:00") : QStringLiteral("2024-03-15")}, {}});
    }
    return rows;
}

const WrittenSheet kWrittenSheets[] = {
    // LibreOffice Calc 7.4's .xls (BIFF8) and .xlsx writers, from the openpyxl file below.
    {"prices-libreoffice.xls", 1, kPriceColumns, kCalculatedPrices},
    {"prices-libreoffice.xlsx", 1, kPriceColumns, kCalculatedPrices},
    {"prices-libreoffice.xls", 2, texts({"编码", "名称", "进价", "售价"}), kCalculatedSheet2},
    {"prices-libreoffice.xlsx", 2, texts({"编码", "名称", "进价", "售价"}), kCalculatedSheet2},
    // openpyxl 3.0.9 writes formulas and calculates none of them; its texts are inline.
    {"prices-openpyxl.xlsx",
     1,
     kPriceColumns,
     {{2, texts({"P-01", "刹车片", "10", "", "", "2024-03-15", "TRUE", "5", "", "2024-03-15 14:30:00"}),
       {{3, kNoResult}, {4, kNoResult}, {8, kNoResult}}},
      {3, texts({"P-02", "机油滤", "20.5", "", "", "", "", "2", "正常", ""}),
       {{3, kNoResult}, {4, kNoResult}, {5, kNoResult}, {6, kNoResult}}},
      {4, texts({"0012", "火花塞", "8", "", "", "1999-12-31", "FALSE", "", "", ""}),
       {{3, kNoResult}, {4, kNoResult}, {7, kNoResult}}}}},
    // LibreOffice Calc 7.4 names the sheet of a converted file after the file: 价格表.
    {"sheet-named-after-file-libreoffice.xls", 1, texts({"编码", "名称", "进价"}),
     {{2, texts({"P-01", "刹车片", "10"}), {}}, {3, texts({"P-02", "机油滤", "20.5"}), {}}}},
    {"sheet-named-after-file-libreoffice.xlsx", 1, texts({"编码", "名称", "进价"}),
     {{2, texts({"P-01", "刹车片", "10"}), {}}, {3, texts({"P-02", "机油滤", "20.5"}), {}}}},
    // xlsxwriter 3.0.2 stores 0 as every formula's value and asks for a full
    // recalculation on load: no formula has a result.
    {"prices-xlsxwriter.xlsx", 1, texts({"编码", "名称", "进价", "售价", "数量"}),
     {{2, texts({"P-01", "刹车片", "10", "", "5"}), {{3, kNoResult}}},
      {3, texts({"P-02", "机油滤", "20.5", "", ""}), {{3, kNoResult}, {4, kNoResult}}}}},
    // xlsxwriter 3.0.2: 2024-03-15 12:00 in each built-in date and time format of Chinese Excel.
    {"prices-xlsxwriter.xlsx", 2, texts({"格式", "时刻"}), chineseDateFormats()},
    // xlwt 1.3.0: shared strings, numbers, a date in YYYY-MM-DD, booleans.
    {"parts-xlwt.xls",
     1,
     texts({"编码", "名称", "数量", "进价", "到货日期", "含税"}),
     {{2, texts({"P-01", "刹车片", "5", "10.25", "2024-03-15", "TRUE"}), {}},
      {3, texts({"0012", "滤清器", "120000", "-3.5", "2000-02-29", "FALSE"}), {}}}},
};

class WrittenSheetTest : public ::testing::TestWithParam<WrittenSheet> {};

TEST_P(WrittenSheetTest, ReadsStoredFormulaResultsDatesAndBooleans)
{
    const WrittenSheet& expected = GetParam();
    const SheetTable sheet = readSheet(writtenSheet(expected.file), expected.sheet);
    EXPECT_EQ(sheet.columns, expected.columns);
    ASSERT_EQ(sheet.rows.size(), expected.rows.size());
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        SCOPED_TRACE(expected.rows[i].number);
        EXPECT_EQ(sheet.rows[i].number, expected.rows[i].number);
        EXPECT_EQ(sheet.rows[i].cells, expected.rows[i].cells);
        EXPECT_EQ(sheet.rows[i].unreadable, expected.rows[i].unreadable);
    }
}

INSTANTIATE_TEST_SUITE_P(, WrittenSheetTest, ::testing::ValuesIn(kWrittenSheets), [](const auto& info) {
    std::string name = std::string(info.param.file) + "_" + std::to_string(info.param.sheet);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

TEST(SheetReaderXlsTest, ReadsSharedStringsContinuedOverSeveralRecords)
{
    // Some 30 KB of texts: the shared strings run on through CONTINUE records,
    // characters split between them.
    SheetCells cells{{QStringLiteral("编码"), QStringLiteral("名称")}};
    for (int i = 0; i < 1500; ++i)
        cells.push_back({QStringLiteral("P-%1").arg(i), QStringLiteral("前制动盘总成%1号").arg(i)});
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("long.xls"));
    writeXls(file, cells);
    const SheetTable sheet = readSheet(file, 1);
    ASSERT_EQ(sheet.rows.size(), 1500u);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(sheet.rows[size_t(i)].cells, (QStringList{QStringLiteral("P-%1").arg(i), QStringLiteral("前制动盘总成%1号").arg(i)}));
    }
}

TEST(SheetNumberFormatTest, DateAndTimeLettersOutsideQuotesAndBracketsMakeDates)
{
    using sheetcells::NumberFormat;
    const struct {
        const char* code;
        NumberFormat format;
    } cases[] = {
        {"General", NumberFormat::Number},
        {"0.00", NumberFormat::Number},
        {"#,##0.00\" 元\";[Red]-#,##0.00\" 元\"", NumberFormat::Number},
        {"0.00E+00", NumberFormat::Number},
        {"\"m\"0", NumberFormat::Number},
        {"\\d0", NumberFormat::Number},
        {"[Red]0", NumberFormat::Number},
        {"yyyy-mm-dd;@", NumberFormat::Date},
        {"yyyy\\年m\\月d\\日", NumberFormat::Date},
        {"[$-804]yyyy\"年\"m\"月\"d\"日\"", NumberFormat::Date},
        {"d-mmm", NumberFormat::Date},
        {"mmmm", NumberFormat::Date},
        {"mm:ss", NumberFormat::Time},
        {"h:mm AM/PM", NumberFormat::Time},
        {"[h]:mm", NumberFormat::Time},
        {"[mm]", NumberFormat::Time},
        {"yyyy-mm-dd hh:mm", NumberFormat::DateTime},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheetcells::numberFormatOfCode(QString::fromUtf8(c.code)), c.format) << c.code;
    }
    EXPECT_EQ(sheetcells::builtInNumberFormat(14), NumberFormat::Date);
    EXPECT_EQ(sheetcells::builtInNumberFormat(22), NumberFormat::DateTime);
    EXPECT_EQ(sheetcells::builtInNumberFormat(47), NumberFormat::Time);
    EXPECT_EQ(sheetcells::builtInNumberFormat(4), NumberFormat::Number);
}

TEST(SheetNumberFormatTest, DayNumbersOfBothDateSystems)
{
    using sheetcells::NumberFormat;
    using sheetcells::numberText;
    EXPECT_EQ(numberText(1, NumberFormat::Date, false), QStringLiteral("1900-01-01"));
    EXPECT_EQ(numberText(59, NumberFormat::Date, false), QStringLiteral("1900-02-28"));
    EXPECT_EQ(numberText(61, NumberFormat::Date, false), QStringLiteral("1900-03-01"));
    EXPECT_EQ(numberText(45366, NumberFormat::Date, false), QStringLiteral("2024-03-15"));
    EXPECT_EQ(numberText(43904, NumberFormat::Date, true), QStringLiteral("2024-03-15"));
    EXPECT_EQ(numberText(45366.99999999, NumberFormat::DateTime, false), QStringLiteral("2024-03-16 00:00:00"));
    EXPECT_EQ(numberText(0.75, NumberFormat::Time, false), QStringLiteral("18:00:00"));
    EXPECT_EQ(numberText(-1, NumberFormat::Date, false), QStringLiteral("-1"));  // no day: the number
    EXPECT_EQ(numberText(12.5, NumberFormat::Number, false), QStringLiteral("12.5"));
}

}  // namespace
}  // namespace axle::test
