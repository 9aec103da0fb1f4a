#pragma once

// An Excel 97-2003 workbook: the BIFF8 "Workbook" stream inside an OLE2
// compound file, the format every Excel and LibreOffice opens.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace axle {

// A number shown in a number format of the spreadsheet's own kind: "0",
// "0.00", "#,##0.00"; empty: the general format.
struct XlsNumber {
    double value = 0;
    QString format;
};

// A cell: a text (empty: no cell), a number in the general format, or a
// number in a format.
using XlsCell = std::variant<QString, double, XlsNumber>;

struct XlsSheet {
    int rows = 0;
    int columns = 0;
    std::function<XlsCell(int row, int column)> cell;
    QString name;  // empty: "Sheet" and its 1-based position
};

// BIFF8 holds at most 65536 rows and 256 columns per sheet.
constexpr int kXlsMaxRows = 65536;
constexpr int kXlsMaxColumns = 256;

// The bytes of the workbook file; nothing when a sheet is too large.
std::optional<QByteArray> xlsWorkbookFile(const std::vector<XlsSheet>& sheets);
std::optional<QByteArray> xlsWorkbookFile(const XlsSheet& sheet);

}  // namespace axle
