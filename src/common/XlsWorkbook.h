#pragma once

// A one-sheet Excel 97-2003 workbook: the BIFF8 "Workbook" stream inside an
// OLE2 compound file, the format every Excel and LibreOffice opens.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace axle {

// A cell: a text (empty: no cell) or a number.
using XlsCell = std::variant<QString, double>;

struct XlsSheet {
    int rows = 0;
    int columns = 0;
    std::function<XlsCell(int row, int column)> cell;
};

// BIFF8 holds at most 65536 rows and 256 columns per sheet.
constexpr int kXlsMaxRows = 65536;
constexpr int kXlsMaxColumns = 256;

// The bytes of the workbook file; nothing when the sheet is too large.
std::optional<QByteArray> xlsWorkbookFile(const XlsSheet& sheet);

}  // namespace axle
