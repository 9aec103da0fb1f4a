#include "WorkbookFiles.h"

#include "purchasing/SheetReader.h"

#include <QTemporaryDir>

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
    const SheetTable sheet = readSheet(file, numberedSheetName(1));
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
    const SheetTable sheet = readSheet(file, QStringLiteral("Sheet1"));
    EXPECT_EQ(sheet.columns, texts({"编码", "名称"}));
    EXPECT_TRUE(sheet.rows.empty());
}

TEST_P(SheetReaderTest, RefusesAMissingSheetAndFilesThatAreNoWorkbook)
{
    const QString file = path(QStringLiteral("one"));
    writeWorkbook(GetParam(), file, {{QStringLiteral("编码")}});
    EXPECT_THROW(readSheet(file, numberedSheetName(2)), SheetError);
    EXPECT_THROW(readSheet(path(QStringLiteral("absent")), numberedSheetName(1)), SheetError);
    const QString text = path(QStringLiteral("text"));
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("编码,名称\n");
    plain.close();
    EXPECT_THROW(readSheet(text, numberedSheetName(1)), SheetError);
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
    const SheetTable sheet = readSheet(file, numberedSheetName(2));
    EXPECT_EQ(sheet.columns, texts({"编码", "数量"}));
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].cells, texts({"P-2", "0.1"}));

    const QString renamed = folder.filePath(QStringLiteral("renamed.xlsx"));
    writeXlsx(renamed, {{QStringLiteral("配件"), {{QStringLiteral("编码")}}}});
    EXPECT_THROW(readSheet(renamed, numberedSheetName(1)), SheetError);
}

}  // namespace
}  // namespace axle::test
