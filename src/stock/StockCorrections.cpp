/*
 * Changes stock rows by hand: edits by mode, transfers between stores, losses, bulk repricing, and
 * the undoing or deleting of transfer and loss records. The refusal functions check typed input
 * without the database; the functions that write then decide again on the stored row, which may
 * have changed since it was shown. A transfer or loss takes the quantity out first and writes its
 * record in the same transaction. That record's glkc_id later leads a restore back to the stock
 * row. Functions that return a QString give an empty one on success and otherwise the text to
 * show.
 */
#include "stock/StockCorrections.h"

#include "common/Money.h"
#include "common/SystemLog.h"
#include "common/TextRoutines.h"
#include "common/TenantRows.h"

#include <algorithm>
#include <stdexcept>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// Serves only the emptiness tests below, so the text that gets stored is not altered. Ordinary and
// ideographic spaces go everywhere, other white space at the ends: "A B" becomes "AB".
QString withoutBlanks(const QString& text)
{
    QString result = text;
    result.remove(u' ');
    result.remove(u'\u3000');
    return result.trimmed();
}

// The quantity is bound twice, to sl and to qcsl, and cx_jm is derived from the model instead of
// being taken from the values.
Binds partBinds(const StockRowValues& v)
{
    return {{u"pjbm"_s, v.pjbm}, {u"pjmc"_s, v.pjmc}, {u"pjmc_jm"_s, v.pjmc_jm}, {u"pjmc_wbjm"_s, v.pjmc_wbjm},
            {u"cx"_s, v.cx},     {u"cx_jm"_s, PinyinInitials(v.cx)},           {u"tycx"_s, v.tycx},
            {u"cd"_s, v.cd},     {u"dw"_s, v.dw},     {u"pjfl"_s, v.pjfl},     {u"gg"_s, v.gg},
            {u"ycbm"_s, v.ycbm}, {u"hhm"_s, v.hhm},   {u"ck"_s, v.ck},         {u"hw"_s, v.hw},
            {u"kcsx"_s, v.kcsx}, {u"kcxx"_s, v.kcxx}, {u"sl"_s, v.sl.bound()}, {u"qcsl"_s, v.sl.bound()},
            {u"bz"_s, v.note}};
}

Binds priceBinds(const StockRowValues& v)
{
    return {{u"jhdj"_s, v.price.bound()}, {u"xsdj"_s, v.xsdj.bound()}, {u"ycdj"_s, v.ycdj.bound()},
            {u"pfdj"_s, v.pfdj.bound()}, {u"dbdj"_s, v.dbdj.bound()}, {u"wbdj"_s, v.wbdj.bound()}};
}

// The columns a mode writes, with their values.
Binds editedColumns(StockEditMode mode, const StockRowValues& v)
{
    // Fields outside the mode are ignored even if the caller filled them in. Quantity binds sl
    // alone, while All also sets qcsl.
    switch (mode) {
    case StockEditMode::All: {
        Binds all = partBinds(v);
        // The two maps have no key in common, so merging them overwrites nothing.
        all.insert(priceBinds(v));
        return all;
    }
    case StockEditMode::Quantity: return {{u"sl"_s, v.sl.bound()}};
    case StockEditMode::Prices: return priceBinds(v);
    case StockEditMode::Model: return {{u"cx"_s, v.cx}};
    case StockEditMode::Origin: return {{u"cd"_s, v.cd}};
    case StockEditMode::Bin: return {{u"hw"_s, v.hw}};
    }
    return {};
}

// Inserts a record row of a table from fixed column names.
void insertRecord(Database& db, const QString& table, const Binds& values)
{
    // Names and placeholders are collected in one pass, so they match in whatever order the map
    // runs: keys a and b give (a, b) VALUES (:a, :b). Keys and table name become SQL text and must
    // be fixed in the code; only the values are bound.
    QStringList columns, marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << u":"_s + it.key();
    }
    db.exec(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s)
                + u")"_s,
            values);
}

// The record columns both record tables take from the stock row, and the
// tenant and creator of the signed-in user.
Binds recordBinds(const UserContext& context, const Row& stock, const StockMove& move)
{
    // Copies the part's description, so the record can be read without its stock row. glkc_id is
    // the link a restore follows. The date goes to bsrq for transfers as well as losses.
    return {{u"glkc_id"_s, stock.value(u"id"_s)},
            {u"pjbm"_s, stock.value(u"pjbm"_s)},
            {u"pjmc"_s, stock.value(u"pjmc"_s)},
            {u"pjmc_jm"_s, stock.value(u"pjmc_jm"_s)},
            {u"pjmc_wbjm"_s, stock.value(u"pjmc_wbjm"_s)},
            {u"cx"_s, stock.value(u"cx"_s)},
            {u"cd"_s, stock.value(u"cd"_s)},
            {u"ck"_s, stock.value(u"ck"_s)},
            {u"dw"_s, stock.value(u"dw"_s)},
            {u"jhdj"_s, stock.value(u"jhdj"_s)},
            {u"bsrq"_s, move.date.toString(u"yyyy-MM-dd"_s)},
            {u"pzr"_s, move.approver},
            {u"czy"_s, move.operatorName},
            {u"bz"_s, move.remark},
            {u"SOFT_ZFDMC"_s, context.TenantCode},
            {u"sys_Code"_s, context.CurrentUserCode},
            {u"sys_Name"_s, context.CurrentUserName}};
}

