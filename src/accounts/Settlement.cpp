/*
 * Finds owing vouchers, gathers the ticked ones into one partner's selection and settles them, for
 * customers and suppliers alike; a SettlementSide supplies tables, columns and texts. A selection
 * becomes a SettlementStart for the dialog, and the filled-in SettlementEntry comes back to
 * settle. The amount rules are pure functions that settle runs again before writing. Inside one
 * transaction it then rereads the vouchers, spreads the credit over them, records the settlement,
 * clears the ticks and moves the customer's prepaid balance. Amounts are brought to cents before
 * they are compared.
 */
#include "accounts/Settlement.h"

#include "catalogue/Dictionary.h"
#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/SearchCondition.h"
#include "common/StoredRange.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"

#include <algorithm>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

Binds tenantBind(const UserContext& context) { return {{u"tenant"_s, context.TenantCode}}; }

// " IN (:name0, :name1, ...)" with the values bound into binds.
template <typename List>
QString inList(const QString& name, const List& values, Binds& binds)
{
    // Two ids under the name "id" give " IN (:id0, :id1)" with both values bound. An empty list
    // would give " IN ()", which is not valid SQL, so callers must rule that out first.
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
    // The brackets around the OR terms are needed because the fragment is appended to other
    // conditions; without them an OR would let rows past the tenant condition.
    QStringList terms;
    for (std::size_t i = 0; i < side.kinds.size(); ++i) {
        if (ticked.at(i)) terms << u"ywdh LIKE '%"_s + side.kinds.at(i).prefix + u"%'"_s + likeEscape();
    }
    // With all three ticked the number is not tested at all, so vouchers carrying none of the
    // three prefixes are listed too.
    if (terms.size() == static_cast<qsizetype>(side.kinds.size())) return {};
    return u" AND ("_s + terms.join(u" OR "_s) + u")"_s;
}

// The tenant, kind, partner, number, payment kind, invoice kind and date conditions.
std::optional<BoundCondition> searchCondition(const UserContext& context, const SettlementSide& side,
                                              const SettlementSearch& search)
{
    // No kind ticked means no query at all. It also keeps kindCondition from producing an empty "
    // AND ()".
    if (search.kinds == std::array<bool, 3>{false, false, false}) return std::nullopt;
    SearchCondition condition(context.TenantCode, search.exact);
    // The partner text is matched against the name and its initials column, whose name is the
    // partner column's with "_jm" added.
    condition.field({side.family.partner, side.family.partner + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({u"fkfs"_s}, search.fkfs)
        .field({u"fplx"_s}, search.fplx)
        .dates(u"ywrq"_s, search.from, search.to);
    BoundCondition result = condition.condition();
    // The kind fragment is either empty or starts with " AND ", so it has to follow the other
    // conditions.
    result.text += kindCondition(side, search.kinds);
    return result;
}

// The values are positional. The flag after the family is keepsPrepaid: true for customers, who
// can hold a deposit, and false for suppliers. It decides the totals columns, the use of the
// balance and whether an overpayment is allowed.
SettlementSide makeSide(bool receivable)
{
    if (receivable) {
        return {sales::salesFamily(), true,
                {{{u"C_xs"_s, u"销售"_s, sales::salesKind().prefix},
                  {u"C_db"_s, u"调拨"_s, sales::outboundTransferKind().prefix},
                  {u"C_th"_s, u"退货"_s, sales::salesReturnKind().prefix}}},
                u"[销售] [调拨] [退货] 必须选择一项才能查询!"_s, u"不同客户不能在一起结款，请重新选择！"_s,
                u"本次收款"_s, u"应收金额"_s};
    }
    return {purchasing::purchaseFamily(), false,
            {{{u"C_rk"_s, u"入库"_s, purchasing::receiptKind().prefix},
              {u"C_db"_s, u"调拨"_s, purchasing::inboundTransferKind().prefix},
              {u"C_th"_s, u"退货"_s, purchasing::returnKind().prefix}}},
            u"[入库] [调拨] [退货] 必须选择一项才能查询!"_s, u"不同供应商不能在一起付款，请重新选择！"_s,
            u"本次付款"_s, u"应付金额"_s};
}

}  // namespace

const SettlementSide& receivableSide()
{
    // Built once, on the first call, so references to it stay valid.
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
    return SettlementQuery{u"SELECT * FROM "_s + side.family.owingView + u" WHERE "_s + condition->text + u" ORDER BY id ASC"_s,
                           condition->binds};
}

std::optional<SettlementQuery> settlementTotalsQuery(const UserContext& context, const SettlementSide& side,
                                                     const SettlementSearch& search)
{
    // Uses the same condition as the list query, so the totals cover exactly the rows the list
    // shows for the same search.
    const std::optional<BoundCondition> condition = searchCondition(context, side, search);
    if (!condition) return std::nullopt;
    const QString& partner = side.family.partner;
    const QString sums = side.keepsPrepaid
        ? u"SUM(pjlr) AS pjlr, SUM(jhje) AS jhje, SUM(sqje) AS sqje, SUM(ysje) AS ysje"_s
        : u"SUM(yfje) AS yfje, SUM(sqje) AS sqje"_s;
    return SettlementQuery{u"SELECT "_s + partner + u", "_s + sums + u" FROM "_s + side.family.owingView + u" WHERE "_s
                               + condition->text + u" GROUP BY "_s + partner + u" ORDER BY "_s + partner,
                           condition->binds};
}

void writeSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<std::pair<qint64, bool>>& ticks)
{
    // One transaction for all ticks: either the whole set is stored or none of it.
    Transaction tx(db);
    for (const auto& [id, ticked] : ticks) {
        Binds binds = tenantBind(context);
        binds.insert(u"id"_s, id);
        binds.insert(u"js_bs"_s, ticked ? u"1"_s : u"0"_s);
        // Nothing reads their answers: they go out together with the COMMIT.
        db.execWithNext(
            u"UPDATE "_s + side.family.header + u" SET js_bs = :js_bs WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
            binds);
    }
    tx.commit();
}

void clearSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<qint64>& ids)
{
    // Without ids there is nothing to clear, and inList cannot express an empty list.
    if (ids.isEmpty()) return;
    Binds binds = tenantBind(context);
    const QString in = inList(u"id"_s, ids, binds);
    // Rows not at '1' are left alone, so they are not rewritten for nothing. The statement is
    // queued to travel with the next one; in settle the prepaid update or the end of the
    // transaction follows it.
    db.execWithNext(u"UPDATE "_s + side.family.header
                        + u" SET js_bs = '0' WHERE SOFT_ZFDMC = :tenant AND js_bs = '1' AND id"_s + in,
                    binds);
}

TickedRows tickedSelection(const SettlementSide& side, const std::vector<Row>& tickedRows)
{
    // No ticked rows return neither a selection nor twoPartners, so callers can tell "nothing
    // ticked" from "mixed partners".
    TickedRows result;
    if (tickedRows.empty()) return result;
    TickedSelection selection;
    selection.partner = tickedRows.front().value(side.family.partner).toString();
    for (const Row& row : tickedRows) {
        const QString code = row.value(u"khdm"_s).toString();
        // Two names, or two customer codes under one name, are two partners.
        if (row.value(side.family.partner).toString() != selection.partner
            || (!code.isEmpty() && !selection.partnerCode.isEmpty() && code != selection.partnerCode)) {
            result.twoPartners = true;
            return result;
        }
        // Rows without a code adopt the first code found under the same name: blank, K1, blank
        // gives K1, while a K2 after K1 sets twoPartners.
        if (selection.partnerCode.isEmpty()) selection.partnerCode = code;
        // Each row is brought to cents before it is added, so the total owed is exactly the sum of
        // the voucher amounts kept beside it. Those amounts are later compared with the database
        // in findVouchers.
        const Money rowOwed = Money::fromVariant(row.value(u"sqje"_s)).cents();
        selection.owed += rowOwed;
        selection.vouchers.append({row.value(u"ywdh"_s).toString(), rowOwed});
    }
    result.selection = selection;
    return result;
}

