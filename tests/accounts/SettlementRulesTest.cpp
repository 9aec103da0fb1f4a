// The settlement without its windows, on both engines: the spread over the
// ticked vouchers, the history row, the ticks reset, the prepaid balance,
// and the list's search conditions.

#include "SettlementFixture.h"

#include "support/MoneyPrinter.h"

#include <atomic>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// Checks the arithmetic and the writes of a settlement without any window. Most tests follow the
// same path: vouchers are inserted with their tick, tickedSelection turns the listed rows into a
// selection, an entry is filled from it, and settle writes vouchers, history and prepaid balance.
// Results are read back from the tables, mostly as "paid/tick" text, so "0/1" means untouched and
// "100/0" means settled. Refusals are tested both before writing, through settlementRefusal, and
// inside settle, where the stored data may have changed since it was shown.
class SettlementRulesTest : public SettlementTest {};

// One row of the settlement table test: the vouchers, what the user enters, and what the database
// must hold afterwards.
struct SettleCase {
    const char* name;
    bool receivable;
    // Amounts are stored positive for returns too; the TH or RT prefix makes them count against
    // the total. XS-1 of 100 with TH-2 of 30 owes 70.
    QList<std::pair<QString, double>> vouchers;  // number and amount, in id order; all ticked (returns: TH, RT)
    double storedPrepaid;                         // yck before
    double discount, amount;                      // D, B (T from the list, Y the stored balance)
    bool usePrepaid;
    bool keepChange;
    // In the order of vouchers, and positive for returns as well: a return of 100 refunded by 60
    // stores 60.
    QList<double> paidAfter;  // yisje / sfje as stored
    // The bcjk of the history row. It leaves out change handed back and whatever the prepaid
    // balance covered, but includes a surplus kept as deposit.
    double booked;
    double prepaidAfter;
    bool asksForChange;
};

// Money in cents, so that sums compare to the cent.
Money cents(const QVariant& v) { return Money::fromVariant(v).cents(); }

