// The settlement without its windows, on both engines: the spread over the
// ticked vouchers, the history row, the ticks reset, the prepaid balance,
// and the list's search conditions.

#include "SettlementFixture.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

class SettlementRulesTest : public SettlementTest {};

struct SettleCase {
    const char* name;
    bool receivable;
    QList<std::pair<QString, double>> vouchers;  // number and amount, in id order; all settled
    double storedPrepaid;                         // yck before
    double total, discount, amount;               // T, D, B (Y is the stored balance)
    bool usePrepaid;
    bool keepChange;
    QList<double> paidAfter;
    double booked;
    double prepaidAfter;
    bool asksForChange;
};

TEST_P(SettlementRulesTest, SpreadsTheAmountBooksOneHistoryRowAndKeepsThePrepaidBalance)
{
    const SettleCase cases[] = {
        {"short of the total: first in full, rest on the second", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 300,
         0, 150, false, false, {100, 50}, 150, 0, false},
        {"discount and the rest settle both", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 300, 20, 280, false,
         false, {100, 200}, 280, 0, false},
        {"short with a discount: the discount goes to the first", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 300,
         20, 100, false, false, {100, 20}, 100, 0, false},
        {"paid over, change given back", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 30, 300, 0, 350, false, false,
         {100, 200}, 350, 30, true},
        {"paid over, kept as deposit", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 30, 300, 0, 350, false, true,
         {100, 200}, 350, 80, true},
        {"returns only", true, {{u"TH-1"_s, 100}}, 0, -100, 0, -100, false, false, {100}, -100, 0, false},
        {"prepaid balance used up", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 500, 300, 0, 300, true, false,
         {100, 200}, 200, 0, false},
        {"supplier paid short", false, {{u"RK-1"_s, 100}, {u"RK-2"_s, 200}}, 0, 300, 0, 150, false, false, {100, 50},
         150, 0, false},
        {"supplier paid with a discount", false, {{u"RK-1"_s, 100}, {u"RT-2"_s, 200}}, 0, 300, 20, 280, false, false,
         {100, 200}, 280, 0, false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"DELETE FROM XSGL001"_s);
        db().exec(u"DELETE FROM JHGL001"_s);
        db().exec(u"DELETE FROM KHGL001"_s);
        const SettlementSide& side = c.receivable ? receivableSide() : payableSide();
        const auto historyBefore = history(side).size();
        customer(u"东风汽修"_s, c.storedPrepaid);
        QList<qint64> ids;
        SettlementEntry entry;
        for (const auto& [ywdh, amount] : c.vouchers) {
            ids << voucher(side, ywdh, u"东风汽修"_s, amount, {{u"js_bs"_s, u"1"_s}});
            entry.vouchers << ywdh;
        }
        entry.partner = u"东风汽修"_s;
        entry.prepaid = c.storedPrepaid;
        entry.total = c.total;
        entry.discount = c.discount;
        entry.net = c.total - c.discount;
        entry.amount = c.amount;
        entry.usePrepaid = c.usePrepaid;
        entry.keepChangeAsDeposit = c.keepChange;
        entry.jsfs = u"现金"_s;
        entry.person = u"张三"_s;
        entry.date = QDate(2024, 3, 20);
        entry.memo = u"三月"_s;
        EXPECT_EQ(settlementAsksForChange(side, entry), c.asksForChange);

        const SettlementResult result = settle(db(), context(), side, entry);
        EXPECT_EQ(result.vouchers, c.vouchers.size());
        for (qsizetype i = 0; i < ids.size(); ++i)
            EXPECT_EQ(paidAndTick(side, ids.at(i)), QString::number(c.paidAfter.at(i)) + u"/0"_s) << i;
        const auto rows = history(side);
        ASSERT_EQ(rows.size(), historyBefore + 1);
        const Row& h = rows.back();
        EXPECT_EQ(h.value(u"ywdh"_s).toString(), entry.vouchers.join(u','));
        EXPECT_EQ(h.value(side.partnerColumn).toString(), u"东风汽修"_s);
        EXPECT_EQ(h.value(side.partnerColumn + u"_jm"_s).toString(), u"DFQX"_s);
        EXPECT_DOUBLE_EQ(h.value(side.dueColumn).toDouble(), c.total);
        EXPECT_DOUBLE_EQ(h.value(u"yhje"_s).toDouble(), c.discount);
        EXPECT_DOUBLE_EQ(h.value(u"bcjk"_s).toDouble(), c.booked);
        EXPECT_EQ(h.value(side.personColumn).toString(), u"张三"_s);
        EXPECT_EQ(h.value(side.dateColumn).toString().left(10), u"2024-03-20"_s);
        EXPECT_EQ(h.value(side.memoColumn).toString(), u"三月"_s);
        EXPECT_EQ(h.value(u"soft_zfdmc"_s).toString(), context().TenantCode);
        EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), c.prepaidAfter);
    }
}

