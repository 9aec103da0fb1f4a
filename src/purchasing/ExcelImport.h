#pragma once

// The import of purchase lines from a sheet: every row of a sheet read into
// memory (SheetReader.h) becomes one JHGL002 line of the voucher through a
// mapping of line columns to sheet columns, then the parts the catalogue does
// not know are registered. Receipts, order inquiries and inbound transfers
// import alike. The sheet lives in the importing session's memory, so two
// workstations importing at once never meet.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "purchasing/SheetReader.h"

#include <QMap>

#include <functional>
#include <stdexcept>
#include <vector>

namespace axle::purchasing {

// A mapping combo: the line column it feeds and its caption.
struct ImportField {
    QString column;
    QString caption;
    bool number = false;  // the cell must read as a number
};

// The sixteen mapping fields, in the order the import takes them.
const std::vector<ImportField>& importFields();

// Line column -> sheet column name; an empty or missing name maps nothing.
using ImportMapping = QMap<QString, QString>;

inline const QString kImportCodeMissing = QStringLiteral("[配件编码]不能为空！");
inline const QString kImportNameMissing = QStringLiteral("[配件名称]不能为空！");
inline const QString kImportSheetEmpty = QStringLiteral("Excel表中没有任何数据！");

// The first compulsory field (pjbm, then pjmc) the mapping leaves empty, or
// an empty text when both are mapped; its refusal text.
QString missingCompulsoryField(const ImportMapping& mapping);
QString compulsoryFieldMessage(const QString& column);

// Why an import wrote nothing: the text to show, and the sheet row that
// failed (0 when the failure is not one row's).
class ImportFailure : public std::runtime_error {
public:
    ImportFailure(const QString& message, int sheetRow = 0)
        : std::runtime_error(message.toStdString()), message_(message), sheetRow_(sheetRow)
    {
    }
    QString message() const { return message_; }
    int sheetRow() const { return sheetRow_; }

private:
    QString message_;
    int sheetRow_;
};

// Inserts one line per sheet row, in order, with ywdh, rk_bs "0", the tenant
// and creator columns and the mapped columns (pjmc_jm the name's pinyin
// initials, sl_yk and sl_kt the quantity), then registers the unknown parts
// and moves the header as a line saved by hand does (reserved becomes
// parked, so the voucher can be issued) with the lines' total; one
// transaction, so a failure leaves the voucher as it was. Texts are
// taken as they are; numbers must read as finite numbers within the numeric
// columns' range (Money::fromNumber), rounded to four places, an empty cell
// being 0.
// Without a store column every line takes the store the entry row presets
// (presetStore). Each line meets the checks of a line typed in the entry row
// (lineEntryRefusal, lineAmountsRefusal).
// Every row is checked first, then the lines are written as one statement.
// progress(k) runs after row k (from 1) is read. Returns the number of lines.
// Throws ImportFailure: a compulsory field unmapped, a mapped column the
// sheet lacks, a sheet without rows, a row whose mapped cell cannot be read
// or that the checks refuse (its sheet row named, with the cell's column or
// the check's text), lines that cannot be written, or a failing
// registration, or a voucher booked meanwhile; DbError when the stores cannot
// be read.
int importSheetLines(Database& db, const UserContext& context, const QString& ywdh, const SheetTable& sheet,
                     const ImportMapping& mapping, const std::function<void(int)>& progress = {});

}  // namespace axle::purchasing
