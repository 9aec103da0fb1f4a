/*
 * Moves part quantities between the stock rows of two shops, keeps a record of the move in XSGL004
 * and builds the queries that the dialogs and lists show. The two stock queries and recordLending
 * take their shops from lendingShops, so a shop outside it is neither shown nor changed. The query
 * builders return text and binds and leave running them to the caller. recordLending and
 * deleteLendingRecord write, each in one transaction of its own. Nothing is kept between calls:
 * the database and the user context come in as arguments.
 */
#include "sales/ShopLending.h"

#include "common/FormRoutines.h"
#include "common/SearchCondition.h"
#include "common/SystemLog.h"
#include "stock/StockRows.h"

#include <map>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The letter is what jrc_bs stores: recordLending writes it, lendingListQuery and
// deleteLendingRecord filter by it. Another letter here would hide the records already stored.
QString directionFlag(LendDirection direction) { return direction == LendDirection::BorrowIn ? u"R"_s : u"C"_s; }

// "shop_0", "shop_1", ... bound to the names; "''" keeps an empty list valid.
QString inList(const QStringList& names, const QString& prefix, Binds& binds)
{
    // For the names A and B and the prefix "shop_" the result is ":shop_0, :shop_1", with both
    // names added to the caller's binds. The prefix must not produce a key that the binds already
    // hold.
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = prefix + QString::number(i);
        marks << QLatin1Char(':') + key;
        binds.insert(key, names.at(i));
    }
    // IN (NULL) is true for no row, so an empty list selects nothing and the statement still
    // parses.
    return marks.isEmpty() ? u"NULL"_s : marks.join(u", "_s);
}

// These four binds belong to the placeholders of kSamePart; a query that uses the one needs the
// other.
Binds partBinds(const PartKey& part)
{
    // An empty text compares as '' (a null one would bind NULL).
    const auto text = [](const QString& value) { return value.isNull() ? u""_s : value; };
    return {{u"pjbm"_s, text(part.pjbm)}, {u"pjmc"_s, text(part.pjmc)}, {u"cx"_s, text(part.cx)}, {u"cd"_s, text(part.cd)}};
}

// Equal parts, an empty text matching an empty or missing value alike.
const QString kSamePart = u"COALESCE(pjbm, '') = :pjbm AND COALESCE(pjmc, '') = :pjmc AND COALESCE(cx, '') = :cx "
                          "AND COALESCE(cd, '') = :cd"_s;