TEST_P(SettlementRulesTest, SpreadsTheAmountBooksOneHistoryRowAndKeepsThePrepaidBalance)
{
    // Three cases traced. Short with a discount: 20 + 100 = 120 is spread as 100 and 20. Kept as
    // deposit: 350 against 300 leaves 50, so the balance goes from 30 to 80 and the full 350 is
    // booked. Prepaid with a partial payment: of the 150 entered, 100 comes out of the balance and
    // 50 is booked, while the vouchers receive 100 and 50.
    const SettleCase cases[] = {
        {"sale only, short: first in full, rest on the second", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 0, 150,
         false, false, {100, 50}, 150, 0, false},
        {"discount and the rest settle both", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 20, 280, false, false,
         {100, 200}, 280, 0, false},
        {"short with a discount: the discount goes first", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 0, 20, 100,
         false, false, {100, 20}, 100, 0, false},
        {"paid over, change given back: what is kept is booked", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 30, 0,
         350, false, false, {100, 200}, 300, 30, true},
        {"paid over, kept as deposit", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 30, 0, 350, false, true,
         {100, 200}, 350, 80, true},
        {"return only", true, {{u"TH-1"_s, 100}}, 0, 0, -100, false, false, {100}, -100, 0, false},
        {"a refund short of the return", true, {{u"TH-1"_s, 100}}, 0, 0, -60, false, false, {60}, -60, 0, false},
        {"sale and return in full", true, {{u"XS-1"_s, 100}, {u"TH-2"_s, 30}}, 0, 0, 70, false, false, {100, 30}, 70,
         0, false},
        {"sale and return, paid short: the return nets first", true, {{u"XS-1"_s, 100}, {u"TH-2"_s, 30}}, 0, 0, 50,
         false, false, {80, 30}, 50, 0, false},
        {"return before the sale, paid short", true, {{u"TH-1"_s, 30}, {u"XS-2"_s, 100}}, 0, 0, 50, false, false,
         {30, 80}, 50, 0, false},
        {"a refund above the return, kept out of the deposit", true, {{u"TH-1"_s, 100}}, 80, 0, -150, false, true,
         {100}, -150, 30, true},
        {"refund of a return larger than the sale", true, {{u"XS-1"_s, 30}, {u"TH-2"_s, 100}}, 0, 0, -70, false,
         false, {30, 100}, -70, 0, false},
        {"prepaid balance larger than what is due", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 500, 0, 300, true,
         false, {100, 200}, 0, 200, false},
        {"prepaid balance smaller than what is due", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 100, 0, 300, true,
         false, {100, 200}, 200, 0, false},
        {"prepaid balance and a partial payment", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 100, 0, 150, true,
         false, {100, 50}, 50, 0, false},
        {"prepaid balance with a discount", true, {{u"XS-1"_s, 100}, {u"XS-2"_s, 200}}, 500, 20, 280, true, false,
         {100, 200}, 0, 220, false},
        {"supplier paid short", false, {{u"RK-1"_s, 100}, {u"RK-2"_s, 200}}, 0, 0, 150, false, false, {100, 50}, 150,
         0, false},
        {"supplier receipt and return with a discount", false, {{u"RK-1"_s, 100}, {u"RT-2"_s, 50}}, 0, 10, 40, false,
         false, {100, 50}, 40, 0, false},
        {"supplier receipt and return, paid short", false, {{u"RK-1"_s, 100}, {u"RT-2"_s, 50}}, 0, 0, 20, false,
         false, {70, 50}, 20, 0, false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same voucher numbers and customer name, so these tables are emptied
        // for each one. The history is left to grow, which is why it is compared with its size
        // before the settlement.
        db().exec(u"DELETE FROM XSGL001"_s);
        db().exec(u"DELETE FROM JHGL001"_s);
        db().exec(u"DELETE FROM KHGL001"_s);
        const SettlementSide& side = c.receivable ? receivableSide() : payableSide();
        const auto historyBefore = history(side).size();
        customer(u"东风汽修"_s, c.storedPrepaid);
        QList<qint64> ids;
        // Inserted in the order of the case, so that ids, c.vouchers and c.paidAfter can share one
        // index further down.
        for (const auto& [ywdh, amount] : c.vouchers)
            ids << voucher(side, ywdh, u"东风汽修"_s, amount, {{u"js_bs"_s, u"1"_s}});
        // Sums what the tenant's vouchers have received through the view instead of the table. The
        // balance check at the end of the loop needs returns to count negative here, although the
        // table stores their paid amount as positive.
        const auto signedReceived = [&] {
            Money sum;
            for (const Row& r : db().rows(u"SELECT "_s + side.family.settledColumn + u" AS paid FROM "_s
                                          + (c.receivable ? u"VIEW_XSGL001_TJ"_s : u"VIEW_JHGL001_001_TJ"_s) + u" WHERE SOFT_ZFDMC = :t"_s,
                                          {{u"t"_s, context().TenantCode}}))
                sum += cents(r.value(u"paid"_s));
            return sum;
        };
        const Money receivedBefore = signedReceived();

        // Builds the selection from the rows a window would list, so the signs and the order of
        // the amounts come from the same code the user's ticks go through.
        const TickedRows ticked = tickedSelection(side, tickedListRows(side));
        ASSERT_FALSE(ticked.twoPartners);
        ASSERT_TRUE(ticked.selection);
        SettlementEntry entry;
        entry.vouchers = ticked.selection->vouchers;
        entry.partner = ticked.selection->partner;
        // Only a side that keeps prepaid balances has a customer row to look up; for the other
        // side the entry goes without a customer and with a balance of zero.
        if (side.keepsPrepaid) entry.customer = settlementCustomer(db(), context(), entry.partner, {});
        entry.prepaid = side.keepsPrepaid ? storedPrepaid(db(), context(), entry.customer) : Money();
        entry.total = ticked.selection->owed;
        entry.discount = money(c.discount);
        // The discount lowers what is to be paid but not the total: 300 owed less 20 gives a net
        // of 280, while the history row's due column still shows 300.
        entry.net = entry.total - money(c.discount);
        entry.amount = money(c.amount);
        entry.usePrepaid = c.usePrepaid;
        entry.keepChangeAsDeposit = c.keepChange;
        entry.jsfs = u"现金"_s;
        entry.person = u"张三"_s;
        entry.date = QDate(2024, 3, 20);
        entry.memo = u"三月"_s;
        // Asked when the amount goes beyond the net in its own direction: 350 against 300, but
        // also a refund of -150 against -100.
        EXPECT_EQ(settlementAsksForChange(side, entry), c.asksForChange);
        EXPECT_FALSE(settlementRefusal(side, entry));

        const SettlementResult result = settle(db(), context(), side, entry);
        EXPECT_EQ(result.vouchers, c.vouchers.size());
        for (qsizetype i = 0; i < ids.size(); ++i)
            EXPECT_EQ(paidAndTick(side, ids.at(i)), QString::number(c.paidAfter.at(i)) + u"/0"_s) << i;
        const auto rows = history(side);
        ASSERT_EQ(rows.size(), historyBefore + 1);
        const Row& h = rows.back();
        // The numbers are stored as one list with commas, the form in which the history search
        // looks for whole elements.
        EXPECT_EQ(h.value(u"ywdh"_s).toString(), entry.numbers().join(u','));
        EXPECT_EQ(h.value(side.family.partner).toString(), u"东风汽修"_s);
        EXPECT_EQ(h.value(side.family.partner + u"_jm"_s).toString(), u"DFQX"_s);
        EXPECT_EQ(cents(h.value(side.family.dueColumn)), entry.total);
        EXPECT_DOUBLE_EQ(h.value(u"yhje"_s).toDouble(), c.discount);
        EXPECT_DOUBLE_EQ(h.value(u"bcjk"_s).toDouble(), c.booked);
        EXPECT_EQ(h.value(side.family.settlementPerson).toString(), u"张三"_s);
        EXPECT_EQ(h.value(side.family.settlementDate).toString().left(10), u"2024-03-20"_s);
        EXPECT_EQ(h.value(side.family.settlementMemo).toString(), u"三月"_s);
        EXPECT_EQ(h.value(u"soft_zfdmc"_s).toString(), context().TenantCode);
        EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), c.prepaidAfter);
        // What the vouchers received = booked + discount + what came out of the prepaid balance.
        const Money prepaidMoved = Money::fromDouble(prepaid(u"东风汽修"_s) - c.storedPrepaid).cents();
        // Ties the three tables together. With a balance of 500, a discount of 20 and 300 owed,
        // the balance moves by -280 and nothing is booked: 300 = 0 + 20 + 280. For a deposit the
        // movement is positive and is taken off: 300 = 350 + 0 - 50.
        EXPECT_EQ(signedReceived() - receivedBefore,
                  cents(h.value(u"bcjk"_s)) + cents(h.value(u"yhje"_s)) - prepaidMoved);
        EXPECT_EQ(result.prepaidChange, prepaidMoved);
    }
}

