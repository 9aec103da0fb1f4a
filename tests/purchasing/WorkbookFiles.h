#pragma once

// Workbooks written by the tests themselves: an .xls through the grid export's
// BIFF8 writer, an .xlsx through libzip (texts shared or inline, numbers as
// numbers, sheets of any names); and the path of those that spreadsheet
// programs wrote.

#include "common/XlsWorkbook.h"
#include "support/SourceTree.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <list>
#include <utility>
#include <vector>

namespace axle::test {

using SheetCells = std::vector<std::vector<XlsCell>>;

enum class WorkbookFormat { Xls, Xlsx };

inline QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

inline void writeXls(const QString& path, const SheetCells& cells)
{
    XlsSheet sheet;
    sheet.rows = int(cells.size());
    for (const auto& row : cells) sheet.columns = std::max(sheet.columns, int(row.size()));
    sheet.cell = [&cells](int r, int c) -> XlsCell {
        return c < int(cells[r].size()) ? cells[r][c] : XlsCell(QString());
    };
    const auto bytes = xlsWorkbookFile(sheet);
    ASSERT_TRUE(bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*bytes);
}

// Every sheet's texts go to the shared strings, except those of inlineTexts sheets.
inline void writeXlsx(const QString& path, const std::vector<std::pair<QString, SheetCells>>& sheets,
                      bool inlineTexts = false)
{
    QStringList shared;
    QString workbook, relations, types;
    std::list<QByteArray> parts;
    std::vector<std::pair<QString, const QByteArray*>> entries;
    const auto add = [&](const QString& name, const QString& xml) {
        parts.push_back(xml.toUtf8());
        entries.emplace_back(name, &parts.back());
    };
    for (size_t s = 0; s < sheets.size(); ++s) {
        QString data;
        for (size_t r = 0; r < sheets[s].second.size(); ++r) {
            data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
            const auto& row = sheets[s].second[r];
            for (size_t c = 0; c < row.size(); ++c) {
                const QString ref = QChar(char16_t(u'A' + c)) + QString::number(r + 1);
                if (const double* number = std::get_if<double>(&row[c])) {
                    data += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, QString::number(*number, 'g', 17));
                } else if (const QString text = std::get<QString>(row[c]); !text.isEmpty()) {
                    if (inlineTexts) {
                        data += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, xmlEscaped(text));
                    } else {
                        data += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(shared.size());
                        shared << text;
                    }
                }
            }
            data += QStringLiteral("</row>");
        }
        add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>%1</sheetData>"
                           "</worksheet>")
                .arg(data));
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(xmlEscaped(sheets[s].first)).arg(s + 1);
        relations += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                    "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                         .arg(s + 1);
        types += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(s + 1);
    }
    QString strings;
    for (const QString& text : shared) strings += QStringLiteral("<si><t>%1</t></si>").arg(xmlEscaped(text));
    add(QStringLiteral("xl/sharedStrings.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">%1</sst>")
            .arg(strings));
    add(QStringLiteral("xl/workbook.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>%1"
                       "</sheets></workbook>")
            .arg(workbook));
    add(QStringLiteral("xl/_rels/workbook.xml.rels"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1</Relationships>")
            .arg(relations));
    add(QStringLiteral("_rels/.rels"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                       "Target=\"xl/workbook.xml\"/></Relationships>"));
    add(QStringLiteral("[Content_Types].xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>%1</Types>")
            .arg(types));

    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(zip, bytes->constData(), zip_uint64_t(bytes->size()), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// One sheet "Sheet1" in the format, at path.
inline void writeWorkbook(WorkbookFormat format, const QString& path, const SheetCells& cells)
{
    if (format == WorkbookFormat::Xls) writeXls(path, cells);
    else writeXlsx(path, {{QStringLiteral("Sheet1"), cells}});
}

// A workbook of tests/purchasing/sheets, written by a spreadsheet program (its README says which).
inline QString writtenSheet(const char* name)
{
    return axle::test::sourcePath(QStringLiteral("tests/purchasing/sheets/")) + QString::fromLatin1(name);
}

inline QString workbookSuffix(WorkbookFormat format)
{
    return format == WorkbookFormat::Xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
}

}  // namespace axle::test