// Takes the quantity out of the row inside the caller's transaction and
// reads the row as it is now; the refusal when that is not possible.
std::optional<Row> takeForMove(Database& db, const UserContext& context, const StockMove& move,
                               const QString& tooMuchText, QString& refusal)
{
    // The attempt to take comes first and decides. Only after a failure is the row looked up, to
    // tell a row that is still there (too much was asked) from one that is gone.
    if (!takeStockQuantity(db, context, move.stockId, move.quantity)) {
        refusal = stockRow(db, context, move.stockId) ? tooMuchText : kStockRowGoneText;
        return std::nullopt;
    }
    // Read after the take, so sl already holds the reduced quantity.
    return stockRow(db, context, move.stockId);
}

std::optional<MoveRefusal> quantityRefusal(const QString& text, Money shown, const QString& zero,
                                           const QString& negative, const QString& tooMuch)
{
    // Unreadable text counts as zero and gets the zero message. The sign is tested on the text,
    // after zero. With 10 shown, "10" passes, "12" is too much and "-5" is negative.
    const Money quantity = dialogNumber(text);
    if (quantity.isZero()) return MoveRefusal{zero, MoveField::Quantity};
    if (text.trimmed().startsWith(u'-')) return MoveRefusal{negative, MoveField::Quantity};
    if (quantity > shown) return MoveRefusal{tooMuch, MoveField::Quantity};
    return std::nullopt;
}

// Deletes a record and hands back its row, so that only one of two
// workstations gets it.
std::optional<Row> takeRecord(Database& db, const QString& table, const QString& columns, qint64 recordId)
{
    // Table and columns are joined in as text, so callers pass literals. They also call this
    // inside a transaction, because a restore that is refused later relies on the deletion being
    // undone.
    auto rows = db.rows(u"DELETE FROM "_s + table + u" WHERE id = :id RETURNING "_s + columns, {{u"id"_s, recordId}});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

QString logName(const Row& record) { return record.value(u"pjmc"_s).toString(); }

bool deleteRecordLogged(Database& db, const UserContext& context, const QString& table, qint64 recordId,
                        const QString& logPrefix)
{
    // The deletion and its log entry are committed together; a missing record returns before
    // anything is logged.
    Transaction tx(db);
    const auto record = takeRecord(db, table, u"pjmc"_s, recordId);
    if (!record) return false;
    WriteSystemLog(db, context, logPrefix + logName(*record) + u"]的配件"_s, u"删除"_s);
    tx.commit();
    return true;
}

}  // namespace

// ---- edit modes

QString stockEditModeCode(StockEditMode mode)
{
    switch (mode) {
    case StockEditMode::All: return u"all"_s;
    case StockEditMode::Quantity: return u"sl"_s;
    case StockEditMode::Prices: return u"jg"_s;
    case StockEditMode::Model: return u"cx"_s;
    case StockEditMode::Origin: return u"cd"_s;
    case StockEditMode::Bin: return u"hw"_s;
    }
    return {};
}

std::optional<StockEditMode> stockEditModeFromCode(const QString& code)
{
    // Tries each mode against stockEditModeCode(), so the codes are written down only once. A new
    // mode has to be added to this list too, or its code is not recognised. "jg", for example,
    // gives Prices.
    for (StockEditMode mode : {StockEditMode::All, StockEditMode::Quantity, StockEditMode::Prices,
                               StockEditMode::Model, StockEditMode::Origin, StockEditMode::Bin}) {
        if (stockEditModeCode(mode) == code) return mode;
    }
    return std::nullopt;
}

QString stockEditRefusal(const StockRowValues& values)
{
    // The name is tested before the store, so with both blank only the name is reported. White
    // space alone counts as blank.
    if (values.pjmc.trimmed().isEmpty()) return u"[配件名称]不能为空!"_s;
    if (values.ck.trimmed().isEmpty()) return u"[仓库]不能为空!"_s;
    return {};
}

