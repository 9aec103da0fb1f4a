#include "purchasing/PurchaseTakeOver.h"

#include "common/LikePattern.h"
#include "common/Messages.h"
#include "common/PartSearch.h"
#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "schema/VoucherOpenLock.h"

#include <functional>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// A refusal inside a take-over: the transaction is rolled back, the text shown.
struct TakeOverRefused {
    QString text;
};

BoundCondition listCondition(const UserContext& context, const TakeOverFilter& filter, const QString& states)
{
    return vouchers::takeOverListCondition(context, u"gysmc"_s, filter, states);
}

std::optional<Row> headerById(Database& db, const UserContext& context, qint64 id)
{
    const auto rows = db.rows(u"SELECT * FROM JHGL001 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                              {{u"tenant"_s, context.TenantCode}, {u"id"_s, id}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

QString bookedText(const QString& ywdh)
{
    return u"业务单号为【"_s + ywdh + u"】的单据已经入库或审核,不能再修改!"_s;
}

// Carries the quantities into the receipt in one transaction. Each order line
// is claimed by a conditional update on its remainder, so that no quantity is
// carried twice, by this or another workstation.
void carryOrderLines(Database& db, const UserContext& context, const QString& receipt, const Row& order,
                     const std::vector<OrderLineQuantity>& quantities, bool markReceipt)
{
    const QString orderNumber = order.value(u"ywdh"_s).toString();
    const Binds tenant{{u"tenant"_s, context.TenantCode}};
    Transaction tx(db);
    for (const OrderLineQuantity& q : quantities) {
        if (q.quantity.isZero()) continue;
        if (q.quantity < Money()) throw TakeOverRefused{u"本次入库数不能为负数,不能转入库!"_s};
        Binds key = tenant;
        key.insert(u"id"_s, q.lineId);
        key.insert(u"order"_s, orderNumber);
        key.insert(u"q"_s, q.quantity.bound());
        const int claimed = db.execAffected(
            u"UPDATE JHGL002 SET sl_yr = COALESCE(sl_yr, 0) + :q, sl_bc = 0 WHERE SOFT_ZFDMC = :tenant AND id = :id "
            "AND ywdh = :order AND COALESCE(sl_wr, 0) >= :q"_s,
            key);
        if (claimed != 1) {
            const QString name = db.scalar(u"SELECT pjmc FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                                           {{u"tenant"_s, context.TenantCode}, {u"id"_s, q.lineId}})
                                     .toString();
            throw TakeOverRefused{u"配件【"_s + name + u"】的本次入库数超过未入数量,不能转入库!"_s};
        }
        key.insert(u"receipt"_s, receipt);
        db.exec(u"INSERT INTO JHGL002 (ywdh, ywdh_dh, glth_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, "
                "pjfl, gg, ycbm, hhm, ck, hw, kcsx, kcxx, sl, sl_yk, sl_kt, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, pjbz, "
                "SOFT_ZFDMC, sys_Code, sys_Name) SELECT :receipt, ywdh, id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, "
                "cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, kcxx, :q, :q, :q, jhdj, xsdj, ycdj, pfdj, "
                "dbdj, wbdj, pjbz, SOFT_ZFDMC, sys_Code, sys_Name FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                key);
    }
    Binds orderKey = tenant;
    orderKey.insert(u"order"_s, orderNumber);
    const bool somethingLeft =
        db.scalar(u"SELECT COUNT(*) FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :order "
                  "AND COALESCE(sl_yr, 0) <> COALESCE(sl, 0)"_s,
                  orderKey)
            .toInt()
        > 0;
    const QString mark = somethingLeft ? u"1"_s : u"2"_s;

    Binds header = orderKey;
    header.insert(u"receipt"_s, receipt);
    if (markReceipt) header.insert(u"mark"_s, mark);
    for (const char* column : {"gysmc", "gysmc_jm", "gysmc_wbjm", "gysdm", "lxr", "lxdh", "fkfs", "fkfs_bs", "fplx"})
        header.insert(QLatin1String(column), order.value(QLatin1String(column)).toString());
    header.insert(u"sl"_s, order.value(u"sl"_s).toDouble());
    const int receiptRows = db.execAffected(
        u"UPDATE JHGL001 SET ywdh_dh = :order, gysmc = :gysmc, gysmc_jm = :gysmc_jm, gysmc_wbjm = :gysmc_wbjm, "
        "gysdm = :gysdm, lxr = :lxr, lxdh = :lxdh, fkfs = :fkfs, fkfs_bs = :fkfs_bs, fplx = :fplx, sl = :sl, "
        "%1%2 WHERE SOFT_ZFDMC = :tenant AND ywdh = :receipt AND %3"_s
            .arg(targetAssignment(kCarryInto), markReceipt ? u", dh_bs = :mark"_s : QString(),
                 claimCondition(kCarryInto, u"COALESCE(rk_bs, "_s + sqlLiteral(VoucherState::Reserved) + u')')),
        header);
    if (receiptRows != 1) throw TakeOverRefused{bookedText(receipt)};
    db.exec(u"UPDATE JHGL001 SET ywdh_dh = :receipt, dh_bs = :mark WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
            {{u"tenant"_s, context.TenantCode}, {u"receipt"_s, receipt}, {u"mark"_s, mark}, {u"id"_s, order.value(u"id"_s)}});
    tx.commit();
}

// Runs a take-over step; a refusal is shown and yields nothing.
std::optional<Row> refusedAsNotice(const std::function<std::optional<Row>()>& step)
{
    try {
        return step();
    } catch (const TakeOverRefused& refused) {
        ShowMessageKind(refused.text, u"1"_s);
        return std::nullopt;
    }
}

}  // namespace

BoundCondition parkedVoucherCondition(const UserContext& context, const QString& kind, const TakeOverFilter& filter,
                                      bool awaitingAudit)
{
    return parkedVoucherCondition(context, kind, filter,
                                  {awaitingAudit ? VoucherState::AwaitingAudit : VoucherState::Parked});
}

BoundCondition parkedVoucherCondition(const UserContext& context, const QString& kind, const TakeOverFilter& filter,
                                      const std::vector<VoucherState>& states)
{
    BoundCondition c = listCondition(context, filter, sqlList(states.data(), states.data() + states.size()));
    c.binds.insert(u"kind"_s, containsLikePattern(kind));
    c.text += u" AND ("_s + context.OwnVoucherFilter.text + u")"_s;
    c.binds.insert(context.OwnVoucherFilter.binds);
    return c;
}

BoundCondition openOrderCondition(const UserContext& context, const TakeOverFilter& filter)
{
    BoundCondition c = listCondition(context, filter, sqlList(kBooked));
    c.binds.insert(u"kind"_s, containsLikePattern(orderInquiryKind().prefix));
    c.text += u" AND COALESCE(dh_bs, '0') <> '2'"_s;
    return c;
}

std::optional<Row> takeOverParkedVoucher(Database& db, const UserContext& context, const QString& current,
                                         const QString& chosen)
{
    return vouchers::takeOverVoucher(db, context, parkedVoucherTarget({kTakeOver.from.begin(), kTakeOver.from.end()}),
                                     current, chosen);
}

vouchers::TakeOverTarget parkedVoucherTarget(const std::vector<VoucherState>& states)
{
    return {VoucherFamily::Purchase, states, &bookedText};
}

std::optional<Row> takeOverWholeOrder(Database& db, const UserContext& context, const QString& receipt,
                                      qint64 orderId)
{
    return refusedAsNotice([&]() -> std::optional<Row> {
        const auto order = headerById(db, context, orderId);
        if (!order) return std::nullopt;
        const QString number = order->value(u"ywdh"_s).toString();
        if (!VoucherOpenLock(db, context, VoucherFamily::Purchase)
                 .takeSource(number, order->value(u"gysmc"_s).toString()))
            return std::nullopt;
        std::vector<OrderLineQuantity> remainders;
        for (const Row& line : orderLinesToTake(db, context, number, false))
            remainders.push_back({line.value(u"id"_s).toLongLong(), Money::fromVariant(line.value(u"sl_wr"_s))});
        if (remainders.empty())
            throw TakeOverRefused{u"订货单号为【"_s + number + u"】的单据中的配件已经全部入库!"_s};
        carryOrderLines(db, context, receipt, *order, remainders, false);
        return order;
    });
}

std::optional<Row> takeOverOrderPart(Database& db, const UserContext& context, const QString& receipt,
                                     qint64 orderId, const std::vector<OrderLineQuantity>& quantities)
{
    return refusedAsNotice([&]() -> std::optional<Row> {
        Money sum;
        for (const OrderLineQuantity& q : quantities) sum += q.quantity;
        if (sum.isZero()) throw TakeOverRefused{u"本次入库数全部为零，不能转入库！"_s};
        const auto order = headerById(db, context, orderId);
        if (!order) return std::nullopt;
        carryOrderLines(db, context, receipt, *order, quantities, true);
        return order;
    });
}

std::vector<Row> orderLinesToTake(Database& db, const UserContext& context, const QString& order, bool all)
{
    return db.rows(u"SELECT * FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :order"_s
                       + (all ? QString() : u" AND COALESCE(sl_wr, 0) <> 0"_s) + u" ORDER BY id ASC"_s,
                   {{u"tenant"_s, context.TenantCode}, {u"order"_s, order}});
}

void returnCarriedQuantities(Database& db, const UserContext& context, const QString& receipt)
{
    const Binds key{{u"tenant"_s, context.TenantCode}, {u"receipt"_s, receipt}};
    const auto carried = db.rows(u"SELECT ywdh_dh, glth_id, SUM(COALESCE(sl, 0)) AS carried FROM JHGL002 "
                                 "WHERE SOFT_ZFDMC = :tenant AND ywdh = :receipt AND glth_id IS NOT NULL "
                                 "AND ywdh_dh IS NOT NULL AND ywdh_dh <> '' GROUP BY ywdh_dh, glth_id"_s,
                                 key);
    QStringList orders;
    for (const Row& line : carried) {
        const QString order = line.value(u"ywdh_dh"_s).toString();
        db.exec(u"UPDATE JHGL002 SET sl_yr = CASE WHEN COALESCE(sl_yr, 0) > :q THEN COALESCE(sl_yr, 0) - :q ELSE 0 END "
                "WHERE SOFT_ZFDMC = :tenant AND id = :id AND ywdh = :order"_s,
                {{u"tenant"_s, context.TenantCode},
                 {u"id"_s, line.value(u"glth_id"_s)},
                 {u"order"_s, order},
                 {u"q"_s, line.value(u"carried"_s).toDouble()}});
        if (!orders.contains(order)) orders << order;
    }
    for (const QString& order : orders)
        db.exec(u"UPDATE JHGL001 SET dh_bs = CASE WHEN EXISTS (SELECT 1 FROM JHGL002 l WHERE l.SOFT_ZFDMC = :tenant "
                "AND l.ywdh = :order AND COALESCE(l.sl_yr, 0) <> 0) THEN '1' ELSE '0' END "
                "WHERE SOFT_ZFDMC = :tenant AND ywdh = :order"_s,
                {{u"tenant"_s, context.TenantCode}, {u"order"_s, order}});
}

void requireNotBooked(Database& db, const UserContext& context, const QString& ywdh)
{
    const QString state = db.scalar(u"SELECT rk_bs FROM JHGL001 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                                    {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}})
                              .toString();
    requireNotBooked(state, ywdh);
}

void requireNotBooked(const QString& state, const QString& ywdh)
{
    if (isBooked(state)) throw DbError(bookedText(ywdh));
}

}  // namespace axle::purchasing