TEST_P(SettlementRulesTest, SettlesTheTenantsVouchersByExactNumberAndResetsOnlyTheirTicks)
{
    const SettlementSide& side = receivableSide();
    const qint64 settled = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 longer = voucher(side, u"XS-10"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 foreign =
        voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    customer(u"东风汽修"_s, 40);
    customer(u"东风汽修"_s, 40, kOtherTenant);

    const SettlementEntry entry = depositEntry({u"XS-1"_s}, 100, 150);
    // A top-up written by another workstation after the dialog read the balance (0).
    db().exec(u"UPDATE KHGL001 SET yck = 70 WHERE SOFT_ZFDMC = :t"_s, {{u"t"_s, context().TenantCode}});

    EXPECT_EQ(settle(db(), context(), side, entry).vouchers, 1);
    EXPECT_EQ(paidAndTick(side, settled), u"100/0"_s);
    EXPECT_EQ(paidAndTick(side, longer), u"0/1"_s);
    EXPECT_EQ(paidAndTick(side, foreign), u"0/1"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 120);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s, kOtherTenant), 40);
}

TEST_P(SettlementRulesTest, AFailingSettlementWritesNothing)
{
    const SettlementSide& side = receivableSide();
    const qint64 id = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    customer(u"东风汽修"_s, 0);
    // The history row cannot be written.
    db().exec(u"ALTER TABLE XSGL005 RENAME COLUMN jsfs TO jsfs_old"_s);
    EXPECT_THROW(settle(db(), context(), side, depositEntry({u"XS-1"_s}, 100, 200)), DbError);
    EXPECT_EQ(paidAndTick(side, id), u"0/1"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 0);
}