bool saveStockEdit(Database& db, const UserContext& context, qint64 id, StockEditMode mode,
                   const StockRowValues& values)
{
    return updateStockRow(db, context, id, editedColumns(mode, values));
}

bool deleteStockRowLogged(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, kStockTable, id, u"pjmc"_s,
                                 [](const QString& name) -> QString { return u"删除配件名称为["_s + name + u"]的配件"_s; });
}

// ---- transfer and loss

Money dialogNumber(const QString& text)
{
    // Unreadable text becomes zero, so a caller cannot tell it from a typed 0.
    return Money::parseShown(text).value_or(Money()).cents();
}

std::optional<MoveRefusal> transferRefusal(const QString& quantityText, Money shownQuantity,
                                           const QString& targetStore, const QString& approver)
{
    // The checks stop at the first failure, in the order quantity, store, approver, so one field
    // is reported at a time.
    if (auto refusal = quantityRefusal(quantityText, shownQuantity, u"调入数量不能为零！"_s, u"调入数量不能为负数！"_s,
                                       kTransferTooMuchText))
        return refusal;
    if (withoutBlanks(targetStore).isEmpty()) return MoveRefusal{u"调入仓库不能为空！"_s, MoveField::TargetStore};
    if (withoutBlanks(approver).isEmpty()) return MoveRefusal{u"批准人不能为空！"_s, MoveField::Approver};
    return std::nullopt;
}

std::optional<MoveRefusal> lossRefusal(const QString& quantityText, Money shownQuantity, const QString& approver)
{
    if (auto refusal = quantityRefusal(quantityText, shownQuantity, u"报损数量不能为零！"_s, u"报损数量不能为负数！"_s,
                                       kLossTooMuchText))
        return refusal;
    if (withoutBlanks(approver).isEmpty()) return MoveRefusal{u"批准人不能为空！"_s, MoveField::Approver};
    return std::nullopt;
}

QString transferStock(Database& db, const UserContext& context, const StockMove& move)
{
    // Filled from inside the lambda and returned afterwards; if it stays empty, the transfer was
    // made.
    QString refusal;
    runInTransactionIf(db, [&] {
        const auto stock = takeForMove(db, context, move, kTransferTooMuchText, refusal);
        if (!stock) return false;
        Binds record = recordBinds(context, *stock, move);
        record.insert(u"ywdh"_s, u"TC"_s);
        record.insert(u"cx_jm"_s, stock->value(u"cx_jm"_s));
        record.insert(u"trck"_s, move.targetStore);
        // The row was read after the take, so the moved quantity is added back: of 10 with 3
        // moved, the row holds 7 and the record gets sl 10 and trsl 3.
        record.insert(u"sl"_s, (Money::fromVariant(stock->value(u"sl"_s)) + move.quantity).bound());  // before the transfer
        record.insert(u"trsl"_s, move.quantity.bound());
        insertRecord(db, u"KCGL003"_s, record);
        // Taking, recording and copying share one transaction, so a failure here does not leave
        // the quantity missing from both stores.
        insertTransferCopy(db, context, move.stockId, move.targetStore, move.quantity);
        return true;
    });
    return refusal;
}

QString reportStockLoss(Database& db, const UserContext& context, const StockMove& move)
{
    QString refusal;
    runInTransactionIf(db, [&] {
        const auto stock = takeForMove(db, context, move, kLossTooMuchText, refusal);
        if (!stock) return false;
        Binds record = recordBinds(context, *stock, move);
        record.insert(u"ywdh"_s, u"BS"_s);
        // Worked out from the model here, whereas a transfer copies the stored cx_jm.
        record.insert(u"cx_jm"_s, PinyinInitials(stock->value(u"cx"_s).toString()));
        // This is the amount restoreLoss() adds back.
        record.insert(u"bssl"_s, move.quantity.bound());
        insertRecord(db, u"KCGL002"_s, record);
        return true;
    });
    return refusal;
}

// ---- bulk repricing

std::vector<RepriceColumn> repriceColumns(Database& db)
{
    std::vector<RepriceColumn> columns;
    for (const Row& r : db.rows(u"SELECT jgzd, jgmc FROM FZ003 ORDER BY id"_s))
        columns.push_back({r.value(u"jgzd"_s).toString(), r.value(u"jgmc"_s).toString()});
    return columns;
}

// Unlike dialogNumber(), this reports unreadable text as no value and does not reduce the number
// to cents, which matters for a factor such as 1.125.
std::optional<Money> repriceValue(const QString& text) { return Money::parseShown(text); }