// Works on entries alone, with no voucher or customer stored, as these rules compare the entered
// figures with each other.
TEST_P(SettlementRulesTest, RefusesAmountsAgainstWhatIsOwed)
{
    SettlementEntry entry;
    entry.total = entry.net = money(100);
    entry.amount = money(-10);
    EXPECT_EQ(settlementRefusal(receivableSide(), entry), u"[本次收款]与[应收金额]的正负不符,请重新输入!"_s);
    entry.amount = money(50);
    entry.discount = money(120);
    EXPECT_EQ(settlementRefusal(receivableSide(), entry), u"[优惠金额]超出[应收金额],请重新输入!"_s);
    entry.discount = Money();
    entry.amount = money(120);
    // The receivable side accepts 120 against 100 because the surplus can be given back as change.
    // The payable side refuses the same entry just below.
    EXPECT_FALSE(settlementRefusal(receivableSide(), entry));
    EXPECT_EQ(settlementRefusal(payableSide(), entry), u"[本次付款]大于[应付金额],请重新输入!"_s);
    // A negative total turns the sign rule around: -100 is now accepted, and a positive 5 is the
    // mismatch.
    entry.total = entry.net = money(-100);
    entry.amount = money(-100);
    EXPECT_FALSE(settlementRefusal(receivableSide(), entry));
    entry.amount = money(5);
    EXPECT_EQ(settlementRefusal(receivableSide(), entry), u"[本次收款]与[应收金额]的正负不符,请重新输入!"_s);
}

