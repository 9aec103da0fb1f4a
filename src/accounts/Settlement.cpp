#include "accounts/Settlement.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/SearchCondition.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesVoucherKind.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// Amounts are reckoned to the cent, so that sums of decimals compare as written.
Money cents(double amount) { return Money::fromDouble(amount).cents(); }
Money cents(const QVariant& amount) { return Money::fromVariant(amount).cents(); }

Binds tenantBind(const UserContext& context) { return {{u"tenant"_s, context.TenantCode}}; }

// " IN (:name0, :name1, ...)" with the values bound into binds.
template <typename List>
QString inList(const QString& name, const List& values, Binds& binds)
{
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString bind = name + QString::number(i);
        names << u":"_s + bind;
        binds.insert(bind, values.at(i));
    }
    return u" IN ("_s + names.join(u", "_s) + u")"_s;
}

// The kind ticks as a condition fragment; empty when all three are ticked.
QString kindCondition(const SettlementSide& side, const std::array<bool, 3>& ticked)
{
    QStringList terms;
    for (std::size_t i = 0; i < side.kinds.size(); ++i) {
        if (ticked.at(i)) terms << u"ywdh LIKE '%"_s + side.kinds.at(i).prefix + u"%'"_s + likeEscape();
    }
    if (terms.size() == static_cast<qsizetype>(side.kinds.size())) return {};
    return u" AND ("_s + terms.join(u" OR "_s) + u")"_s;
}

