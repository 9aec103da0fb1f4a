#pragma once

// An Excel 97-2003 workbook: the BIFF8 "Workbook" stream inside an OLE2
// compound file, the format every Excel and LibreOffice opens.

#include <QByteArray>
#include <QString>

class QIODevice;

#include <functional>
#include <memory>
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

// A workbook written sheet after sheet, row after row, without holding its
// cells: the sheets wait in a temporary file of their own until finish()
// writes the whole workbook (its shared strings, which come before the
// sheets, are known only then). Each call returns false once anything
// failed: a sheet too large, the temporary file not written.
//
//     XlsWorkbookWriter book;
//     book.startSheet(2);
//     book.addRow([&](int column) -> XlsCell { return column == 0 ? XlsCell(u"刹车片"_s) : XlsCell(12.5); });
//     book.finish(file);
class XlsWorkbookWriter {
public:
    XlsWorkbookWriter();
    ~XlsWorkbookWriter();
    XlsWorkbookWriter(const XlsWorkbookWriter&) = delete;
    XlsWorkbookWriter& operator=(const XlsWorkbookWriter&) = delete;

    // Ends the sheet before, if any, and starts one of that many columns
    // (name empty: "Sheet" and its 1-based position).
    bool startSheet(int columns, const QString& name = {});
    // The next row of the sheet: the cell of each column.
    bool addRow(const std::function<XlsCell(int column)>& cellAt);
    // Writes the workbook file to out.
    bool finish(QIODevice& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The bytes of the workbook file; nothing when a sheet is too large.
std::optional<QByteArray> xlsWorkbookFile(const std::vector<XlsSheet>& sheets);
std::optional<QByteArray> xlsWorkbookFile(const XlsSheet& sheet);

}  // namespace axle
