#pragma once

// What the lines of a purchase return and of a sales return share: each is
// taken from one earlier line (its source line), within that line's
// returnable quantity, and names a store whose kind decides how its stock
// moves (ReturnStoreKind ck_dd: "0" ordinary, "1" defective "CCK", "2"
// warranty "SBK").

#include "common/UserContext.h"
#include "platform/Database.h"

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
std::optional<QString> returnQuantityRefusal(double quantity, double returnable);

inline const QString kSourceLineOnReturnText = QStringLiteral("此配件己经退货,您只能修改此配件!");

// Is the source line already on this return (lines of lineTable, a plain
// table name of the program's)?
bool sourceLineOnReturn(Database& db, const UserContext& context, const QString& lineTable, const QString& returnYwdh,
                        qint64 sourceId);

// What the add and edit dialogs of a return line take.
struct ReturnLineEntry {
    double sl = 0;
    double price = 0;   // the return price (the purchase return's jhdj, the sales return's xsdj)
    QString ck;         // the store
    QString storeKind;  // its ck_bs
    QString pjbz;
};

// A line the dialogs refuse to write; nothing was written.
class ReturnLineRefused : public DbError {
public:
    using DbError::DbError;
};

}  // namespace axle::vouchers