// The tenant, kind, partner, number, payment kind, invoice kind and date conditions.
std::optional<BoundCondition> searchCondition(const UserContext& context, const SettlementSide& side,
                                              const SettlementSearch& search)
{
    if (search.kinds == std::array<bool, 3>{false, false, false}) return std::nullopt;
    SearchCondition condition(context.TenantCode, search.exact);
    condition.field({side.partnerColumn, side.partnerColumn + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({u"fkfs"_s}, search.fkfs)
        .field({u"fplx"_s}, search.fplx)
        .dates(u"ywrq"_s, search.from, search.to);
    BoundCondition result = condition.condition();
    result.text += kindCondition(side, search.kinds);
    return result;
}

SettlementSide makeSide(bool receivable)
{
    if (receivable) {
        return {u"VIEW_XSGL001"_s, u"XSGL001"_s, u"khmc"_s, u"ysje"_s, u"yisje"_s, u"XSGL005"_s, u"skr"_s, u"skrq"_s,
                u"jkbz"_s, true,
                {{{u"C_xs"_s, u"销售"_s, sales::salesKind().prefix},
                  {u"C_db"_s, u"调拨"_s, sales::outboundTransferKind().prefix},
                  {u"C_th"_s, u"退货"_s, sales::salesReturnKind().prefix}}},
                u"[销售] [调拨] [退货] 必须选择一项才能查询!"_s, u"不同客户不能在一起结款，请重新选择！"_s};
    }
    return {u"VIEW_JHGL001"_s, u"JHGL001"_s, u"gysmc"_s, u"yfje"_s, u"sfje"_s, u"JHGL003"_s, u"fkr"_s, u"fkrq"_s,
            u"fkbz"_s, false,
            {{{u"C_rk"_s, u"入库"_s, purchasing::receiptKind().prefix},
              {u"C_db"_s, u"调拨"_s, purchasing::inboundTransferKind().prefix},
              {u"C_th"_s, u"退货"_s, purchasing::returnKind().prefix}}},
            u"[入库] [调拨] [退货] 必须选择一项才能查询!"_s, u"不同供应商不能在一起付款，请重新选择！"_s};
}

// Spreads the amount over the vouchers (in id order); p0 is the amount to
// spread, the result what is left of it.
Money spreadOverVouchers(Database& db, const SettlementSide& side, const SettlementEntry& entry,
                         const std::vector<Row>& vouchers, Money p)
{
    const auto setPaid = [&](const Row& voucher, const QString& value, const Binds& more = {}) {
        Binds binds = more;
        binds.insert(u"id"_s, voucher.value(u"id"_s));
        db.exec(u"UPDATE "_s + side.headerTable + u" SET "_s + side.paidColumn + u" = "_s + value + u" WHERE id = :id"_s,
                binds);
    };
    const Money amount = cents(entry.amount);
    const Money discount = cents(entry.discount);
    if (amount.abs() >= (cents(entry.total).abs() - discount).abs()) {
        for (const Row& voucher : vouchers) setPaid(voucher, side.dueColumn);
        return p;
    }
    const Money none;
    bool first = true;
    for (const Row& voucher : vouchers) {
        // The whole discount goes to the first voucher.
        const Money extra = first ? discount : none;
        first = false;
        const Money owed = cents(voucher.value(u"sqje"_s)) - extra;
        const Money paid = cents(voucher.value(u"paid"_s));
        const auto addPaid = [&](Money part) {
            setPaid(voucher, u":paid"_s, {{u"paid"_s, (part + paid + extra).bound(Money::kCents)}});
        };
        if (p > none) {
            if (p >= owed) setPaid(voucher, side.dueColumn);
            else addPaid(p.abs());
        } else if (amount < none && p < none) {
            // Amounts going back, as for returns.
            addPaid(p.abs() >= owed.abs() ? amount.abs() : p.abs());
        } else {
            continue;
        }
        p -= owed;
    }
    return p;
}

}  // namespace

const SettlementSide& receivableSide()
{
    static const SettlementSide side = makeSide(true);
    return side;
}

const SettlementSide& payableSide()
{
    static const SettlementSide side = makeSide(false);
    return side;
}

std::optional<SettlementQuery> settlementListQuery(const UserContext& context, const SettlementSide& side,
                                                   const SettlementSearch& search)
{
    const std::optional<BoundCondition> condition = searchCondition(context, side, search);
    if (!condition) return std::nullopt;
    return SettlementQuery{u"SELECT * FROM "_s + side.view + u" WHERE "_s + condition->text + u" ORDER BY id ASC"_s,
                           condition->binds};
}

std::optional<SettlementQuery> settlementTotalsQuery(const UserContext& context, const SettlementSide& side,
                                                     const SettlementSearch& search)
{
    const std::optional<BoundCondition> condition = searchCondition(context, side, search);
    if (!condition) return std::nullopt;
    const QString& partner = side.partnerColumn;
    const QString sums = side.keepsPrepaid
        ? u"SUM(pjlr) AS pjlr, SUM(jhje) AS jhje, SUM(sqje) AS sqje, SUM(ysje) AS ysje"_s
        : u"SUM(yfje) AS yfje, SUM(sqje) AS sqje"_s;
    return SettlementQuery{u"SELECT "_s + partner + u", "_s + sums + u" FROM "_s + side.view + u" WHERE "_s
                               + condition->text + u" GROUP BY "_s + partner + u" ORDER BY "_s + partner,
                           condition->binds};
}

void writeSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<std::pair<qint64, bool>>& ticks)
{
    Transaction tx(db);
    for (const auto& [id, ticked] : ticks) {
        Binds binds = tenantBind(context);
        binds.insert(u"id"_s, id);
        binds.insert(u"js_bs"_s, ticked ? u"1"_s : u"0"_s);
        db.exec(u"UPDATE "_s + side.headerTable + u" SET js_bs = :js_bs WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                binds);
    }
    tx.commit();
}

void clearSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<qint64>& ids)
{
    if (ids.isEmpty()) return;
    Binds binds = tenantBind(context);
    const QString in = inList(u"id"_s, ids, binds);
    db.exec(u"UPDATE "_s + side.headerTable + u" SET js_bs = '0' WHERE SOFT_ZFDMC = :tenant AND js_bs = '1' AND id"_s
                + in,
            binds);
}

QStringList tickedPartners(Database& db, const UserContext& context, const SettlementSide& side)
{
    QStringList partners;
    for (const Row& row : db.rows(u"SELECT DISTINCT "_s + side.partnerColumn + u" AS mc FROM "_s + side.view
                                      + u" WHERE SOFT_ZFDMC = :tenant AND js_bs = '1'"_s,
                                  tenantBind(context)))
        partners << row.value(u"mc"_s).toString();
    return partners;
}

std::optional<TickedTotal> tickedTotal(Database& db, const UserContext& context, const SettlementSide& side)
{
    const std::vector<Row> rows = db.rows(u"SELECT "_s + side.partnerColumn + u" AS mc, SUM(sqje) AS sqje FROM "_s
                                              + side.view + u" WHERE SOFT_ZFDMC = :tenant AND js_bs = '1' GROUP BY "_s
                                              + side.partnerColumn,
                                          tenantBind(context));
    if (rows.empty()) return std::nullopt;
    return TickedTotal{rows.front().value(u"mc"_s).toString(), cents(rows.front().value(u"sqje"_s)).toDouble()};
}