// The code is tried first and counts only if exactly one customer has it; otherwise the name is
// tried under the same rule. An ambiguous name gives no customer instead of a guess, because the
// id returned here decides whose prepaid balance is changed.
std::optional<qint64> settlementCustomer(Database& db, const UserContext& context, const QString& name,
                                         const QString& code)
{
    if (!code.isEmpty()) {
        Binds binds = tenantBind(context);
        binds.insert(u"bm"_s, code);
        const std::vector<Row> rows =
            db.rows(u"SELECT id FROM KHGL001 WHERE bm = :bm AND SOFT_ZFDMC = :tenant ORDER BY id"_s, binds);
        if (rows.size() == 1) return rows.front().value(u"id"_s).toLongLong();
    }
    Binds binds = tenantBind(context);
    binds.insert(u"mc"_s, name);
    const std::vector<Row> rows =
        db.rows(u"SELECT id FROM KHGL001 WHERE mc = :mc AND SOFT_ZFDMC = :tenant ORDER BY id"_s, binds);
    if (rows.size() == 1) return rows.front().value(u"id"_s).toLongLong();
    return std::nullopt;
}

Money storedPrepaid(Database& db, const UserContext& context, std::optional<qint64> customer)
{
    // An unknown customer counts as having a zero balance, so nothing can be drawn for them.
    if (!customer) return {};
    Binds binds = tenantBind(context);
    binds.insert(u"id"_s, *customer);
    return Money::fromVariant(db.scalar(u"SELECT yck FROM KHGL001 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s, binds)).cents();
}

QStringList settlerNames(Database& db, const UserContext& context)
{
    QStringList names;
    for (const Row& row : db.rows(u"SELECT yhmc FROM SJWH004 WHERE SOFT_ZFDMC = :tenant AND zhty = 'N' AND nzgly = 'N' "
                                  "ORDER BY id"_s,
                                  tenantBind(context)))
        names << row.value(u"yhmc"_s).toString();
    // The built-in administrator is no such user, yet takes money when signed in.
    if (!context.CurrentUserName.isEmpty() && !names.contains(context.CurrentUserName))
        names << context.CurrentUserName;
    return names;
}

// For suppliers the customer and the prepaid balance keep their defaults, since that side has no
// deposit. The signed-in user is preset as the person, and settlerNames makes sure that name is
// among the choices unless it is empty.
SettlementStart settlementStart(Database& db, const UserContext& context, const SettlementSide& side,
                                const TickedSelection& selection)
{
    SettlementStart start;
    start.selection = selection;
    if (side.keepsPrepaid) {
        start.customer = settlementCustomer(db, context, selection.partner, selection.partnerCode);
        start.prepaid = storedPrepaid(db, context, start.customer);
    }
    start.kinds = vouchers::dictionaryChoices(db, context, catalogue::DictionaryKinds::PaymentKind);
    start.persons = settlerNames(db, context);
    start.person = context.CurrentUserName;
    return start;
}

QStringList voucherNumbers(const QList<SettledVoucher>& vouchers)
{
    QStringList numbers;
    for (const SettledVoucher& voucher : vouchers) numbers << voucher.ywdh;
    return numbers;
}

QStringList SettlementEntry::numbers() const { return voucherNumbers(vouchers); }

namespace {

// Whether an amount lies in the direction of what is owed (or is zero).
bool along(Money amount, bool negative) { return negative ? amount <= Money() : amount >= Money(); }

}  // namespace

// Splits the amount into what pays the vouchers, what goes beyond them and what the deposit
// covers. With a total of 100 and a discount of 10, net is 90; an amount of 120 gives applied 90
// and excess 30. With a deposit of 50 in use, fromPrepaid is 50.
SettlementSplit settlementSplit(const SettlementSide& side, const SettlementEntry& entry)
{
    const Money total = entry.total.cents();
    const Money net = total - entry.discount.cents();
    const Money amount = entry.amount.cents();
    SettlementSplit split;
    split.negative = total < Money();
    // For a refund the comparison is mirrored: with a net of -100, an amount of -120 goes beyond
    // it, giving applied -100 and excess -20.
    const bool beyond = split.negative ? amount < net : amount > net;
    split.applied = beyond ? net : amount;
    split.excess = amount - split.applied;
    // The deposit pays towards a positive debt only; a refund never draws on it here. A balance
    // below zero counts as zero.
    if (side.keepsPrepaid && entry.usePrepaid && split.applied > Money()) {
        const Money balance = std::max(entry.prepaid.cents(), Money());
        split.fromPrepaid = std::min(balance, split.applied);
    }
    return split;
}

namespace {

// What the settlement takes out of the prepaid balance: what pays the
// vouchers and, when a refund beyond what is owed is kept as deposit, that
// surplus.
Money drawnFromPrepaid(const SettlementSide& side, const SettlementEntry& entry, const SettlementSplit& split)
{
    // Excess is negative for a refund, so subtracting it raises the draw: an excess of -20 kept in
    // the deposit means 20 is taken out of it.
    const bool keptRefund = side.keepsPrepaid && entry.keepChangeAsDeposit && split.excess < Money();
    return keptRefund ? split.fromPrepaid - split.excess : split.fromPrepaid;
}

}  // namespace

// Gives the text of the first rule the entry breaks, or nothing if it may be settled. The dialog's
// values are not enough on their own: settle calls this again before it writes.
std::optional<QString> settlementRefusal(const SettlementSide& side, const SettlementEntry& entry)
{
    const Money total = entry.total.cents();
    const Money discount = entry.discount.cents();
    const bool negative = total < Money();
    // The discount must have the sign of the total and not exceed it in size, so the net never
    // changes sign. A total of zero therefore allows no discount.
    if (!along(discount, negative) || discount.abs() > total.abs())
        return u"[优惠金额]超出["_s + side.dueName + u"],请重新输入!"_s;
    if (!along(entry.amount.cents(), negative))
        return u"["_s + side.amountName + u"]与["_s + side.dueName + u"]的正负不符,请重新输入!"_s;
    // A supplier has no deposit to keep what is paid beyond the amount due;
    // a customer's refund beyond it is kept only out of a deposit that holds it.
    const SettlementSplit split = settlementSplit(side, entry);
    // settlementSplit already limits fromPrepaid to the balance, so the second test bites on
    // refunds kept in the deposit. Refunding -120 against -100 draws 20, which a balance of 15
    // cannot cover.
    if ((!side.keepsPrepaid && !split.excess.isZero())
        || drawnFromPrepaid(side, entry, split) > std::max(entry.prepaid.cents(), Money()))
        return u"["_s + side.amountName + u"]大于["_s + side.dueName + u"],请重新输入!"_s;
    return std::nullopt;
}

bool settlementAsksForChange(const SettlementSide& side, const SettlementEntry& entry)
{
    // Suppliers are never asked, because settlementRefusal turns down any excess on their side.
    return side.keepsPrepaid && !settlementSplit(side, entry).excess.isZero();
}

// Divides a credit over vouchers in list order. Those owed the other way are cleared in full first
// and their amounts added to what can be spread. Owed 100, -30 and 50 with a credit of 90: the -30
// raises the rest to 120, the first voucher takes 100 and the last gets 20. The parts 100, -30 and
// 20 add up to 90 again.
QList<Money> spreadCredit(const QList<Money>& owed, Money credit, bool negative)
{
    QList<Money> parts(owed.size());
    Money rest = credit;
    for (qsizetype i = 0; i < owed.size(); ++i) {
        if (!along(owed.at(i), negative)) {
            parts[i] = owed.at(i);
            rest -= owed.at(i);
        }
    }
    for (qsizetype i = 0; i < owed.size(); ++i) {
        if (!along(owed.at(i), negative)) continue;
        // Takes whichever of the rest and the debt lies nearer to zero; for negative debts that is
        // the larger value, so -40 left against -100 gives -40.
        const Money part = negative ? std::max(rest, owed.at(i)) : std::min(rest, owed.at(i));
        // A rest with the wrong sign pays nothing, and the part stays zero.
        if (!along(part, negative)) continue;
        parts[i] = part;
        rest -= part;
    }
    return parts;
}

QString owedChangedText(const QString& ywdh)
{
    return u"单据["_s + ywdh + u"]的尚欠金额已经改变,请重新查询后再结款!"_s;
}

namespace {

// Both amounts are needed: owed is compared with what the window showed, while stored guards the
// later UPDATE of the header.
struct FoundVoucher {
    qint64 id;
    QString ywdh;
    Money owed;    // signed, as the list shows it
    Money stored;  // as the header stores it
};

// The vouchers among the tenant's open ones, in id order, each still owing
// what the window showed; refused otherwise.
std::vector<FoundVoucher> findVouchers(Database& db, const UserContext& context, const SettlementSide& side,
                                       const SettlementEntry& entry)
{
    Binds binds = tenantBind(context);
    const QString in = inList(u"ywdh"_s, entry.numbers(), binds);
    std::vector<FoundVoucher> found;
    // The view supplies the signed amount and the header the stored one, read in one statement so
    // that they belong together.
    for (const Row& row : db.rows(u"SELECT v.id, v.ywdh, v.sqje AS owed, h.sqje AS stored FROM "_s + side.family.owingView
                                      + u" v JOIN "_s + side.family.header
                                      + u" h ON h.id = v.id WHERE v.SOFT_ZFDMC = :tenant AND v.ywdh"_s + in
                                      + u" ORDER BY v.id ASC"_s,
                                  binds))
        found.push_back({row.value(u"id"_s).toLongLong(), row.value(u"ywdh"_s).toString(),
                         Money::fromVariant(row.value(u"owed"_s)).cents(), Money::fromVariant(row.value(u"stored"_s)).cents()});
    for (const SettledVoucher& shown : entry.vouchers) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const FoundVoucher& v) { return v.ywdh == shown.ywdh; });
        if (it == found.end() || it->owed != shown.owed.cents()) throw SettlementRefused(owedChangedText(shown.ywdh));
    }
    return found;
}

}  // namespace

