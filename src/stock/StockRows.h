#pragma once

// The stock table KCGL001: one row per holding of a part (a store, a bin, a
// cost). Every writer of stock goes through these functions, which keep the
// conventions of the table:
//
//  - Nothing but id keys a row; a part may have any number of rows. Other
//    tables point at a row by glkc_id = its id.
//  - New rows belong to the signed-in tenant and name the user as creator;
//    cx_jm is the pinyin initials of the model.
//  - ck_bs, qckc_bs and jjkc_bs keep their column default "0", except that
//    opening stock sets qckc_bs "1", an urgent part's surplus jjkc_bs "1", and
//    a sales-return posting copies the return line's store kind into ck_bs,
//    as a purchase return does when its line makes a row in a defective or
//    warranty store (so that no later posting takes it for ordinary stock).
//  - glkc_id stays empty on every row but a store-transfer copy, where it is
//    the source row's id; the copy keeps the source row's creator.
//  - qcsl is written only with opening stock and by the all-fields edit.
//  - The amount columns are computed by the database; nothing writes them.
//  - A quantity changes relative to what is stored (sl = sl + :delta), inside
//    the database, so that concurrent postings on the same row are not lost.
//    Only the stocktake audit sets a quantity absolutely.
//  - A single row is addressed by id (and the tenant); false or an empty
//    result says the row is gone.
//  - Several workstations post at once: an operation that changes several
//    rows changes them in the order of their ids, and postings that join
//    lines to rows or insert rows for them first serialise on their parts
//    (serialiseStockParts), so that two of them cannot both find no row and
//    both insert one.
//
// Errors of the database come as DbError. None of these functions opens a
// transaction of its own: the caller's operation holds one.

#include "common/Money.h"
#include "common/StockLimits.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace axle::stock {

inline const QString kStockTable = QStringLiteral("KCGL001");

// The part, place, limits, quantity, prices and note of a stock row; a
// voucher line (vouchers::LineValues) carries them too.
struct StockRowValues {
    QString pjbm{}, pjmc{}, pjmc_jm{}, pjmc_wbjm{}, cx{}, tycx{}, cd{}, dw{}, pjfl{}, gg{}, ycbm{}, hhm{};
    QString ck{}, hw{};
    QString kcsx{}, kcxx{};  // limits are free texts
    QString note{};  // bz on a stock row, pjbz on a voucher line
    Money sl{};
    // The unit price: a stock row's cost jhdj; a voucher line's price in its
    // family's column (jhdj on purchase lines, xsdj on sales lines).
    Money price{};
    Money xsdj{}, ycdj{}, pfdj{}, dbdj{}, wbdj{};  // the other five prices of a stock row
};

// What made a row: it decides the markers a new row carries.
enum class StockRowOrigin {
    Ordinary,       // postings, corrections: every marker at its default
    OpeningStock,   // qckc_bs "1", qcsl = sl
    UrgentSurplus,  // jjkc_bs "1"
};

// The six unit prices of a stock row, in the order the windows show them.
const QStringList& stockPriceColumns();  // jhdj, xsdj, ycdj, pfdj, dbdj, wbdj
// A price column of KCGL001 as the program spells it, for a name given in any
// letter case; empty for anything else. Only names passed through this may
// be put into a statement.
QString knownStockPriceColumn(const QString& name);

// Inserts a stock row of the tenant; storeKind is written to ck_bs only when
// not empty (sales-return postings). Returns the new id.
qint64 insertStockRow(Database& db, const UserContext& context, const StockRowValues& values,
                      StockRowOrigin origin = StockRowOrigin::Ordinary, const QString& storeKind = QString());

// The copy a store transfer makes of the tenant's row sourceId: the part,
// bin, limits, prices, remark and creator of the source as stored, ck the
// target store, sl the quantity moved, glkc_id the source's id. Returns the
// new id, or nothing when the source row is gone.
std::optional<qint64> insertTransferCopy(Database& db, const UserContext& context, qint64 sourceId,
                                         const QString& targetStore, Money quantity);

// The tenant's stock row (every column, computed ones included), if any.
std::optional<Row> stockRow(Database& db, const UserContext& context, qint64 id);

// sl = sl + delta on the tenant's row. False when the row is gone.
bool addStockQuantity(Database& db, const UserContext& context, qint64 id, Money delta);

// sl = sl - quantity on the tenant's row, only while sl is at least the
// quantity. False (nothing changed) when the row is gone or holds less.
bool takeStockQuantity(Database& db, const UserContext& context, qint64 id, Money quantity);

