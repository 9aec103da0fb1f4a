#pragma once

// Borrowing parts from and lending parts to the other shops of the firm,
// without widgets. The shops keep their stock in one database under their
// own tenant codes; a borrow or lend moves a quantity between the other
// shop's stock row and the own one and records it in XSGL004. Only branches
// of the firm (SJWH001) within the user's query scope take part. Typed values
// are bound.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace axle::sales {

enum class LendDirection {
    BorrowIn,  // 配件借入: jrc_bs "R", the other shop's row goes down, the own row up
    LendOut,   // 配件借出: jrc_bs "C", the own row goes down, the other shop's row up
};

// The shops the user may borrow from or lend to: the branches of SJWH001 in
// the user's query scope, the own tenant left out, in id order.
QStringList lendingShops(Database& db, const UserContext& context);

// The part a stock row holds, as the dialogs compare it.
struct PartKey {
    QString pjbm, pjmc, cx, cd;
};

// The shop's stock rows of the same part (code, name, model and origin
// equal), by id; nothing when the shop is not one of lendingShops.
BoundCondition otherShopStockQuery(Database& db, const UserContext& context, const QString& shop, const PartKey& part);

// The same part's rows in every shop of lendingShops with the columns the
// prices dialog shows (no cost), by shop and id.
BoundCondition shopPricesQuery(Database& db, const UserContext& context, const PartKey& part);

struct LendingEntry {
    LendDirection direction = LendDirection::BorrowIn;
    qint64 ownStockId = 0;    // the own row (the voucher's current stock row)
    QString otherShop;        // the shop chosen
    qint64 otherStockId = 0;  // its row chosen
    Money quantity;
    Money price;  // 0: the cost of the row that gives (borrowing: the other shop's, lending: the own)
    QDate date;
    QString czy;
};

inline const QString kBorrowZeroText = QStringLiteral("[借入数量]不能为零!");
inline const QString kLendZeroText = QStringLiteral("[借出数量]不能为零!");
inline const QString kBorrowNegativeText = QStringLiteral("[借入数量]不能小于零!");
inline const QString kLendNegativeText = QStringLiteral("[借出数量]不能小于零!");
inline const QString kShopRefusedText = QStringLiteral("所选企业不是本公司在您查询范围内的分店,数据没有改变!");
inline const QString kLendingRowGoneText = QStringLiteral("库存记录己不存在,数据没有改变!");

// The quantity's refusal (0, below 0), if any.
std::optional<QString> lendingQuantityRefusal(const LendingEntry& entry);

// A borrow or lend the rules refuse; nothing was written.
class LendingRefused : public DbError {
public:
    using DbError::DbError;
};

// The borrow or lend in one transaction: the record, and the two relative
// changes of the stock rows, in the order of their ids, the other shop's row
// addressed by its id and the chosen shop, the own row by its id and the own
// tenant. A quantity not above 0, a shop outside lendingShops or a row that
// is not there throws LendingRefused with nothing written. Returns the
// record's id.
qint64 recordLending(Database& db, const UserContext& context, const LendingEntry& entry);

// ---- the lists -------------------------------------------------------------------

struct LendingListSearch {
    LendDirection direction = LendDirection::BorrowIn;
    QString pjbm, pjmc, czy;
    bool exact = false;
    std::optional<QDate> from, to;
    QString branches;  // the branch combo's text: names separated by ","
};

// The tenant's records of the direction narrowed by code, name (or its
// initials), operator, dates and branches, oldest first.
BoundCondition lendingListQuery(const UserContext& context, const LendingListSearch& search);

// Deletes the tenant's record of the direction, leaving both stock rows, and
// logs "删除配件借入中配件名称为[name]的记录" (lend: "删除配件借出中…") with the
// quantity and both shops. False when it was gone.
bool deleteLendingRecord(Database& db, const UserContext& context, LendDirection direction, qint64 recordId);

}  // namespace axle::sales