// A refund above a return whose surplus is kept as deposit draws the surplus
// from the customer's deposit: refused, with nothing written, unless the
// deposit holds it (the payable side, without deposits, refuses any surplus).
TEST_P(SettlementRulesTest, ARefundAboveTheReturnIsKeptAsDepositOnlyOutOfADepositThatHoldsIt)
{
    const SettlementSide& side = receivableSide();
    const QString above = u"[本次收款]大于[应收金额],请重新输入!"_s;
    // The surplus is 50 in each case, 150 refunded on a return of 100. What differs is the balance
    // the window showed and the one stored when settle runs. With 80 shown and 20 stored the first
    // check passes and settle itself has to refuse, with its own text.
    const struct {
        const char* what;
        double shown, stored;  // Y in the window, yck as stored
        bool keepAsDeposit;
        std::optional<QString> refusal;  // before anything is written
        std::optional<QString> refusedBySettle;
        double prepaidAfter;
    } cases[] = {
        {"no deposit", 0, 0, true, above, above, 0},
        {"a deposit short of the surplus", 30, 30, true, above, above, 30},
        {"the deposit drawn meanwhile", 80, 20, true, std::nullopt, kPrepaidChangedText, 20},
        {"the surplus given back", 0, 0, false, std::nullopt, std::nullopt, 0},
        {"a deposit that holds it", 80, 80, true, std::nullopt, std::nullopt, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(u"DELETE FROM XSGL001"_s);
        db().exec(u"DELETE FROM KHGL001"_s);
        customer(u"东风汽修"_s, c.stored);
        const qint64 id = voucher(side, u"TH-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
        const auto historyBefore = history(side).size();
        // The customer row must exist by now, because depositEntry looks it up while it builds the
        // entry.
        SettlementEntry entry = depositEntry({{u"TH-1"_s, money(-100)}}, -100, -150);
        entry.prepaid = money(c.shown);
        entry.keepChangeAsDeposit = c.keepAsDeposit;
        EXPECT_TRUE(settlementAsksForChange(side, entry));
        EXPECT_EQ(settlementRefusal(side, entry), c.refusal);
        if (c.refusedBySettle) {
            // Caught by hand instead of with EXPECT_THROW, since the text shown to the user is
            // checked as well. Without the ADD_FAILURE a settlement that goes through would be
            // reported only by its side effects.
            try {
                settle(db(), context(), side, entry);
                ADD_FAILURE() << "not refused";
            } catch (const SettlementRefused& refused) {
                EXPECT_EQ(refused.text(), *c.refusedBySettle);
            }
            // Still unpaid and still ticked, with no history row: the refusal must leave all of it
            // as it was, so that the user can correct the entry and try again.
            EXPECT_EQ(paidAndTick(side, id), u"0/1"_s);
            EXPECT_EQ(history(side).size(), historyBefore);
        } else {
            settle(db(), context(), side, entry);
            EXPECT_EQ(paidAndTick(side, id), u"100/0"_s);
            ASSERT_EQ(history(side).size(), historyBefore + 1);
            // Kept as deposit, the whole 150 leaves the till and the balance pays for the extra 50
            // (80 to 30). Given back, only the 100 of the return is booked.
            EXPECT_DOUBLE_EQ(history(side).back().value(u"bcjk"_s).toDouble(), c.keepAsDeposit ? -150 : -100);
        }
        EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), c.prepaidAfter);
    }
}