// An id alone could hit a row of any shop. With the shop in the condition, an id paired with the
// wrong shop gives nullopt, which recordLending refuses.
std::optional<Row> stockRowOf(Database& db, const QString& shop, qint64 id)
{
    const auto rows = db.rows(u"SELECT * FROM KCGL001 WHERE id = :id AND SOFT_ZFDMC = :shop"_s,
                              {{u"id"_s, id}, {u"shop"_s, shop}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// The context under which a shop's row is changed: the same user, that shop.
UserContext shopContext(const UserContext& context, const QString& shop)
{
    // addStockQuantity gets no shop argument, so the tenant code in this copy is what points it at
    // the other shop's row. The caller's context stays as it was.
    UserContext other = context;
    other.TenantCode = shop;
    return other;
}

}  // namespace

QStringList lendingShops(Database& db, const UserContext& context)
{
    // The own code goes out because a shop cannot be its own partner. The list may end up empty,
    // and the callers cope with that.
    QStringList shops = BranchesInScope(db, context);
    shops.removeAll(context.TenantCode);
    return shops;
}

BoundCondition otherShopStockQuery(Database& db, const UserContext& context, const QString& shop, const PartKey& part)
{
    BoundCondition query{{}, partBinds(part)};
    // A shop out of scope is replaced by a null text. Compared with NULL no row matches, and the
    // <> '' test below keeps out rows without a shop code even if it were bound as an empty text.
    query.binds.insert(u"shop"_s, lendingShops(db, context).contains(shop) ? shop : QString());
    // The dialog's grid shows no id column, but its Btn_1Click reads the id from this result to
    // say which row to change.
    query.text = u"SELECT id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, sl, jhdj, xsdj, ck, dw FROM KCGL001 "
                 "WHERE SOFT_ZFDMC = :shop AND SOFT_ZFDMC <> '' AND "_s
                 + kSamePart + u" ORDER BY id ASC"_s;
    return query;
}

BoundCondition shopPricesQuery(Database& db, const UserContext& context, const PartKey& part)
{
    BoundCondition query{{}, partBinds(part)};
    // With no other shop in scope this becomes IN (NULL), so the result is empty instead of
    // spanning all tenants.
    const QString shops = inList(lendingShops(db, context), u"shop_"_s, query.binds);
    query.text = u"SELECT id, SOFT_ZFDMC, pjbm, pjmc, cx, sl, xsdj, pfdj, dbdj, ycdj, wbdj, cd, ck FROM KCGL001 "
                 "WHERE SOFT_ZFDMC IN ("_s
                 + shops + u") AND "_s + kSamePart + u" ORDER BY SOFT_ZFDMC, id ASC"_s;
    return query;
}

std::optional<QString> lendingQuantityRefusal(const LendingEntry& entry)
{
    // The direction only picks the wording. The dialog asks here first so that it can return the
    // focus to the quantity; recordLending asks again, which holds callers without a dialog to the
    // same rule.
    const bool borrow = entry.direction == LendDirection::BorrowIn;
    if (entry.quantity.isZero()) return borrow ? kBorrowZeroText : kLendZeroText;
    if (entry.quantity < Money()) return borrow ? kBorrowNegativeText : kLendNegativeText;
    return std::nullopt;
}

qint64 recordLending(Database& db, const UserContext& context, const LendingEntry& e)
{
    // Checked before the transaction starts, as it needs nothing from the database.
    if (const auto refusal = lendingQuantityRefusal(e)) throw LendingRefused(*refusal);
    const bool borrow = e.direction == LendDirection::BorrowIn;
    qint64 recordId = 0;
    runInTransaction(db, [&] {
        // The scope is read again here because the dialog filled its shop list earlier and the
        // branches may have changed since.
        if (e.otherShop == context.TenantCode || !lendingShops(db, context).contains(e.otherShop))
            throw LendingRefused(kShopRefusedText);
        const std::optional<Row> other = stockRowOf(db, e.otherShop, e.otherStockId);
        const std::optional<Row> own = stockRowOf(db, context.TenantCode, e.ownStockId);
        // Equal ids must be refused: the map of changes below is keyed by id and would keep just
        // one of the two.
        if (!other || !own || e.otherStockId == e.ownStockId) throw LendingRefused(kLendingRowGoneText);
        const Row& giver = borrow ? *other : *own;
        // A price of 0 stands for the cost of the row that gives. Borrowing at 0 from a row with
        // jhdj 12.50 records 12.50 as jrcdj; lending at 0 takes the own row's jhdj instead.
        const Money price = e.price.isZero() ? Money::fromVariant(giver.value(u"jhdj"_s)).cents() : e.price;
        // The part's texts and jhdj are copied from the other shop's row in both directions. When
        // lending, jhdj and a defaulted price therefore come from different rows.
        const auto text = [&](const char* column) { return other->value(QLatin1String(column)); };
        recordId =
            db.scalar(u"INSERT INTO XSGL004 (glid_kc, glid_zfd_kc, jrc_bs, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, "
                      "cd, dw, ck, sl, jhdj, jrcdj, rq, czy, SOFT_ZFDMC, SOFT_ZFDMC_RC, sys_Code, sys_Name) VALUES "
                      "(:own, :other, :flag, :pjbm, :pjmc, :pjmc_jm, :pjmc_wbjm, :cx, :cx_jm, :cd, :dw, :ck, :sl, "
                      ":jhdj, :price, :rq, :czy, :tenant, :shop, :user_code, :user_name) RETURNING id"_s,
                      {{u"own"_s, e.ownStockId},
                       {u"other"_s, e.otherStockId},
                       {u"flag"_s, directionFlag(e.direction)},
                       {u"pjbm"_s, text("pjbm")},
                       {u"pjmc"_s, text("pjmc")},
                       {u"pjmc_jm"_s, text("pjmc_jm")},
                       {u"pjmc_wbjm"_s, text("pjmc_wbjm")},
                       {u"cx"_s, text("cx")},
                       {u"cx_jm"_s, text("cx_jm")},
                       {u"cd"_s, text("cd")},
                       {u"dw"_s, text("dw")},
                       {u"ck"_s, text("ck")},
                       {u"sl"_s, e.quantity.bound()},
                       {u"jhdj"_s, Money::fromVariant(text("jhdj")).bound()},
                       {u"price"_s, price.bound()},
                       {u"rq"_s, e.date.toString(u"yyyy-MM-dd"_s)},
                       {u"czy"_s, e.czy},
                       {u"tenant"_s, context.TenantCode},
                       {u"shop"_s, e.otherShop},
                       {u"user_code"_s, context.CurrentUserCode},
                       {u"user_name"_s, context.CurrentUserName}})
                .toLongLong();
        // Each row changes relative to what is stored, the lower id first.
        const Money quantity = e.quantity;
        // The map sorts by id, so two lendings that meet on the same rows change them in the same
        // order and do not wait for each other in a circle. Borrowing 3 from row 20 into own row 7
        // first adds 3 to row 7, then takes 3 from row 20.
        const std::map<qint64, std::pair<QString, Money>> changes{
            {e.otherStockId, {e.otherShop, borrow ? -quantity : quantity}},
            {e.ownStockId, {context.TenantCode, borrow ? quantity : -quantity}}};
        for (const auto& [id, change] : changes) {
            // A false result means the row was not changed. Throwing here leaves the transaction,
            // so neither the record inserted above nor a first change survives alone.
            if (!stock::addStockQuantity(db, shopContext(context, change.first), id, change.second))
                throw LendingRefused(kLendingRowGoneText);
        }
    });
    return recordId;
}

BoundCondition lendingListQuery(const UserContext& context, const LendingListSearch& s)
{
    SearchCondition condition(context.TenantCode, s.exact);
    condition.field({u"pjbm"_s}, s.pjbm).field({u"pjmc"_s, u"pjmc_jm"_s}, s.pjmc).field({u"czy"_s}, s.czy);
    condition.dates(u"rq"_s, s.from, s.to);
    BoundCondition query = condition.condition();
    query.binds.insert(u"jrc_bs"_s, directionFlag(s.direction));
    // Appended with AND, so condition() must already have given a non-empty condition.
    query.text += u" AND jrc_bs = :jrc_bs"_s;
    QStringList tags;
    // The column holds each name between "@" signs: "A, B" becomes "@A@" and "@B@", and blank
    // pieces are dropped. Without a name left, no branch condition is added.
    for (const QString& name : s.branches.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty()) tags << u"@"_s + name.trimmed() + u"@"_s;
    if (!tags.isEmpty()) query.text += u" AND SOFT_ZFDMC_BS IN ("_s + inList(tags, u"branch_"_s, query.binds) + u")"_s;
    query.text = u"SELECT * FROM XSGL004 WHERE "_s + query.text + u" ORDER BY id ASC"_s;
    return query;
}

bool deleteLendingRecord(Database& db, const UserContext& context, LendDirection direction, qint64 recordId)
{
    bool deleted = false;
    runInTransaction(db, [&] {
        // The direction is part of the key, so the id of a lend record is not deleted from the
        // borrow list, or the other way round.
        const Binds key{{u"tenant"_s, context.TenantCode}, {u"id"_s, recordId}, {u"flag"_s, directionFlag(direction)}};
        // The row is read before it is deleted because the log line needs its name, quantity and
        // shops.
        const auto rows =
            db.rows(u"SELECT * FROM XSGL004 WHERE SOFT_ZFDMC = :tenant AND id = :id AND jrc_bs = :flag"_s, key);
        if (rows.empty()) return;
        db.exec(u"DELETE FROM XSGL004 WHERE SOFT_ZFDMC = :tenant AND id = :id AND jrc_bs = :flag"_s, key);
        deleted = true;
        const Row& r = rows.front();
        const bool borrow = direction == LendDirection::BorrowIn;
        // The own shop is the one that recorded the move: it borrows under BorrowIn and lends
        // under LendOut. If A deletes a lend to B, the log names B as borrower and A as lender.
        const QString own = r.value(u"soft_zfdmc"_s).toString(), other = r.value(u"soft_zfdmc_rc"_s).toString();
        // Logged inside the transaction, so that a failing log entry also takes back the delete.
        WriteSystemLog(db, context,
                       (borrow ? u"删除配件借入中配件名称为["_s : u"删除配件借出中配件名称为["_s)
                           + r.value(u"pjmc"_s).toString() + u"]的记录,数量为["_s
                           + Money::fromVariant(r.value(u"sl"_s)).trimmedText() + u"],借入分店为["_s
                           + (borrow ? own : other) + u"],借出分店为["_s + (borrow ? other : own) + u"]"_s,
                       u"删除"_s);
    });
    return deleted;
}

}  // namespace axle::sales
