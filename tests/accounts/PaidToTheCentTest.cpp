#include "purchasing/ReceiptVoucherFixture.h"

#include "accounts/Settlement.h"
#include "accounts/StatisticsQuery.h"
#include "accounts/StatisticsReports.h"
#include "common/Money.h"
#include "common/StockMatch.h"
#include "purchasing/PurchaseIssue.h"
#include "support/MoneyPrinter.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;
using namespace axle::vouchers;
using namespace axle::purchasing;

// Receipts whose lines multiply and add to decimals a double does not hold
// (3 x 1.10, 0.10 + 0.20), entered and issued as the windows do with money
// paid on the spot. What is paid to the cent is paid: on SQLite the stored
// amounts are REALs, so every comparison of what is owed goes by cents.
class PaidToTheCentTest : public ReceiptVoucherTest {
protected:
    struct Case {
        const char* ywdh;
        std::vector<std::pair<double, double>> lines;  // quantity, price
        const char* paid;
        const char* total;
        const char* paymentState;  // the statistics' and history's 付款状态 it matches
        bool owing;                // still in the payables list
    };

    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = u"JJRK"_s;
    }

    static Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

    // Enters the lines through the line save and issues the receipt directly
    // with the amount paid on the spot; returns the total the lines came to.
    Money receive(const Case& c)
    {
        const QString ywdh = QString::fromLatin1(c.ywdh);
        header(ywdh, u"1"_s, {{u"gysmc"_s, u"东风配件"_s}, {u"ywrq"_s, u"2024-03-14"_s}});
        vouchers::VoucherHeader h = voucherHeader(ywdh);
        int n = 0;
        for (const auto& [quantity, price] : c.lines) {
            vouchers::LineValues entry;
            entry.pjbm = u"P-"_s + QString::number(++n);
            entry.pjmc = u"刹车片"_s;
            entry.ck = u"总库"_s;
            entry.sl = Money::fromDouble(quantity);
            entry.price = Money::fromDouble(price);
            h.total = savePurchaseLine(db(), context(), h, entry);
        }
        issuePurchaseVoucher(db(), context(), h, {Money(), money(c.paid), Money()}, IssueMode::Direct, clockTime());
        return h.total;
    }

    QStringList numbers(const QString& sql, const Binds& binds) { return column(sql, u"ywdh"_s, binds); }

    QStringList owing()
    {
        const std::optional<SettlementQuery> q = settlementListQuery(context(), payableSide(), {});
        return numbers(q->sql, q->binds);
    }

    QStringList statisticsInState(const QString& state)
    {
        StatisticsHeaderSearch search;
        search.paymentState = state;
        const HistoryQuery q = statisticsHeaderQuery(context(), receiptStatisticsSide(), search);
        return numbers(q.sql, q.binds);
    }

    QStringList historyInState(const QString& state)
    {
        HistoryHeaderSearch search;
        search.kind = u"RK"_s;
        search.paymentState = state;
        const HistoryQuery q = historyHeaderQuery(context(), search);
        return numbers(q.sql, q.binds);
    }
};

const QString kStates[] = {u"全部付清"_s, u"部分付款"_s, u"尚未付款"_s};

TEST_P(PaidToTheCentTest, WhatIsPaidToTheCentLeavesThePayablesAndSumsToTheCent)
{
    const Case cases[] = {
        {"RK-20240314-001", {{3, 1.10}}, "3.30", "3.30", "全部付清", false},
        {"RK-20240314-002", {{1, 0.10}, {1, 0.20}}, "0.30", "0.30", "全部付清", false},
        {"RK-20240314-003", {{3, 1.10}}, "3.29", "3.30", "部分付款", true},
        {"RK-20240314-004", {{3, 1.10}}, "0", "3.30", "尚未付款", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ywdh);
        EXPECT_EQ(receive(c), money(c.total));
        const Row h = headerRow(QString::fromLatin1(c.ywdh));
        EXPECT_EQ(h.value(u"rk_bs"_s).toString(), u"2"_s);
        EXPECT_EQ(Money::fromVariant(h.value(u"zjje"_s)), money(c.total));
        EXPECT_EQ(Money::fromVariant(h.value(u"sfje"_s)), money(c.paid));
        EXPECT_EQ(Money::fromVariant(h.value(u"sqje"_s)).cents(), money(c.total) - money(c.paid));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ywdh);
        const QString ywdh = QString::fromLatin1(c.ywdh);
        EXPECT_EQ(owing().contains(ywdh), c.owing);
        for (const QString& state : kStates) {
            SCOPED_TRACE(state.toStdString());
            const bool matches = state == QString::fromUtf8(c.paymentState);
            EXPECT_EQ(statisticsInState(state).contains(ywdh), matches);
            EXPECT_EQ(historyInState(state).contains(ywdh), matches);
        }
    }

    // The cash journal lists what was paid on the spot, summed to the cent.
    CashJournal journal = cashJournal(db(), context(), {});
    EXPECT_EQ(journal.sums[1], money("6.89"));
    EXPECT_TRUE(journal.text.contains(u"小计:￥6.89"_s)) << journal.text.toStdString();

    // The statement of the supplier: due, paid and owed sum to the cent.
    const StatementQueries statement = partnerStatementQueries(context(), u"东风配件"_s, true, {});
    Money due, paid, owed;
    for (const Row& row : db().rows(statement.purchases.text, statement.purchases.binds)) {
        due += Money::fromVariant(row.value(u"yfje"_s)).cents();
        paid += Money::fromVariant(row.value(u"sfje"_s)).cents();
        owed += Money::fromVariant(row.value(u"sqje"_s)).cents();
    }
    EXPECT_EQ(due, money("10.20"));
    EXPECT_EQ(paid, money("6.89"));
    EXPECT_EQ(owed, money("3.31"));
    EXPECT_EQ(due - paid, owed);

    // Settling the cent still owed on the third receipt pays it fully.
    SettlementEntry entry;
    entry.vouchers = {{u"RK-20240314-003"_s, money("0.01")}};
    entry.partner = u"东风配件"_s;
    entry.total = entry.net = entry.amount = money("0.01");
    entry.jsfs = u"现金"_s;
    entry.person = u"张三"_s;
    entry.date = QDate(2024, 3, 15);
    EXPECT_EQ(settle(db(), context(), payableSide(), entry).booked, money("0.01"));
    EXPECT_EQ(owing(), QStringList{u"RK-20240314-004"_s});
    EXPECT_TRUE(statisticsInState(u"全部付清"_s).contains(u"RK-20240314-003"_s));
    journal = cashJournal(db(), context(), {});
    EXPECT_EQ(journal.sums[1], money("6.90"));
}

AXLE_ON_BOTH_ENGINES(PaidToTheCentTest);

}  // namespace
}  // namespace axle::test
