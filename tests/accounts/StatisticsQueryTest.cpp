#include "StatisticsFixture.h"

#include "accounts/StatisticsQuery.h"

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;
using Source = HistorySourceChoice;

class StatisticsQueryTest : public StatisticsTest {
protected:
    double sum(const HistoryQuery& q, const QString& column)
    {
        return db().scalar(u"SELECT SUM("_s + column + u") FROM ("_s + q.sql.section(u" ORDER BY"_s, 0, 0) + u") t"_s,
                           q.binds)
            .toDouble();
    }
};

TEST_P(StatisticsQueryTest, VoucherPageListsBookedVouchersOfTheKindFromTheSourceOnce)
{
    const StatisticsSide& sales = salesStatisticsSide();
    const StatisticsSide& receipts = receiptStatisticsSide();
    struct Case {
        const char* name;
        const StatisticsSide* side;
        std::function<void(StatisticsHeaderSearch&)> set;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"sales, current, all: no quotation, parked, waiting or other tenant's", &sales, [](auto&) {},
         {u"DB-0001"_s, u"TH-0001"_s, u"XS-0001"_s, u"XS-0002"_s}},
        {"sales only", &sales, [](auto& s) { s.kind = StatisticsKind::Own; }, {u"XS-0001"_s, u"XS-0002"_s}},
        {"transfers only", &sales, [](auto& s) { s.kind = StatisticsKind::Transfer; }, {u"DB-0001"_s}},
        {"sales archive", &sales, [](auto& s) { s.source = Source::Archive; }, {u"XS-0002"_s, u"XS-0090"_s}},
        {"sales both: the voucher in both counts once", &sales, [](auto& s) { s.source = Source::Both; },
         {u"DB-0001"_s, u"TH-0001"_s, u"XS-0001"_s, u"XS-0002"_s, u"XS-0090"_s}},
        {"fuzzy customer by initials in any case", &sales, [](auto& s) { s.partner = u"ydc"_s; }, {u"DB-0001"_s}},
        {"exact customer needs the whole name", &sales, [](auto& s) { s.exact = true; s.partner = u"华通"_s; }, {}},
        {"a quote in a filter is only text", &sales, [](auto& s) { s.ywdh = u"XS' OR '1'='1"_s; }, {}},
        {"settled", &sales, [](auto& s) { s.paymentState = u"全部结清"_s; }, {u"XS-0001"_s}},
        {"partly settled", &sales, [](auto& s) { s.paymentState = u"部分结款"_s; }, {u"XS-0002"_s}},
        {"open, the return too", &sales, [](auto& s) { s.paymentState = u"尚未结款"_s; },
         {u"DB-0001"_s, u"TH-0001"_s}},
        {"another state text adds nothing", &sales, [](auto& s) { s.paymentState = u"全部付清"_s; },
         {u"DB-0001"_s, u"TH-0001"_s, u"XS-0001"_s, u"XS-0002"_s}},
        {"only from: that day", &sales, [](auto& s) { s.dates.from = QDate(2024, 3, 5); }, {u"XS-0002"_s}},
        {"only to: up to it", &sales, [](auto& s) { s.dates.to = QDate(2024, 3, 5); }, {u"XS-0001"_s, u"XS-0002"_s}},
        {"receipts, current, all: no order inquiry", &receipts, [](auto&) {},
         {u"RD-0001"_s, u"RK-0001"_s, u"RT-0001"_s}},
        {"receipts only, both", &receipts, [](auto& s) { s.kind = StatisticsKind::Own; s.source = Source::Both; },
         {u"RK-0001"_s, u"RK-0090"_s}},
        {"inbound transfers", &receipts, [](auto& s) { s.kind = StatisticsKind::Transfer; }, {u"RD-0001"_s}},
        {"paid in full", &receipts, [](auto& s) { s.paymentState = u"全部付清"_s; }, {u"RK-0001"_s}},
        {"partly paid", &receipts, [](auto& s) { s.paymentState = u"部分付款"_s; }, {u"RD-0001"_s}},
        {"not paid", &receipts, [](auto& s) { s.paymentState = u"尚未付款"_s; }, {u"RT-0001"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsHeaderSearch search;
        c.set(search);
        const HistoryQuery q = statisticsHeaderQuery(context(), *c.side, search);
        EXPECT_EQ(numbers(q.sql, q.binds), c.expected);
    }
}

// A return partly refunded is partly settled, though the statistics sign it
// negative; refunded in full it is settled.
TEST_P(StatisticsQueryTest, AReturnPartlyRefundedIsPartlySettled)
{
    db().exec(u"UPDATE XSGL001 SET yisje = 30 WHERE ywdh = 'TH-0001'"_s);
    db().exec(u"UPDATE JHGL001 SET sfje = 20 WHERE ywdh = 'RT-0001'"_s);
    db().exec(u"UPDATE JHGL001 SET sfje = 250 WHERE ywdh = 'RD-0001'"_s);  // paid beyond the due: in no state
    const struct {
        const StatisticsSide& side;
        const char* state;
        QStringList expected;
    } cases[] = {
        {salesStatisticsSide(), "部分结款", {u"TH-0001"_s, u"XS-0002"_s}},
        {salesStatisticsSide(), "尚未结款", {u"DB-0001"_s}},
        {receiptStatisticsSide(), "部分付款", {}},
        {receiptStatisticsSide(), "全部付清", {u"RK-0001"_s, u"RT-0001"_s}},
    };
    for (const auto& c : cases) {
        StatisticsHeaderSearch search;
        search.paymentState = QString::fromUtf8(c.state);
        const HistoryQuery q = statisticsHeaderQuery(context(), c.side, search);
        EXPECT_EQ(numbers(q.sql, q.binds), c.expected) << c.state;
    }
    db().exec(u"UPDATE JHGL001 SET sfje = 15 WHERE ywdh = 'RT-0001'"_s);
    StatisticsHeaderSearch partly;
    partly.paymentState = u"部分付款"_s;
    const HistoryQuery q = statisticsHeaderQuery(context(), receiptStatisticsSide(), partly);
    EXPECT_EQ(numbers(q.sql, q.binds), QStringList{u"RT-0001"_s});
}

TEST_P(StatisticsQueryTest, LinePageListsLinesOfBookedVouchersFromTheSourceOnce)
{
    const StatisticsSide& sales = salesStatisticsSide();
    const StatisticsSide& receipts = receiptStatisticsSide();
    struct Case {
        const char* name;
        const StatisticsSide* side;
        std::function<void(StatisticsLineSearch&)> set;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"sales, current", &sales, [](auto&) {}, {u"TH-0001"_s, u"XS-0001"_s, u"XS-0002"_s}},
        {"sales archive", &sales, [](auto& s) { s.source = Source::Archive; }, {u"XS-0002"_s, u"XS-0090"_s}},
        {"sales both", &sales, [](auto& s) { s.source = Source::Both; },
         {u"TH-0001"_s, u"XS-0001"_s, u"XS-0002"_s, u"XS-0090"_s}},
        {"sales only", &sales, [](auto& s) { s.choice = StatisticsKind::Own; }, {u"XS-0001"_s, u"XS-0002"_s}},
        {"part name by initials", &sales, [](auto& s) { s.source = Source::Both; s.pjmc = u"hhs"_s; }, {u"XS-0090"_s}},
        {"customer by initials", &sales, [](auto& s) { s.gysmc = u"YDCH"_s; s.exact = true; }, {}},
        {"code exact", &sales, [](auto& s) { s.exact = true; s.pjbm = u"P-2"_s; }, {u"XS-0002"_s}},
        {"receipts, both", &receipts, [](auto& s) { s.source = Source::Both; },
         {u"RK-0001"_s, u"RK-0090"_s, u"RT-0001"_s}},
        {"receipts, supplier fuzzy", &receipts, [](auto& s) { s.gysmc = u"东风"_s; },
         {u"RK-0001"_s, u"RT-0001"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsLineSearch search;
        c.set(search);
        const HistoryQuery q = statisticsLineQuery(context(), *c.side, search);
        EXPECT_EQ(numbers(q.sql, q.binds), c.expected);
    }
}

TEST_P(StatisticsQueryTest, TotalsNetReturnsAndCountArchivedCopiesOnce)
{
    StatisticsHeaderSearch both;
    both.source = Source::Both;
    const HistoryQuery salesHeaders = statisticsHeaderQuery(context(), salesStatisticsSide(), both);
    EXPECT_DOUBLE_EQ(sum(salesHeaders, u"zjje"_s), 650);
    EXPECT_DOUBLE_EQ(sum(salesHeaders, u"pjlr"_s), 140);
    EXPECT_DOUBLE_EQ(sum(statisticsHeaderQuery(context(), receiptStatisticsSide(), both), u"zjje"_s), 370);

    StatisticsLineSearch lines;
    lines.source = Source::Both;
    const HistoryQuery salesLines = statisticsLineQuery(context(), salesStatisticsSide(), lines);
    EXPECT_DOUBLE_EQ(sum(salesLines, u"sl"_s), 8);
    EXPECT_DOUBLE_EQ(sum(salesLines, u"lr_mx"_s), 110);
    EXPECT_DOUBLE_EQ(sum(statisticsLineQuery(context(), receiptStatisticsSide(), lines), u"jhje"_s), 170);
}

// The purchase history's "关联查询" shares the rule.
TEST_P(StatisticsQueryTest, PurchaseHistoryBothSourceCountsAVoucherOnce)
{
    vouchers::HistoryHeaderSearch headers;
    headers.kind = u"RK"_s;
    headers.source = Source::Both;
    const HistoryQuery h = vouchers::historyHeaderQuery(context(), headers);
    EXPECT_EQ(numbers(h.sql, h.binds), (QStringList{u"RK-0001"_s, u"RK-0090"_s}));
    vouchers::HistoryLineSearch lines;
    lines.kind = u"RK"_s;
    lines.source = Source::Both;
    const HistoryQuery l = vouchers::historyLineQuery(context(), lines);
    EXPECT_EQ(numbers(l.sql, l.binds), (QStringList{u"RK-0001"_s, u"RK-0002"_s, u"RK-0090"_s}));
}

AXLE_ON_BOTH_ENGINES(StatisticsQueryTest);

}  // namespace
}  // namespace axle::test