// sl = quantity on the tenant's row (the stocktake audit). False when the row
// is gone; DbError, nothing written, when the row would hold a quantity or an
// amount (quantity times a price) beyond the stored range.
bool setStockQuantity(Database& db, const UserContext& context, qint64 id, Money quantity);

// Writes the given columns (named as the program spells them, never taken
// from outside) on the tenant's row. False when the row is gone; DbError,
// nothing written, as setStockQuantity's, beyond the stored range.
bool updateStockRow(Database& db, const UserContext& context, qint64 id, const Binds& columns);

// priceColumn (a name from knownStockPriceColumn) = jhdj + value, or
// jhdj * value when multiply, to four places, on the tenant's row. False
// when the row is gone or the price, or the row's value at it, would leave
// the stored range.
bool changeStockPrice(Database& db, const UserContext& context, qint64 id, const QString& priceColumn, bool multiply,
                      Money value);

// Deletes the tenant's row, leaving whatever points at it. False when it was gone.
bool deleteStockRow(Database& db, const UserContext& context, qint64 id);

// sl = sl + delta on each of the tenant's rows, in the order of their ids.
// Rows that are gone are left out; returns the ids changed.
std::vector<qint64> addStockQuantities(Database& db, const UserContext& context, const std::map<qint64, Money>& deltas);

// sl = sl - quantity on each of the tenant's rows, as addStockQuantities
// adds; a negative quantity is given back. With onlyWhileHeld a row is taken
// from only while it holds the quantity (to four places), under its lock.
// Rows that are gone or hold less are left out; returns the ids changed.
std::vector<qint64> takeStockQuantities(Database& db, const UserContext& context,
                                        const std::map<qint64, Money>& quantities, bool onlyWhileHeld);

// Relative changes of several rows by one posting, in one statement (the
// changes as one bound value, platform/JsonRows): each row's sl = sl + its quantity and, when
// costExpression is not empty, jhdj = costExpression, both computed from the
// row as it stands before the change. The expression names the row's own
// columns and the change's numbers as c.<name>, for the names in valueNames
// (plain names of the program's, none a column of KCGL001). A row appears
// at most once. On PostgreSQL the rows are locked in the order of their ids
// first, unless the caller's own statement already locked them all in that
// order (rowsLocked). Rows that are gone are left out; returns the ids
// changed, in order.
struct StockRowChange {
    qint64 id = 0;
    Money quantity;
    QList<Money> values;  // in the order of valueNames
};
std::vector<qint64> changeStockRows(Database& db, const UserContext& context, std::vector<StockRowChange> changes,
                                    const QStringList& valueNames = {}, const QString& costExpression = QString(),
                                    bool rowsLocked = false);

// changeStockRows for rows that a statement of the caller's finds: rows is
// its text "WITH ..., c AS (...)", c giving each change's row_id, delta, the
// numbers of valueNames and n (the caller's tag of the change), every row at
// most once and on PostgreSQL locked by c in the order of the ids; binds
// are its values (and :tenant, which this sets). Rows that are gone are left
// out; returns each changed row's id with the tag of its change.
std::vector<std::pair<qint64, qint64>> changeFoundStockRows(Database& db, const UserContext& context, const QString& rows,
                                                            Binds binds, const QStringList& valueNames,
                                                            const QString& costExpression);

// Serialises the postings that join lines to rows of the same parts or
// insert rows for them (serialiseOnKeys): one key per part, each key the
// values of the part fields that identify it for the posting, in a fixed
// order. A posting of more parts than kPartLocksAtMost serialises on the
// tenant's whole stock instead, which every other posting holds shared
// first. Call it before the rows are looked for.
void serialiseStockParts(Database& db, const UserContext& context, const QList<QStringList>& parts);
inline constexpr int kPartLocksAtMost = 1000;

// Posted voucher lines that join no row become rows of their own, one per
// line: the part fields, store, bin, limits and prices of the line, bz from
// its pjbz, its tenant and creator. Going out the quantity is negated. The
// store kind ck_bs is copied from the line only when keepStoreKind is set and
// the line names a defective or warranty store ("CCK", "SBK"); otherwise it
// keeps its default. Lines are read from lineTable (a table of the purchase
// line layout) under condition with its binds.
struct StockRowsFromLines {
    QString lineTable;
    QString condition;
    Binds binds;
    bool negate = false;
    bool keepStoreKind = false;
};
void insertStockRowsFromLines(Database& db, const StockRowsFromLines& lines);

// The limits as numbers (common/StockLimits.h), shared with the shell's counts.
using axle::stockLimitSql;
using axle::stockLimitValue;

}  // namespace axle::stock
