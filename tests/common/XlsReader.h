#pragma once

// Reads an .xls workbook back with libfreexl, a reader of its own that also
// reads the files spreadsheet programs write: every sheet's name and cells,
// a number as a double, a date cell as a QDate or QDateTime, a text as a
// QString, an empty cell as an empty text.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include <freexl.h>

namespace axle::test {

struct XlsSheetContent {
    QString name;
    QList<QVariantList> rows;
};

struct XlsContent {
    bool opened = false;
    QList<XlsSheetContent> sheets;
};

inline XlsContent readXls(const QString& path)
{
    XlsContent content;
    const void* handle = nullptr;
    unsigned int sheets = 0;
    content.opened = freexl_open(QFile::encodeName(path).constData(), &handle) == FREEXL_OK
                     && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK;
    for (unsigned short s = 0; content.opened && s < sheets; ++s) {
        XlsSheetContent sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        content.opened = freexl_get_worksheet_name(handle, s, &name) == FREEXL_OK
                         && freexl_select_active_worksheet(handle, s) == FREEXL_OK
                         && freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
        if (content.opened) sheet.name = QString::fromUtf8(name);
        for (unsigned int r = 0; content.opened && r < rows; ++r) {
            QVariantList row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                    content.opened = false;
                    break;
                }
                switch (cell.type) {
                case FREEXL_CELL_INT: row.append(double(cell.value.int_value)); break;
                case FREEXL_CELL_DOUBLE: row.append(cell.value.double_value); break;
                case FREEXL_CELL_NULL: row.append(QString()); break;
                case FREEXL_CELL_DATE: row.append(QDate::fromString(QString::fromUtf8(cell.value.text_value), Qt::ISODate)); break;
                case FREEXL_CELL_DATETIME:
                    row.append(QDateTime::fromString(QString::fromUtf8(cell.value.text_value), u"yyyy-MM-dd hh:mm:ss"));
                    break;
                default: row.append(QString::fromUtf8(cell.value.text_value));
                }
            }
            sheet.rows.append(row);
        }
        content.sheets.append(sheet);
    }
    freexl_close(handle);
    return content;
}

}  // namespace axle::test