double storedPrepaid(Database& db, const UserContext& context, const QString& customer)
{
    Binds binds = tenantBind(context);
    binds.insert(u"mc"_s, customer);
    return db.scalar(u"SELECT yck FROM KHGL001 WHERE mc = :mc AND SOFT_ZFDMC = :tenant ORDER BY id"_s, binds).toDouble();
}

namespace {

Money baseOf(const SettlementSide& side, const SettlementEntry& entry)
{
    const Money amount = cents(entry.amount).abs();
    return side.keepsPrepaid && entry.usePrepaid ? cents(entry.prepaid) - amount : amount;
}

}  // namespace

double settlementBase(const SettlementSide& side, const SettlementEntry& entry)
{
    return baseOf(side, entry).toDouble();
}

bool settlementAsksForChange(const SettlementSide& side, const SettlementEntry& entry)
{
    return side.keepsPrepaid && !entry.usePrepaid && cents(entry.net).abs() < baseOf(side, entry).abs();
}

SettlementResult settle(Database& db, const UserContext& context, const SettlementSide& side,
                        const SettlementEntry& entry)
{
    Transaction tx(db);
    SettlementResult result;
    const Money p0 = baseOf(side, entry);
    Money p = p0;
    const bool netCovers = cents(entry.net).abs() >= p0.abs();

    std::vector<Row> vouchers;
    if (!entry.vouchers.isEmpty()) {
        Binds binds = tenantBind(context);
        const QString in = inList(u"ywdh"_s, entry.vouchers, binds);
        vouchers = db.rows(u"SELECT id, "_s + side.paidColumn + u" AS paid, sqje FROM "_s + side.headerTable
                               + u" WHERE SOFT_ZFDMC = :tenant AND ywdh"_s + in + u" ORDER BY id ASC"_s,
                           binds);
    }
    if (!vouchers.empty()) {
        p = spreadOverVouchers(db, side, entry, vouchers, p);
        result.vouchers = static_cast<int>(vouchers.size());
        const Money booked = netCovers ? p0 : cents(entry.amount);
        result.booked = (entry.total >= 0 ? booked : -booked).toDouble();

        const QString& partner = side.partnerColumn;
        db.exec(u"INSERT INTO "_s + side.historyTable + u" (ywdh, "_s + partner + u", "_s + partner + u"_jm, "_s + partner
                    + u"_wbjm, "_s + side.dueColumn + u", yhje, bcjk, jsfs, "_s + side.personColumn + u", "_s
                    + side.dateColumn + u", "_s + side.memoColumn
                    + u", SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:ywdh, :partner, :jm, :wbjm, :due, :yhje, :bcjk, "
                      ":jsfs, :person, :rq, :memo, :tenant, :code, :name)"_s,
                {{u"ywdh"_s, entry.vouchers.join(u',')},
                 {u"partner"_s, entry.partner},
                 {u"jm"_s, PinyinInitials(entry.partner)},
                 {u"wbjm"_s, WubiInitials(db, entry.partner)},
                 {u"due"_s, cents(entry.total).bound()},
                 {u"yhje"_s, cents(entry.discount).bound()},
                 {u"bcjk"_s, result.booked},
                 {u"jsfs"_s, entry.jsfs},
                 {u"person"_s, entry.person},
                 {u"rq"_s, entry.date.toString(u"yyyy-MM-dd"_s)},
                 {u"memo"_s, entry.memo},
                 {u"tenant"_s, context.TenantCode},
                 {u"code"_s, context.CurrentUserCode},
                 {u"name"_s, context.CurrentUserName}});
        QList<qint64> ids;
        for (const Row& voucher : vouchers) ids << voucher.value(u"id"_s).toLongLong();
        clearSettlementTicks(db, context, side, ids);
    }

    if (side.keepsPrepaid) {
        // Relative to what is stored now: the balance read by the dialog (Y)
        // becomes 0, the rest of the walk, or grows by the change kept.
        Money change;
        if (entry.usePrepaid) change = netCovers ? -cents(entry.prepaid) : p - cents(entry.prepaid);
        else if (!netCovers && entry.keepChangeAsDeposit) change = cents(entry.amount) - cents(entry.net);
        result.prepaidChange = change.toDouble();
        if (!change.isZero()) {
            Binds binds = tenantBind(context);
            binds.insert(u"mc"_s, entry.partner);
            binds.insert(u"delta"_s, change.bound());
            db.exec(u"UPDATE KHGL001 SET yck = COALESCE(yck, 0) + :delta WHERE mc = :mc AND SOFT_ZFDMC = :tenant"_s,
                    binds);
        }
    }
    tx.commit();
    return result;
}

}  // namespace axle::accounts
