#include "purchasing/SheetCells.h"
#include "purchasing/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace axle::test {
namespace {

using namespace axle::purchasing;

// A part whose bytes a generator makes as libzip asks for them, so that a
// sheet of hundreds of megabytes is deflated to a small file without ever
// being held.
struct GeneratedPart {
    std::function<QByteArray()> next;  // the next piece; empty at the end
    QByteArray pending;
    qsizetype at = 0;
};

zip_int64_t generatedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* part = static_cast<GeneratedPart*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_READ: {
        if (part->at == part->pending.size()) {
            part->pending = part->next();
            part->at = 0;
        }
        const zip_int64_t n = std::min<zip_int64_t>(zip_int64_t(length), part->pending.size() - part->at);
        std::memcpy(data, part->pending.constData() + part->at, size_t(n));
        part->at += n;
        return n;
    }
    case ZIP_SOURCE_STAT: {
        zip_stat_init(static_cast<zip_stat_t*>(data));
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    default: return 0;
    }
}

void addText(zip_t* zip, const char* name, const QByteArray& text)
{
    zip_source_t* source = zip_source_buffer(zip, text.constData(), zip_uint64_t(text.size()), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8), 0);
}

// A workbook of one sheet "Sheet1" whose sheetData the generator gives in pieces.
void writeGeneratedXlsx(const QString& path, std::function<QByteArray()> sheetData)
{
    static const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"Sheet1\" "
        "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    static const QByteArray relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    GeneratedPart part;
    bool opened = false, closed = false;
    part.next = [&]() -> QByteArray {
        if (!opened) {
            opened = true;
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                   "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        }
        if (closed) return {};
        QByteArray piece = sheetData();
        if (piece.isEmpty()) {
            closed = true;
            return "</sheetData></worksheet>";
        }
        return piece;
    };
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    addText(zip, "xl/workbook.xml", workbook);
    addText(zip, "xl/_rels/workbook.xml.rels", relations);
    zip_source_t* source = zip_source_function(zip, generatedSource, &part);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(zip, "xl/worksheets/sheet1.xml", source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1), 0);
    ASSERT_EQ(zip_close(zip), 0);
}

// count pieces of the text, then the end.
std::function<QByteArray()> repeated(const QByteArray& piece, qint64 count)
{
    return [piece, count]() mutable { return count-- > 0 ? piece : QByteArray(); };
}

qint64 peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Sheets past the limits are refused naming the limit, without holding what
// they inflate to: the peak memory of the process grows by far less than
// the sheet's size.
TEST(SheetLimitsTest, ASheetPastTheLimitsIsRefusedNamingTheLimitInBoundedMemory)
{
    QByteArray rowsOfOneCell;
    for (int r = 1; r <= 1000; ++r) rowsOfOneCell += QByteArray("<row><c t=\"inlineStr\"><is><t>P</t></is></c></row>");
    QByteArray wideRow = "<row r=\"2\">";
    for (int c = 0; c < 300; ++c) wideRow += "<c><v>1</v></c>";
    wideRow += "</row>";
    QByteArray cellsOfManyColumns;
    for (int c = 0; c < 200; ++c) cellsOfManyColumns += "<c><v>1</v></c>";
    int manyCellsRow = 0;
    const QByteArray tenMegabytes(10 << 20, 'A');

    const struct {
        const char* name;
        std::function<QByteArray()> sheetData;
        const char* reason;
    } cases[] = {
        {"a million rows", repeated(rowsOfOneCell, 1000), "工作表超过100000行,超出了导入的上限"},
        {"300 columns", repeated(wideRow, 1), "工作表超过256列,超出了导入的上限"},
        {"a million cells",
         [&, rows = 5000]() mutable -> QByteArray {
             if (rows-- == 0) return QByteArray();
             return QByteArray("<row r=\"") + QByteArray::number(++manyCellsRow) + "\">" + cellsOfManyColumns + "</row>";
         },
         "工作表超过500000个有内容的单元格,超出了导入的上限"},
        {"one cell of 300 MB",
         [&, first = true, pieces = 30]() mutable -> QByteArray {
             if (first) {
                 first = false;
                 return QByteArray("<row r=\"2\"><c t=\"inlineStr\"><is><t>");
             }
             if (pieces-- > 0) return tenMegabytes;
             return pieces == -1 ? QByteArray("</t></is></c></row>") : QByteArray();
         },
         "工作表中有超过32767个字符的单元格,超出了导入的上限"},
        {"165 MB of empty rows", repeated(QByteArray("<row/>").repeated(1 << 17), 210),
         "文件解压后超过128MB,超出了导入的上限"},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("big.xlsx"));
        writeGeneratedXlsx(path, c.sheetData);
        const qint64 before = peakResidentKilobytes();
        try {
            readSheet(path, 1);
            ADD_FAILURE() << "read";
        } catch (const SheetUnfit& unfit) {
            EXPECT_EQ(unfit.reason(), QString::fromUtf8(c.reason));
        }
        EXPECT_LT(peakResidentKilobytes() - before, 200 * 1024);
    }
}

// Just within the limits a sheet is read whole.
TEST(SheetLimitsTest, ASheetAtTheLimitsIsRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edge.xlsx"));
    const QString longText(int(sheetcells::kMaxCellText), QChar(u'长'));
    int row = 0;
    writeGeneratedXlsx(path, [&]() -> QByteArray {
        ++row;
        if (row == 1) return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c></row>";
        if (row == 2) return "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + longText.toUtf8() + "</t></is></c></row>";
        if (row == 3) return "<row r=\"100000\"><c r=\"A100000\"><v>7</v></c></row>";
        return {};
    });
    const SheetTable sheet = readSheet(path, 1);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].cells.value(0), longText);
    EXPECT_EQ(sheet.rows[1].number, 100000);
    EXPECT_EQ(sheet.rows[1].cells.value(0), QStringLiteral("7"));
}

}  // namespace
}  // namespace axle::test
