#pragma once

// Reads one sheet of an Excel workbook into memory as text: the column names
// from its first row, then every row below that holds anything. Excel 97-2003
// workbooks (.xls, BIFF8) are read from their compound file with libgsf,
// Office Open XML workbooks (.xlsx) with libzip and QXmlStreamReader; the
// file's first bytes tell them apart. A formula gives the result the file
// stores with it.
//
//     const SheetTable sheet = readSheet(path, 1);  // "Sheet1", else the first sheet
//     const int code = sheet.column(QStringLiteral("编码"));
//     for (const SheetRow& row : sheet.rows) use(row.number, row.cells.value(code));

#include <QString>
#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace axle::purchasing {

struct SheetRow {
    int number = 0;     // the row's number in the sheet, from 1 (the names are row 1)
    QStringList cells;  // one text per column, "" for an empty cell
    // Column -> why that cell's value cannot be read (a formula without a
    // stored result, an error value); its text is "".
    std::map<int, QString> unreadable = {};
};

struct SheetTable {
    // The names of the first row, in their order; a column without a name is
    // "F" + its number from 1, as the Excel data provider names it.
    QStringList columns;
    std::vector<SheetRow> rows;

    // The position of the first column of that name, -1 when there is none.
    int column(const QString& name) const { return columns.indexOf(name); }
};

// The file cannot be read, is no workbook, or has no sheet of that number;
// reason() says which, for the user ("不是Excel文件", "文件已加密",
// "文件为空", "文件不完整" ...).
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    QString reason() const { return reason_; }

private:
    QString reason_;
};

// The file is sound but does not fit the import: it holds no sheet of the
// number (reason() names the sheets it holds), or its sheet goes past the
// limits of what the import reads (reason() names the limit).
class SheetUnfit : public SheetError {
public:
    using SheetError::SheetError;
};

// The sheet read for sheet number n (from 1): the one named "Sheet" + n when
// the workbook has it, else its n-th sheet, whatever its name (LibreOffice
// names a sheet after its file, Chinese spreadsheet programs "工作表1").
// Numbers read as text in their shortest form ("5", "12.5"), a number in a
// date or time format as "yyyy-MM-dd", "HH:mm:ss" or "yyyy-MM-dd HH:mm:ss";
// booleans "TRUE", "FALSE"; texts as they come. The sheet is read as a
// stream, within stated limits (SheetCells.h) and so in bounded memory.
// Throws SheetError; memory that cannot be had is one too.
SheetTable readSheet(const QString& path, int sheetNumber);

}  // namespace axle::purchasing