// Three ticked vouchers, of which one is settled. The others differ from it just by a longer
// number or by the tenant, so a loose condition in either of the updates would change them.
TEST_P(SettlementRulesTest, SettlesTheTenantsVouchersByExactNumberAndResetsOnlyTheirTicks)
{
    const SettlementSide& side = receivableSide();
    const qint64 settled = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 longer = voucher(side, u"XS-10"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 foreign =
        voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    customer(u"东风汽修"_s, 40);
    customer(u"东风汽修"_s, 40, kOtherTenant);

    // The 100 owed is paid with 150, which leaves 50 to be kept. entry.prepaid is left unset, as
    // if the dialog had read no balance.
    const SettlementEntry entry = depositEntry({{u"XS-1"_s, money(100)}}, 100, 150);
    // A top-up written by another workstation after the dialog read the balance (0).
    db().exec(u"UPDATE KHGL001 SET yck = 70 WHERE SOFT_ZFDMC = :t"_s, {{u"t"_s, context().TenantCode}});

    EXPECT_EQ(settle(db(), context(), side, entry).vouchers, 1);
    EXPECT_EQ(paidAndTick(side, settled), u"100/0"_s);
    EXPECT_EQ(paidAndTick(side, longer), u"0/1"_s);
    EXPECT_EQ(paidAndTick(side, foreign), u"0/1"_s);
    // 70 stored now plus the surplus of 50. Writing the balance from the entry would give 0 + 50
    // and lose the top-up.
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
    // Paying 200 on 100 with the change kept makes the settlement touch voucher, history and
    // customer, so a failure at the history row shows whether the other two are undone.
    EXPECT_THROW(settle(db(), context(), side, depositEntry({{u"XS-1"_s, money(100)}}, 100, 200)), DbError);
    EXPECT_EQ(paidAndTick(side, id), u"0/1"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 0);
}

// Follows one set of vouchers through changing ticks: none, two of one partner, a second name, and
// then one name with two customer codes.
TEST_P(SettlementRulesTest, TicksArePartnersAndTotalsOfTheWindowsRows)
{
    const SettlementSide& side = receivableSide();
    const qint64 a = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"khdm"_s, u"K1"_s}});
    const qint64 b = voucher(side, u"TH-2"_s, u"东风汽修"_s, 30);
    const qint64 c = voucher(side, u"XS-3"_s, u"华通汽修"_s, 50);
    const qint64 d = voucher(side, u"XS-4"_s, u"东风汽修"_s, 50, {{u"khdm"_s, u"K2"_s}});
    EXPECT_FALSE(tickedSelection(side, tickedListRows(side)).selection);
    writeSettlementTicks(db(), context(), side, {{a, true}, {b, true}});
    const TickedRows ticked = tickedSelection(side, tickedListRows(side));
    ASSERT_TRUE(ticked.selection);
    EXPECT_EQ(ticked.selection->partner, u"东风汽修"_s);
    // TH-2 carries no customer code. An empty code does not count as a second customer, and the
    // selection takes the code from XS-1.
    EXPECT_EQ(ticked.selection->partnerCode, u"K1"_s);
    EXPECT_EQ(ticked.selection->owed, money(70));  // the return counts against the sale
    ASSERT_EQ(ticked.selection->vouchers.size(), 2);
    // The amounts owed keep their sign in the selection: the return of 30 is handed on as -30,
    // which is what brings the total to 70.
    EXPECT_EQ(ticked.selection->vouchers.at(1).owed, money(-30));
    writeSettlementTicks(db(), context(), side, {{c, true}});
    EXPECT_TRUE(tickedSelection(side, tickedListRows(side)).twoPartners);
    // One name, two customers.
    writeSettlementTicks(db(), context(), side, {{c, false}, {d, true}});
    // XS-1 and XS-4 share the name but have codes K1 and K2. Going by name alone would settle the
    // debts of two customers as one.
    EXPECT_TRUE(tickedSelection(side, tickedListRows(side)).twoPartners);
    // Only the ids passed in are cleared. TH-2 was not among them and stays ticked.
    clearSettlementTicks(db(), context(), side, {a, d});
    EXPECT_EQ(paidAndTick(side, a), u"0/0"_s);
    EXPECT_EQ(paidAndTick(side, b), u"0/1"_s);
}

