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

// What the import reads at most of a sheet, far above a shop's price list:
// past any of them the workbook is refused (SheetUnfit) before more is held.
inline constexpr int kMaxRows = 100000;          // a row's number, of a row that holds something
inline constexpr int kMaxColumns = 256;          // as many as an Excel 97-2003 sheet has
inline constexpr qint64 kMaxCells = 500000;      // cells that hold something
inline constexpr qsizetype kMaxCellText = 32767;  // characters, as many as an Excel cell holds
inline constexpr qint64 kMaxText = 16000000;     // characters of all texts together
inline constexpr qint64 kMaxPartBytes = 128LL << 20;  // bytes of a part of the file, inflated

// The cells of a sheet that hold something (row -> column -> cell, both from
// 0), counted against the limits as they come.
class CellMap {
public:
    // Stores a text; an empty one leaves the cell out. A text of the
    // workbook's shared strings (shared) was counted when they were read.
    void put(int row, int column, const QString& text, bool shared = false);
    void putUnreadable(int row, int column, const QString& reason);
    // Counts a text the workbook holds (a shared string) against the limits.
    void countText(qsizetype characters);

    const std::map<int, std::map<int, Cell>>& rows() const { return rows_; }

private:
    Cell& at(int row, int column);

    std::map<int, std::map<int, Cell>> rows_;
    qint64 cells_ = 0;
    qint64 text_ = 0;
};

inline void put(CellMap& cells, int row, int column, const QString& text, bool shared = false)
{
    cells.put(row, column, text, shared);
}
inline void putUnreadable(CellMap& cells, int row, int column, const QString& reason)
{
    cells.putUnreadable(row, column, reason);
}

// The refusal of a part of the file larger than kMaxPartBytes.
QString partTooLargeReason();
// The refusal of a text longer than kMaxCellText.
QString cellTooLongReason();

// The table: names from the first row, every later row that holds anything.
SheetTable tableFromCells(const CellMap& cells);

// What a number format shows of a number.
enum class NumberFormat { Number, Date, Time, DateTime };

// A built-in format by its id: 14-17, 27-31, 36, 50-54, 57 and 58 dates;
// 18-21, 32-35, 45-47, 55 and 56 times; 22 date and time; every other id a
// number.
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
inline const QString kNotAWorksheet = QStringLiteral("该工作表是图表或宏表,不是数据表");
// The position in names of the sheet that number n means (SheetReader.h).
// Throws SheetUnfit when there is none, naming the sheets.
qsizetype chosenSheet(const QStringList& names, int number);

}  // namespace axle::purchasing::sheetcells
