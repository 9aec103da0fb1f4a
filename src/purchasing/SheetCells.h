#pragma once

// What the two workbook readers share (SheetReader.h): the cells they read,
// and how a stored number in its cell's number format, a boolean or an error
// value becomes the text of a cell.

#include "purchasing/SheetReader.h"

#include <map>

namespace axle::purchasing::sheetcells {

// A cell that holds something: its text, or why its value cannot be read.
struct Cell {
    QString text;
    QString unreadable;
};

// The cells of a sheet that hold something: row -> column -> cell, both from 0.
using CellMap = std::map<int, std::map<int, Cell>>;

// Stores a text; an empty one leaves the cell out.
inline void put(CellMap& cells, int row, int column, const QString& text)
{
    if (!text.isEmpty()) cells[row][column] = {text, {}};
}
inline void putUnreadable(CellMap& cells, int row, int column, const QString& reason)
{
    cells[row][column] = {{}, reason};
}

// The table: names from the first row, every later row that holds anything.
SheetTable tableFromCells(const CellMap& cells);

// What a number format shows of a number.
enum class NumberFormat { Number, Date, Time, DateTime };

// A built-in format by its id: 14-17 dates, 18-21 and 45-47 times, 22 date
// and time; every other id a number.
NumberFormat builtInNumberFormat(int id);
// A format by its code ("yyyy-mm-dd;@", "[h]:mm", "0.00"): the date and time
// letters outside quotes, escapes and brackets of its first section tell.
NumberFormat numberFormatOfCode(const QString& code);

// The number as its format shows it: "yyyy-MM-dd", "HH:mm:ss" or
// "yyyy-MM-dd HH:mm:ss" from the day count of the workbook's date system (from
// 1900, or 1904), else the number in its shortest form ("5", "12.5").
QString numberText(double value, NumberFormat format, bool date1904);

QString booleanText(bool value);

// Why an error value ("#DIV/0!", "#N/A") cannot be imported.
QString errorValueReason(const QString& code);
// A formula whose file holds no result of it.
QString missingResultReason();

// Why a file cannot be read (SheetError::reason).
inline const QString kNotAWorkbook = QStringLiteral("不是Excel文件");
inline const QString kEncrypted = QStringLiteral("文件已加密");
inline const QString kIncomplete = QStringLiteral("文件不完整");
inline const QString kDamaged = QStringLiteral("文件已损坏");
inline const QString kCannotOpen = QStringLiteral("文件无法打开");
QString sheetMissingReason(const QString& sheetName);

}  // namespace axle::purchasing::sheetcells