TEST_P(SettlementRulesTest, TicksArePartnersAndTotalsOfTheTenant)
{
    const SettlementSide& side = receivableSide();
    const qint64 a = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100);
    const qint64 b = voucher(side, u"TH-2"_s, u"东风汽修"_s, 30);
    const qint64 c = voucher(side, u"XS-3"_s, u"华通汽修"_s, 50);
    voucher(side, u"XS-4"_s, u"别家"_s, 50, {{u"js_bs"_s, u"1"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    EXPECT_FALSE(tickedTotal(db(), context(), side));
    writeSettlementTicks(db(), context(), side, {{a, true}, {b, true}});
    EXPECT_EQ(tickedPartners(db(), context(), side), QStringList{u"东风汽修"_s});
    const auto total = tickedTotal(db(), context(), side);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->partner, u"东风汽修"_s);
    EXPECT_DOUBLE_EQ(total->owed, 70);  // the return counts against the sale
    writeSettlementTicks(db(), context(), side, {{c, true}});
    EXPECT_EQ(tickedPartners(db(), context(), side).size(), 2);
    clearSettlementTicks(db(), context(), side, {a, c});
    EXPECT_EQ(paidAndTick(side, a), u"0/0"_s);
    EXPECT_EQ(paidAndTick(side, b), u"0/1"_s);
}

TEST_P(SettlementRulesTest, SearchNarrowsByKindPartnerNumberAndDates)
{
    const SettlementSide& sales = receivableSide();
    voucher(sales, u"XS-20240310-1"_s, u"东风汽修"_s, 100, {{u"fkfs"_s, u"现金"_s}});
    voucher(sales, u"DB-20240311-1"_s, u"华通汽修"_s, 100, {{u"ywrq"_s, u"2024-03-11"_s}, {u"fplx"_s, u"普通发票"_s}});
    voucher(sales, u"TH-20240312-1"_s, u"东风汽修"_s, 100, {{u"ywrq"_s, u"2024-03-12"_s}});
    voucher(sales, u"XS-20240313-1"_s, u"东风汽修"_s, 100, {{u"rk_bs"_s, u"1"_s}});          // not booked
    voucher(sales, u"XS-20240314-1"_s, u"东风汽修"_s, 100, {{u"yisje"_s, 100}});             // nothing owed
    voucher(sales, u"XS-20240315-1"_s, u"东风汽修"_s, 100, {{u"SOFT_ZFDMC"_s, kOtherTenant}});  // not ours
    const SettlementSide& purchases = payableSide();
    voucher(purchases, u"RK-20240310-1"_s, u"东风配件"_s, 100);
    voucher(purchases, u"RD-20240311-1"_s, u"东风配件"_s, 100);
    voucher(purchases, u"RT-20240312-1"_s, u"东风配件"_s, 100);
    voucher(purchases, u"DH-20240313-1"_s, u"东风配件"_s, 100);

    const auto search = [](std::array<bool, 3> kinds, bool exact = false, QString partner = {}) {
        SettlementSearch s;
        s.kinds = kinds;
        s.exact = exact;
        s.partner = std::move(partner);
        return s;
    };
    SettlementSearch fromOnly;
    fromOnly.from = QDate(2024, 3, 11);
    SettlementSearch upTo;
    upTo.to = QDate(2024, 3, 11);
    SettlementSearch range = fromOnly;
    range.to = QDate(2024, 3, 12);
    SettlementSearch byNumber;
    byNumber.ywdh = u"0311"_s;
    SettlementSearch byInvoiceExact;
    byInvoiceExact.exact = true;
    byInvoiceExact.fplx = u"普通"_s;
    SettlementSearch byPayment;
    byPayment.fkfs = u"现"_s;
    const struct {
        const char* name;
        bool receivable;
        SettlementSearch search;
        QString expected;
    } cases[] = {
        {"all kinds", true, search({true, true, true}), u"XS-20240310-1 DB-20240311-1 TH-20240312-1"_s},
        {"sales and returns", true, search({true, false, true}), u"XS-20240310-1 TH-20240312-1"_s},
        {"transfers only", true, search({false, true, false}), u"DB-20240311-1"_s},
        {"partner contained", true, search({true, true, true}, false, u"华通"_s), u"DB-20240311-1"_s},
        {"initials contained", true, search({true, true, true}, false, u"dfq"_s), u"XS-20240310-1 TH-20240312-1"_s},
        {"partner exact by part finds nothing", true, search({true, true, true}, true, u"华通"_s), QString()},
        {"partner exact by initials", true, search({true, true, true}, true, u"HTQX"_s), u"DB-20240311-1"_s},
        {"number contained", true, byNumber, u"DB-20240311-1"_s},
        {"payment kind contained", true, byPayment, u"XS-20240310-1"_s},
        {"invoice kind exact by part", true, byInvoiceExact, QString()},
        {"from alone is that day", true, fromOnly, u"DB-20240311-1"_s},
        {"to alone is up to it", true, upTo, u"XS-20240310-1 DB-20240311-1"_s},
        {"both dates", true, range, u"DB-20240311-1 TH-20240312-1"_s},
        {"supplier transfers only", false, search({false, true, false}), u"RD-20240311-1"_s},
        {"supplier receipts and returns", false, search({true, false, true}), u"RK-20240310-1 RT-20240312-1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto q = settlementListQuery(context(), c.receivable ? sales : purchases, c.search);
        ASSERT_TRUE(q);
        QStringList found;
        for (const Row& r : db().rows(q->sql, q->binds)) found << r.value(u"ywdh"_s).toString();
        EXPECT_EQ(found.join(u' '), c.expected);
    }
    for (const SettlementSide* side : {&sales, &purchases}) {
        EXPECT_FALSE(settlementListQuery(context(), *side, search({false, false, false})));
        EXPECT_FALSE(settlementTotalsQuery(context(), *side, search({false, false, false})));
    }
}

TEST_P(SettlementRulesTest, TotalsArePerPartnerWithReturnsNetted)
{
    const SettlementSide& sales = receivableSide();
    voucher(sales, u"XS-1"_s, u"东风汽修"_s, 100, {{u"jhje"_s, 60}});
    voucher(sales, u"TH-2"_s, u"东风汽修"_s, 30, {{u"jhje"_s, 20}});
    voucher(sales, u"XS-3"_s, u"华通汽修"_s, 50, {{u"jhje"_s, 10}});
    const auto q = settlementTotalsQuery(context(), sales, SettlementSearch{});
    ASSERT_TRUE(q);
    QStringList found;
    for (const Row& r : db().rows(q->sql, q->binds))
        found << r.value(u"khmc"_s).toString() + u':' + QString::number(r.value(u"sqje"_s).toDouble()) + u':'
                     + QString::number(r.value(u"pjlr"_s).toDouble());
    EXPECT_EQ(found.join(u' '), u"东风汽修:70:30 华通汽修:50:40"_s);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(SettlementRulesTest);

}  // namespace axle::test
