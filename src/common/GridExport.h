#pragma once

// Export of a grid to a file: xls (an Excel 97-2003 workbook), txt, htm, rtf
// and csv. A grid is a model with horizontal header captions and display
// texts; only the given columns are written, in the given order, with a
// caption row first. Writers report success and never throw.

#include "platform/GridNumber.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemModel;

namespace axle {

enum class ExportKind { None, Xls, Txt, Htm, Rtf, Csv };

// The filter of the export's save dialog, entries "description|pattern", and
// the file name the dialog starts with.
extern const QString kExportFilter;
extern const QString kExportDefaultFileName;  // "File"
// The same entries as Qt file-dialog filters, in the same order.
QStringList exportDialogFilters();
// 1-based position of a Qt filter in exportDialogFilters(), 0 when unknown.
int exportFilterPosition(const QString& dialogFilter);

// The kind for a filter position: 1 xls, 2 txt, 3 htm, 4 rtf, 5 csv, else None.
ExportKind exportKindForFilter(int position);
QString exportExtension(ExportKind kind);  // "xls", ... ; empty for None
// The file name with "." + extension appended when its last three characters
// differ from the extension (compared without regard to case).
QString withExportExtension(const QString& fileName, ExportKind kind);

// Each writer writes the whole model (fetching rows the model has not fetched
// yet, as it goes) to path, row by row as it reads them. A cell that shows a number (kGridNumberRole, or a numeric
// display value) is a number, one that shows "yyyy-MM-dd" or "yyyy-MM-dd
// hh:mm:ss" (as the grid shows the dates of both engines) a date, every other
// a text. To xls, a number goes as that number in its format, a date as a
// date cell, a text as a text; rows beyond one sheet's 65535 go on to further
// sheets, each with the caption row. In htm every text cell is marked as text
// and a date cell carries its day number; txt and csv carry every text as
// the grid shows it, but for a text that a spreadsheet would run as a formula
// (starting with "=", "+", "-", "@", a tab or a carriage return), which gets a
// leading apostrophe, and fields are quoted as RFC 4180 says.
bool writeXls(QAbstractItemModel& model, const QList<int>& columns, const QString& path);
bool writeTxt(QAbstractItemModel& model, const QList<int>& columns, const QString& path);
bool writeHtm(QAbstractItemModel& model, const QList<int>& columns, const QString& path);
bool writeRtf(QAbstractItemModel& model, const QList<int>& columns, const QString& path);
bool writeCsv(QAbstractItemModel& model, const QList<int>& columns, const QString& path);
bool writeGridFile(ExportKind kind, QAbstractItemModel& model, const QList<int>& columns, const QString& path);

enum class ExportOutcome {
    NotExported,  // no rows, or a filter position that picks no kind
    Exported,
    Failed,
    Cancelled,    // stopped by the progress: no file written
};

// The file part of a grid export once the user has chosen a file name and a
// filter position: picks the kind, completes the extension, writes the file.
ExportOutcome exportGrid(QAbstractItemModel& model, const QList<int>& columns, const QString& fileName,
                         int filterPosition);

// The rows an export reads once from the first to the last: the captions of
// its columns, then row after row the cells as the grid shows them.
class ExportRows {
public:
    virtual ~ExportRows() = default;
    virtual int columnCount() const = 0;
    virtual QString caption(int column) const = 0;
    // The rows there are, as far as known (for the progress).
    virtual qint64 expectedRows() const = 0;
    // Moves to the next row (the first at the first call); false after the
    // last. May throw; the export then fails.
    virtual bool next() = 0;
    // A cell of the row moved to: its shown value (the display role), and
    // the GridNumber it shows (kGridNumberRole; invalid when none).
    virtual QVariant shown(int column) const = 0;
    virtual QVariant number(int column) const = 0;
    // Both at once as the writers take them: the shown value's text, and
    // the number it shows, given or read from the shown value (a number
    // type). Rows that have both at hand give them without the variants.
    struct Cell {
        QString text;
        std::optional<GridNumber> number;
    };
    virtual void cell(int column, Cell& into) const;
};

// Told rows written of rows expected every few hundred rows; false stops
// the export.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// The same export from rows read as they are written: the file is written
// under a temporary name beside it and takes its name only when whole, so a
// failed or stopped export leaves no file and any file of that name as it
// was. Rows that turn out to be none write nothing (NotExported).
ExportOutcome exportGrid(ExportRows& rows, const QString& fileName, int filterPosition,
                         const ExportProgress& progress = {});

// The message after an export.
extern const QString kExportSucceededText;  // "数据导出成功！"
extern const QString kExportFailedText;     // "数据导出失败,您的机器未安装Microsoft Excel！"
extern const QString kExportCancelledText;  // "数据导出已停止，未写入文件。"
// The progress window's text while an export runs.
extern const QString kExportProgressText;    // "正在导出数据，请稍候..."

}  // namespace axle
