#pragma once

// What the lines of a purchase return and of a sales return share: each is
// taken from one earlier line (its source line), within that line's
// returnable quantity, and names a store whose kind decides how its stock
// moves (ReturnStoreKind ck_dd: "0" ordinary, "1" defective "CCK", "2"
// warranty "SBK").

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"

#include <optional>
#include <vector>

namespace axle::vouchers {

// ReturnStoreKind (ck_dd) of a store kind (ck_bs): "CCK" defective "1",
// "SBK" warranty "2", anything else ordinary "0".
QString returnStoreKind(const QString& storeKind);

// The store kind of a store as the dictionary (kind "仓库") of the tenant
// keeps it; "0" for a store it does not list.
QString storeKindOf(Database& db, const UserContext& context, const QString& store);

// A store of the dictionary with its store kind.
struct StoreChoice {
    QString mc;
    QString storeKind;
};
// Every store of the tenant's dictionary, of every kind, in id order.
std::vector<StoreChoice> returnStores(Database& db, const UserContext& context);

// A quantity for the return that cannot be taken, as the information box
// says it: zero, below zero, or above the returnable quantity.
std::optional<QString> returnQuantityRefusal(Money quantity, Money returnable);

inline const QString kSourceLineOnReturnText = QStringLiteral("此配件己经退货,您只能修改此配件!");
// The source line is neither current nor in history any more.
inline const QString kSourceLineGoneText = QStringLiteral("要退货的原单据配件已不存在,不能退货!");

// Is the source line already on this return (lines of lineTable, a plain
// table name of the program's)?
bool sourceLineOnReturn(Database& db, const UserContext& context, const QString& lineTable, const QString& returnYwdh,
                        qint64 sourceId);

// What the add and edit dialogs of a return line take.
struct ReturnLineEntry {
    Money sl;
    Money price;        // the return price (the purchase return's jhdj, the sales return's xsdj)
    QString ck;         // the store
    QString storeKind;  // its ck_bs
    QString pjbz;
};

// A line the dialogs refuse to write; nothing was written.
using ReturnLineRefused = LineRefused;

// A return line's entry as the document takes it (from the source line:
// the purchase line or the sold line it returns; 0 for an edit), and back.
LineValues returnLineValues(qint64 source, const ReturnLineEntry& entry);
ReturnLineEntry returnLineEntryOf(const LineValues& line);

// Where a family keeps its return lines: the line table (the return's lines
// and their source lines), the columns a return line takes from its source
// line, and the returnable quantity of a source line as stored now. Every
// name is a plain column or table name of the program's.
struct ReturnLineTable {
    QString lineTable;           // "JHGL002"
    QString sourceLines;         // where a source line is read: the current and archived lines at once
    QString sourceNumberColumn;  // the column naming the source voucher: "ywdh_dh"
    QString priceColumn;         // the return price: "jhdj" for a purchase return, "xsdj" for a sales return
    QStringList carriedColumns;  // family columns copied from the source line as they stand (the other price)
    Money (*returnable)(Database& db, const UserContext& context, qint64 sourceId);
};

// Writes a line of the return returnYwdh taken from the source line: its part
// columns, store ck_y_th and quantity sl_yk as the source line has them, the
// entry's quantity, price, store, store kind and note, the tax rate and the
// user; the source line may be current or moved to history. Throws
// ReturnLineRefused when the source line is on the return already, its
// returnable quantity refuses the entry's, the entry names no store
// (vouchers/StoreRule.h), or it is gone. Runs in the
// caller's transaction.
void insertReturnLine(Database& db, const UserContext& context, const ReturnLineTable& table, const QString& returnYwdh,
                      qint64 sourceId, const ReturnLineEntry& entry, Money taxRate);

// Writes the entry's quantity, price, store, store kind and note into the
// return's line, after the same quantity and store checks against its source
// line (ReturnLineRefused, also when the line is gone). Runs in the caller's
// transaction.
void updateReturnLine(Database& db, const UserContext& context, const ReturnLineTable& table, const QString& returnYwdh,
                      qint64 lineId, const ReturnLineEntry& entry);

}  // namespace axle::vouchers