int repriceStockRows(Database& db, const UserContext& context, const QList<qint64>& stockIds,
                     const RepriceColumn& column, RepriceOperator op, Money value)
{
    // The name may come from table FZ003, and a column name cannot be bound as a parameter. It
    // must therefore match a known price column; an empty answer throws before any row is touched.
    const QString priceColumn = knownStockPriceColumn(column.jgzd);
    if (priceColumn.isEmpty()) throw std::invalid_argument("not a price column: " + column.jgzd.toStdString());
    const QString logText = u"整批调整库存中的["_s + column.jgmc + u"]"_s;
    // The rows in the order of their ids (several workstations).
    QList<qint64> ordered = stockIds;
    // With one common order, two workstations repricing the same rows wait for each other instead
    // of deadlocking. Duplicates are kept, so an id given twice is repriced twice.
    std::sort(ordered.begin(), ordered.end());
    int changed = 0;
    runInTransaction(db, [&] {
        // Reset inside the lambda, so the count stays right even if the transaction body is run
        // again.
        changed = 0;
        for (qint64 id : ordered) {
            if (!changeStockPrice(db, context, id, priceColumn, op == RepriceOperator::Times, value)) {
                // A price, or the row's value at it, beyond the stored range
                // refuses the whole repricing.
                if (stockRow(db, context, id)) throw DbError(kRepriceValueRefusal);
                // The row no longer exists for this tenant; it is skipped and not counted.
                continue;
            }
            ++changed;
            // One entry for each changed row, inside the same transaction as the change.
            WriteSystemLog(db, context, logText, u"整批调价"_s);
        }
    });
    return changed;
}

// ---- records

QString restoreLoss(Database& db, const UserContext& context, qint64 recordId)
{
    QString refusal;
    runInTransactionIf(db, [&] {
        const auto record = takeRecord(db, u"KCGL002"_s, u"glkc_id, bssl, pjmc"_s, recordId);
        // Stock is added only once the record has been taken, so two simultaneous restores cannot
        // both add it. A loss of 3 brings a row at 7 back to 10.
        refusal = !record ? kRecordGoneText
                  : !addStockQuantity(db, context, record->value(u"glkc_id"_s).toLongLong(),
                                      Money::fromVariant(record->value(u"bssl"_s)))
                      ? kRestoreLossRowGoneText
                      : QString();
        if (!refusal.isEmpty()) return false;
        WriteSystemLog(db, context, u"还原配件报损中配件名称为["_s + logName(*record) + u"]的配件"_s, u"还原"_s);
        return true;
    });
    return refusal;
}

QString restoreTransfer(Database& db, const UserContext& context, qint64 recordId)
{
    QString refusal;
    runInTransactionIf(db, [&] {
        const auto record = takeRecord(db, u"KCGL003"_s, u"glkc_id, trsl, trck, pjmc"_s, recordId);
        if (!record) {
            refusal = kRecordGoneText;
            return false;
        }
        const qint64 source = record->value(u"glkc_id"_s).toLongLong();
        const Money moved = Money::fromVariant(record->value(u"trsl"_s));
        // Several transfers may have put copies of the same source into that store; the oldest is
        // used. min() yields a single NULL when there is none, hence the isNull() test below.
        const QVariant copy = db.scalar(u"SELECT min(id) FROM KCGL001 WHERE glkc_id = :source AND ck = :trck "
                                        u"AND SOFT_ZFDMC = :tenant"_s,
                                        {{u"source"_s, source},
                                         {u"trck"_s, record->value(u"trck"_s)},
                                         {u"tenant"_s, context.TenantCode}});
        // The source row before its copy, in the order of their ids.
        if (copy.isNull()
            || addStockQuantities(db, context, {{source, moved}, {copy.toLongLong(), -moved}}).size() != 2) {
            // Reached when there is no copy or when not both rows could be changed. With 3 moved,
            // the source must go from 7 to 10 and a copy holding 3 down to 0; one without the
            // other would alter the total stock.
            refusal = kRestoreTransferRowGoneText;
            return false;
        }
        WriteSystemLog(db, context, u"还原配件调仓中配件名称为["_s + logName(*record) + u"]的配件"_s, u"还原"_s);
        return true;
    });
    return refusal;
}

// Removes only the record. Unlike restoreLoss(), it does not give the lost quantity back to the
// stock row.
bool deleteLossRecord(Database& db, const UserContext& context, qint64 recordId)
{
    return deleteRecordLogged(db, context, u"KCGL002"_s, recordId, u"删除配件报损中配件名称为["_s);
}

// Both stock rows keep their quantities, and the transfer can no longer be restored, since
// restoreTransfer() needs this record.
bool deleteTransferRecord(Database& db, const UserContext& context, qint64 recordId)
{
    return deleteRecordLogged(db, context, u"KCGL003"_s, recordId, u"删除配件调仓中配件名称为["_s);
}

}  // namespace axle::stock