// Checks the rules and the storable range first, so a refusal there opens no transaction. After
// that, any voucher or balance that has changed meanwhile throws from inside the transaction,
// before its writes are complete.
SettlementResult settle(Database& db, const UserContext& context, const SettlementSide& side,
                        const SettlementEntry& entry)
{
    if (const std::optional<QString> refusal = settlementRefusal(side, entry)) throw SettlementRefused(*refusal);
    const SettlementSplit split = settlementSplit(side, entry);
    const Money discount = entry.discount.cents();
    // The amounts the settlement row records, before anything is written.
    if (const auto refusal = storedRangeRefusal({{inStoredRange(entry.total.cents()), side.dueName},
                                                 {inStoredRange(discount), u"优惠金额"_s},
                                                 {inStoredRange(entry.amount.cents()), side.amountName}}))
        throw SettlementRefused(*refusal);
    SettlementResult result;
    runInTransaction(db, [&] {
        // Starting from an empty result keeps values of an earlier attempt out if the lambda is
        // run again.
        result = {};
        std::vector<FoundVoucher> vouchers;
        // An entry without vouchers moves the deposit only; no settlement row is written for it.
        if (!entry.vouchers.isEmpty()) vouchers = findVouchers(db, context, side, entry);
        // What is received now: the amount less what the prepaid balance pays,
        // less the change given back.
        Money booked = entry.amount.cents() - split.fromPrepaid;
        Money prepaidChange = -split.fromPrepaid;
        // A total of 100, an amount of 120 and 50 from the deposit leave 70 to book and an excess
        // of 20. Kept as deposit, booked stays 70 and the balance changes by -30; handed back,
        // booked falls to 50 and the balance changes by -50.
        if (!split.excess.isZero()) {
            if (side.keepsPrepaid && entry.keepChangeAsDeposit) prepaidChange += split.excess;
            else booked -= split.excess;
        }
        if (!vouchers.empty()) {
            QList<Money> owed;
            for (const FoundVoucher& v : vouchers) owed << v.owed;
            // The discount closes debt just as money does, so it is part of the credit that is
            // spread.
            const QList<Money> parts = spreadCredit(owed, split.applied + discount, split.negative);
            // The vouchers' writes go out together with the next statement;
            // each is checked, in order, once their answers are there.
            std::vector<std::pair<const FoundVoucher*, LaterRows>> updated;
            for (std::size_t i = 0; i < vouchers.size(); ++i) {
                const FoundVoucher& v = vouchers.at(i);
                const Money part = parts.at(static_cast<qsizetype>(i));
                // A voucher the credit does not reach is not updated, but its number still goes
                // into the settlement row and its tick is cleared.
                if (part.isZero()) continue;
                // The header stores a return unsigned.
                const Money stored = v.stored == -v.owed && !v.owed.isZero() ? -part : part;
                // The UPDATE adds to what was settled before and matches only while sqje is still
                // the value read above, so a settlement made in between leaves RETURNING empty.
                // For a return shown as -80 and stored as 80, a part of -80 is added as 80. The
                // kept pointer stays valid because vouchers is not resized afterwards.
                updated.emplace_back(
                    &v,
                    db.rowsWithNext(u"UPDATE "_s + side.family.header + u" SET "_s + side.family.settledColumn
                                        + u" = COALESCE("_s + side.family.settledColumn
                                        + u", 0) + :part WHERE id = :id AND "_s + centsSql(u"sqje"_s)
                                        + u" = :stored RETURNING id"_s,
                                    {{u"part"_s, stored.bound(Money::kCents)},
                                     {u"id"_s, v.id},
                                     {u"stored"_s, v.stored.bound(Money::kCents)}}));
            }
            const QString wubi = WubiInitials(db, entry.partner);
            // Exactly one returned row proves that the voucher was still unchanged. Going in
            // voucher order makes the message name the first one that was not.
            for (const auto& [v, rows] : updated)
                if (rows.rows().size() != 1) throw SettlementRefused(owedChangedText(v->ywdh));
            result.vouchers = static_cast<int>(vouchers.size());
            result.booked = booked;

            const QString& partner = side.family.partner;
            // One row stands for all vouchers, their numbers joined by commas. The due amount is
            // the total before discount, and bcjk holds the booked money, without the part paid
            // from the deposit.
            db.execWithNext(u"INSERT INTO "_s + side.family.settlementTable + u" (ywdh, "_s + partner + u", "_s + partner + u"_jm, "_s
                        + partner + u"_wbjm, "_s + side.family.dueColumn + u", yhje, bcjk, jsfs, "_s + side.family.settlementPerson
                        + u", "_s + side.family.settlementDate + u", "_s + side.family.settlementMemo
                        + u", SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:ywdh, :partner, :jm, :wbjm, :due, :yhje, :bcjk, "
                          ":jsfs, :person, :rq, :memo, :tenant, :code, :name)"_s,
                    {{u"ywdh"_s, entry.numbers().join(u',')},
                     {u"partner"_s, entry.partner},
                     {u"jm"_s, PinyinInitials(entry.partner)},
                     {u"wbjm"_s, wubi},
                     {u"due"_s, entry.total.cents().bound(Money::kCents)},
                     {u"yhje"_s, discount.bound(Money::kCents)},
                     {u"bcjk"_s, booked.bound(Money::kCents)},
                     {u"jsfs"_s, entry.jsfs},
                     {u"person"_s, entry.person},
                     {u"rq"_s, entry.date.toString(u"yyyy-MM-dd"_s)},
                     {u"memo"_s, entry.memo},
                     {u"tenant"_s, context.TenantCode},
                     {u"code"_s, context.CurrentUserCode},
                     {u"name"_s, context.CurrentUserName}});
            QList<qint64> ids;
            for (const FoundVoucher& v : vouchers) ids << v.id;
            clearSettlementTicks(db, context, side, ids);
        }
        if (side.keepsPrepaid && !prepaidChange.isZero()) {
            // A customer is required only when the balance really changes; settlementCustomer may
            // have found none, or several of the same name.
            if (!entry.customer) throw SettlementRefused(kPrepaidChangedText);
            // Drawn only while the balance still holds it; a top-up meanwhile stays.
            Binds binds = tenantBind(context);
            binds.insert(u"id"_s, *entry.customer);
            binds.insert(u"delta"_s, prepaidChange.bound(Money::kCents));
            // The draw is tested apart from the net change. Taking 50 and keeping an excess of 20
            // changes the balance by -30, yet it must still hold the full 50.
            binds.insert(u"drawn"_s, drawnFromPrepaid(side, entry, split).bound(Money::kCents));
            const QString raised = u"COALESCE(yck, 0) + :delta"_s;
            const int changed = db.execAffected(
                u"UPDATE KHGL001 SET yck = "_s + raised + u" WHERE id = :id AND SOFT_ZFDMC = :tenant AND "_s
                    + centsSql(u"COALESCE(yck, 0)"_s) + u" >= :drawn AND "_s + inStoredRangeSql(raised),
                binds);
            // The UPDATE can miss because the new balance would not fit the stored range, or
            // because the customer or the money is no longer there. The count picks out the range
            // case, so the message gives the right reason.
            if (changed != 1) {
                const bool beyond = db.scalar(u"SELECT count(*) FROM KHGL001 WHERE id = :id AND SOFT_ZFDMC = :tenant "
                                              "AND NOT "_s + inStoredRangeSql(raised),
                                              binds)
                                        .toInt()
                                    > 0;
                throw SettlementRefused(beyond ? outOfStoredRangeText(u"预存款"_s) : kPrepaidChangedText);
            }
            result.prepaidChange = prepaidChange;
        }
    });
    return result;
}

}  // namespace axle::accounts