// Two customers of one name keep their own prepaid balance: the vouchers'
// customer code finds the row.
TEST_P(SettlementRulesTest, ThePrepaidBalanceIsTheCustomersRow)
{
    const SettlementSide& side = receivableSide();
    // Inserted directly because the customer helper sets no code, and the code in bm is what tells
    // the two rows apart.
    const qint64 first = insert(u"KHGL001"_s, {{u"mc"_s, u"东风汽修"_s}, {u"bm"_s, u"K1"_s}, {u"yck"_s, 100}});
    const qint64 second = insert(u"KHGL001"_s, {{u"mc"_s, u"东风汽修"_s}, {u"bm"_s, u"K2"_s}, {u"yck"_s, 40}});
    // Two rows fit the name and no code is given, so no customer is returned rather than one of
    // the two.
    EXPECT_FALSE(settlementCustomer(db(), context(), u"东风汽修"_s, {}));
    EXPECT_EQ(settlementCustomer(db(), context(), u"东风汽修"_s, u"K2"_s), second);
    voucher(side, u"XS-1"_s, u"东风汽修"_s, 30, {{u"khdm"_s, u"K2"_s}, {u"js_bs"_s, u"1"_s}});
    const TickedRows ticked = tickedSelection(side, tickedListRows(side));
    ASSERT_TRUE(ticked.selection);
    SettlementEntry entry = depositEntry(ticked.selection->vouchers, 30, 30);
    // depositEntry searched by name alone and found nobody here. The customer is set again with
    // the code taken from the ticked voucher, and the balance has to be read after that.
    entry.customer = settlementCustomer(db(), context(), entry.partner, ticked.selection->partnerCode);
    entry.prepaid = storedPrepaid(db(), context(), entry.customer);
    EXPECT_EQ(entry.prepaid, money(40));
    entry.usePrepaid = true;
    settle(db(), context(), side, entry);
    const auto yck = [&](qint64 id) {
        return db().scalar(u"SELECT yck FROM KHGL001 WHERE id = :id"_s, {{u"id"_s, id}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(yck(first), 100);
    // The 30 owed comes wholly out of the 40 of customer K2, leaving 10, while the namesake's 100
    // stays as it was.
    EXPECT_DOUBLE_EQ(yck(second), 10);
}

// A voucher that no longer owes what the window showed refuses the whole
// settlement, and so does a prepaid balance drawn meanwhile.
TEST_P(SettlementRulesTest, RefusesVouchersThatNoLongerOweWhatWasShown)
{
    const SettlementSide& side = receivableSide();
    const qint64 a = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 b = voucher(side, u"XS-2"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    customer(u"东风汽修"_s, 50);
    // Read before the updates below, so it stands for the amounts a window still shows while
    // another workstation changes the data.
    const QList<SettledVoucher> shown = tickedSelection(side, tickedListRows(side)).selection->vouchers;
    db().exec(u"UPDATE XSGL001 SET yisje = 40 WHERE id = :id"_s, {{u"id"_s, b}});
    try {
        // XS-1 still owes its 100 but XS-2 now owes 60. The first voucher must stay unpaid too, as
        // a part of a settlement would not match the amount the user entered.
        settle(db(), context(), side, depositEntry(shown, 200, 200));
        ADD_FAILURE() << "not refused";
    } catch (const SettlementRefused& refused) {
        EXPECT_EQ(refused.text(), owedChangedText(u"XS-2"_s));
    }
    EXPECT_EQ(paidAndTick(side, a), u"0/1"_s);
    EXPECT_TRUE(history(side).empty());

    // Restores the voucher, so that the prepaid balance is the one difference left: 50 in the
    // entry against 20 stored.
    db().exec(u"UPDATE XSGL001 SET yisje = 0 WHERE id = :id"_s, {{u"id"_s, b}});
    SettlementEntry entry = depositEntry(shown, 200, 200);
    entry.prepaid = money(50);
    entry.usePrepaid = true;
    db().exec(u"UPDATE KHGL001 SET yck = 20"_s);  // drawn by another workstation
    EXPECT_THROW(settle(db(), context(), side, entry), SettlementRefused);
    EXPECT_EQ(paidAndTick(side, a), u"0/1"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 20);
}

// Two workstations settling one voucher at once: one settles it, the other is refused.
TEST_P(SettlementRulesTest, TwoConnectionsSettlingOneVoucherAtOnceLoseNothing)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "several workstations run on PostgreSQL";
    const SettlementSide& side = receivableSide();
    const qint64 id = voucher(side, u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    customer(u"东风汽修"_s, 0);
    // A part payment of 60 on 100, so the voucher still owes 40 after the first settlement. The
    // second is therefore refused because 40 is not the 100 in its entry, and not because nothing
    // is left to pay. Both threads read this one entry and neither changes it.
    const SettlementEntry entry = depositEntry(tickedSelection(side, tickedListRows(side)).selection->vouchers, 100, 60);
    // Several rounds give the two threads more chances to overlap. Just the paid amount and the
    // history are reset; the tick stays cleared after the first round, so settle must go by the
    // entry's vouchers and not by their ticks.
    for (int round = 0; round < 5; ++round) {
        db().exec(u"UPDATE XSGL001 SET yisje = 0"_s);
        db().exec(u"DELETE FROM XSGL005"_s);
        std::atomic<int> settled{0}, refused{0};
        const auto settleOnce = [&] {
            // Each thread needs a connection of its own, as the race is between two database
            // sessions. An exception other than SettlementRefused would leave the thread function
            // and end the whole process.
            auto conn = scratch().connect();
            try {
                settle(*conn, context(), side, entry);
                ++settled;
            } catch (const SettlementRefused&) {
                ++refused;
            }
        };
        std::thread first(settleOnce), second(settleOnce);
        first.join();
        second.join();
        EXPECT_EQ(settled.load(), 1);
        EXPECT_EQ(refused.load(), 1);
        // Two settlements that both got through would show up as 120 paid, or as 60 paid with two
        // history rows.
        EXPECT_EQ(paidAndTick(side, id), u"60/0"_s);
        EXPECT_EQ(history(side).size(), 1u);
    }
}

// Needs no database, so it is a plain TEST and runs once instead of once per engine.
TEST(SettlementSpread, ReturnsNetFirstAndTheRestGoesInOrder)
{
    const auto m = [](double v) { return Money::fromDouble(v); };
    const auto text = [](const QList<Money>& parts) {
        QStringList t;
        for (const Money& p : parts) t << p.trimmedText();
        return t.join(u' ');
    };
    EXPECT_EQ(text(spreadCredit({m(100), m(200)}, m(150), false)), u"100 50"_s);
    // The return is settled in full and adds its 30 to the 90 paid, which makes 120 for the sales
    // in order: 100 for the first and 20 for the second.
    EXPECT_EQ(text(spreadCredit({m(100), m(-30), m(50)}, m(90), false)), u"100 -30 20"_s);
    EXPECT_EQ(text(spreadCredit({m(100), m(-30)}, m(0), false)), u"30 -30"_s);
    // The mirrored case, with a net refund and the last argument true: the sale's 30 is covered
    // first, and the return is then settled by 50 + 30 = 80 of its 100.
    EXPECT_EQ(text(spreadCredit({m(-100), m(30)}, m(-50), true)), u"-80 30"_s);
    // Nothing is paid, yet both are settled, since the return covers the sale exactly.
    EXPECT_EQ(text(spreadCredit({m(100), m(-100)}, m(0), false)), u"100 -100"_s);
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
    // DH vouchers belong to none of the three kinds: the two purchase cases below ask for all
    // kinds between them, and neither lists this one.
    voucher(purchases, u"DH-20240313-1"_s, u"东风配件"_s, 100);

    // The order of the flags is sales or receipts, transfers, returns, for both sides.
    const auto search = [](std::array<bool, 3> kinds, bool exact = false, QString partner = {}) {
        SettlementSearch s;
        s.kinds = kinds;
        s.exact = exact;
        s.partner = std::move(partner);
        return s;
    };
    // The searches built here without the helper leave the kinds at their default, which the
    // expected lists show to be all three: a sale, a transfer and a return turn up among them.
    SettlementSearch fromOnly;
    fromOnly.from = QDate(2024, 3, 11);
    SettlementSearch upTo;
    upTo.to = QDate(2024, 3, 11);
    SettlementSearch range = fromOnly;
    range.to = QDate(2024, 3, 12);
    SettlementSearch byNumber;
    byNumber.ywdh = u"0311"_s;
    SettlementSearch byInvoiceExact;
    // Exact also applies to the invoice kind: the text given is a part of the stored one, so the
    // case expects nothing.
    byInvoiceExact.exact = true;
    byInvoiceExact.fplx = u"普通"_s;
    SettlementSearch byPayment;
    byPayment.fkfs = u"现"_s;
    // Expected numbers are in list order, oldest first, the reverse of the history list. The
    // lower-case initials are matched as contained against the stored upper-case ones, so case
    // must not matter there.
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
    // With no kind chosen there is no query at all, so a caller has to test the result before it
    // uses the SQL.
    for (const SettlementSide* side : {&sales, &purchases}) {
        EXPECT_FALSE(settlementListQuery(context(), *side, search({false, false, false})));
        EXPECT_FALSE(settlementTotalsQuery(context(), *side, search({false, false, false})));
    }
}

// Returns lower both figures. For the first partner the amount is 100 - 30 = 70 and the margin is
// (100 - 60) - (30 - 20) = 30; for the second they are 50 and 50 - 10 = 40.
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

// Covers the TEST_P tests of this fixture; SettlementSpread is a plain TEST and is not part of it.
AXLE_ON_BOTH_ENGINES(SettlementRulesTest);

}  // namespace axle::test
