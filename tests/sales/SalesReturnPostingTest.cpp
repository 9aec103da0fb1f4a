#include "common/StockMatch.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesReturnPosting.h"
#include "support/HistoryMove.h"
#include "support/TestDatabases.h"

#include <atomic>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using MF = MatchField;
using sales::ReturnRefused;
using sales::SalesReturnPosting;

const QString kSale = u"XS-0001"_s;
const QString kReturn = u"TH-0001"_s;
const QString kSoldFrom = u"总库"_s;

struct StockRow {
    const char* ck;
    double sl;
    double jhdj;
    const char* ck_bs = "0";
};

// A line of the return: the store it goes back to with that store's kind,
// the quantity and the sold line's cost.
struct ReturnLine {
    const char* ck;
    const char* ck_bs;
    double sl;
    double jhdj;
};

struct PostingCase {
    const char* name;
    const char* rule;
    StockMatchTerms match;
    std::vector<StockRow> stock;      // after the sold-from row (row 0: 总库, 10 at 10)
    std::vector<ReturnLine> lines;
    std::vector<StockRow> expected;   // every row afterwards, the sold-from row first
};

class SalesReturnPostingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = kTenantCode;
        context_.CurrentUserCode = u"0001"_s;
        context_.CurrentUserName = u"操作员"_s;
        for (const char* table : {"KCGL001", "XSGL001", "XSGL002"}) db().exec(u"DELETE FROM "_s + QLatin1String(table));
        useRule("XRWZ", {MF::pjbm, MF::pjmc, MF::ck});
    }

    void useRule(const char* rule, const StockMatchTerms& match)
    {
        context_.Parameters.rkjgbz = QString::fromLatin1(rule);
        context_.Parameters.rkppbz = stockMatchText(match);
    }

    qint64 addStock(const StockRow& row)
    {
        return db().scalar(u"INSERT INTO KCGL001 (pjbm, pjmc, ck, ck_bs, sl, jhdj, SOFT_ZFDMC) "
                           "VALUES ('P-1', '刹车片', :ck, :ck_bs, :sl, :jhdj, :t) RETURNING id"_s,
                           {{"ck", QString::fromUtf8(row.ck)},
                            {"ck_bs", QString::fromLatin1(row.ck_bs)},
                            {"sl", row.sl},
                            {"jhdj", row.jhdj},
                            {"t", context_.TenantCode}})
            .toLongLong();
    }

    void header(const QString& ywdh, const QString& state, const QString& tenant = QString())
    {
        db().exec(u"INSERT INTO XSGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES (:n, :s, :t)"_s,
                  {{"n", ywdh}, {"s", state}, {"t", tenant.isEmpty() ? context_.TenantCode : tenant}});
    }

    // A line of the sale (posted unless said), returnable sl_kt = its quantity.
    qint64 soldLine(qint64 stockId, double sl, const QString& sale = kSale, const QString& state = u"1"_s)
    {
        return db().scalar(u"INSERT INTO XSGL002 (ywdh, glkc_id, ck_dd, pjbm, pjmc, ck, sl, sl_kt, jhdj, xsdj, rk_bs, "
                           "SOFT_ZFDMC) VALUES (:n, :k, '0', 'P-1', '刹车片', :ck, :sl, :sl, 10, 15, :s, :t) RETURNING id"_s,
                           {{"n", sale}, {"k", stockId}, {"ck", kSoldFrom}, {"sl", sl}, {"s", state},
                            {"t", context_.TenantCode}})
            .toLongLong();
    }

    qint64 returnLine(qint64 soldId, const ReturnLine& l, const QString& ywdh = kReturn)
    {
        const Row sold = db().rows(u"SELECT ywdh, glkc_id FROM XSGL002 WHERE id = :id"_s, {{"id", soldId}}).front();
        const QString kind = QString::fromLatin1(l.ck_bs);
        return db().scalar(u"INSERT INTO XSGL002 (ywdh, ywdh_bj, glkc_id, glth_id, ck_dd, ck, ck_bs, ck_y_th, pjbm, "
                           "pjmc, hw, sl, jhdj, xsdj, pjbz, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:n, :bj, :k, :th, "
                           ":dd, :ck, :bs, :y, 'P-1', '刹车片', 'A-1', :sl, :jhdj, 12, '退回', :t, '0001', '操作员') RETURNING id"_s,
                           {{"n", ywdh},
                            {"bj", sold.value("ywdh")},
                            {"k", sold.value("glkc_id")},
                            {"th", soldId},
                            {"dd", sales::returnStoreKind(kind)},
                            {"ck", QString::fromUtf8(l.ck)},
                            {"bs", kind},
                            {"y", kSoldFrom},
                            {"sl", l.sl},
                            {"jhdj", l.jhdj},
                            {"t", context_.TenantCode}})
            .toLongLong();
    }

    void post(const QString& ywdh = kReturn) { SalesReturnPosting(db(), context_, ywdh, 17_money); }

    std::vector<Row> stockRows() { return db().rows(u"SELECT ck, ck_bs, sl, jhdj, hw, xsdj, bz FROM KCGL001 ORDER BY id"_s); }
    double returnable(qint64 soldId)
    {
        return db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", soldId}}).toDouble();
    }
    int unposted(const QString& ywdh = kReturn)
    {
        return db().scalar(u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '0'"_s, {{"n", ywdh}}).toInt();
    }

    UserContext context_;
};

TEST_P(SalesReturnPostingTest, PostingCases)
{
    const std::vector<PostingCase> cases = {
        {"parts store: back to the row it was sold from, whatever ordinary store was chosen", "XRWZ",
         {MF::pjbm, MF::ck}, {}, {{"二库", "0", 3, 10}}, {{"总库", 13, 10}}},
        {"parts store: two lines of one row add up", "JJRK", {MF::pjbm, MF::ck}, {},
         {{"总库", "0", 1, 10}, {"二库", "0", 2, 10}}, {{"总库", 13, 10}}},
        {"moving average: defective row of the sold-from store", "JJRK", {MF::pjbm, MF::ck}, {{"总库", 2, 20, "CCK"}},
         {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"总库", 4, 15, "CCK"}}},
        {"moving average over a total of nothing keeps the returned cost", "JJRK", {MF::pjbm, MF::ck},
         {{"总库", -2, 20, "CCK"}}, {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"总库", 0, 10, "CCK"}}},
        {"moving average below zero takes the returned cost", "JJRK", {MF::pjbm, MF::ck}, {{"总库", -1, 20, "CCK"}},
         {{"残次库", "CCK", 2, 5}}, {{"总库", 10, 10}, {"总库", 1, 5, "CCK"}}},
        {"moving average, no match: a row of its own", "JJRK", {MF::pjbm, MF::ck}, {{"残次库", 2, 20, "CCK"}},
         {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"残次库", 2, 20, "CCK"}, {"残次库", 2, 10, "CCK"}}},
        {"first cost stays", "XRWZ", {MF::pjbm}, {{"残次库", 2, 20, "CCK"}}, {{"残次库", "CCK", 2, 10}},
         {{"总库", 10, 10}, {"残次库", 4, 20, "CCK"}}},
        {"first cost stays: two costs meet one row", "XRWZ", {MF::pjbm}, {{"残次库", 2, 20, "CCK"}},
         {{"残次库", "CCK", 2, 10}, {"残次库", "CCK", 1, 12}}, {{"总库", 10, 10}, {"残次库", 5, 20, "CCK"}}},
        {"first cost stays, no match: a row of its own", "XRWZ", {MF::pjbm, MF::ck}, {{"残次库", 2, 20, "CCK"}},
         {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"残次库", 2, 20, "CCK"}, {"残次库", 2, 10, "CCK"}}},
        {"last cost wins", "HRWZ", {MF::pjbm}, {{"三包库", 2, 20, "SBK"}}, {{"三包库", "SBK", 2, 10}},
         {{"总库", 10, 10}, {"三包库", 4, 10, "SBK"}}},
        {"last cost wins, no match: a row of its own", "HRWZ", {MF::pjbm, MF::ck}, {{"三包库", 2, 20, "SBK"}},
         {{"三包库", "SBK", 2, 10}}, {{"总库", 10, 10}, {"三包库", 2, 20, "SBK"}, {"三包库", 2, 10, "SBK"}}},
        {"row per cost: the same cost joins", "FJJRK", {MF::pjbm}, {{"残次库", 2, 10, "CCK"}},
         {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"残次库", 4, 10, "CCK"}}},
        {"row per cost: another cost is a row of its own", "FJJRK", {MF::pjbm}, {{"残次库", 2, 20, "CCK"}},
         {{"残次库", "CCK", 2, 10}}, {{"总库", 10, 10}, {"残次库", 2, 20, "CCK"}, {"残次库", 2, 10, "CCK"}}},
        {"a warranty line never joins a defective row", "XRWZ", {MF::pjbm}, {{"残次库", 2, 20, "CCK"}},
         {{"三包库", "SBK", 2, 10}}, {{"总库", 10, 10}, {"残次库", 2, 20, "CCK"}, {"三包库", 2, 10, "SBK"}}},
        {"a defective line never joins ordinary stock", "XRWZ", {MF::pjbm}, {}, {{"残次库", "CCK", 2, 10}},
         {{"总库", 10, 10}, {"残次库", 2, 10, "CCK"}}},
    };
    for (const PostingCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KCGL001", "XSGL001", "XSGL002"}) db().exec(u"DELETE FROM "_s + QLatin1String(table));
        useRule(c.rule, c.match);
        const qint64 soldFrom = addStock({"总库", 10, 10});
        for (const StockRow& row : c.stock) addStock(row);
        header(kSale, u"2"_s);
        double total = 0;
        for (const ReturnLine& l : c.lines) total += l.sl;
        const qint64 sold = soldLine(soldFrom, 10);
        for (const ReturnLine& l : c.lines) returnLine(sold, l);
        post();
        const auto rows = stockRows();
        ASSERT_EQ(rows.size(), c.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("ck").toString(), QString::fromUtf8(c.expected[i].ck)) << "row " << i;
            EXPECT_EQ(rows[i].value("ck_bs").toString(), QString::fromLatin1(c.expected[i].ck_bs)) << "row " << i;
            EXPECT_DOUBLE_EQ(rows[i].value("sl").toDouble(), c.expected[i].sl) << "row " << i;
            EXPECT_DOUBLE_EQ(rows[i].value("jhdj").toDouble(), c.expected[i].jhdj) << "row " << i;
        }
        EXPECT_DOUBLE_EQ(returnable(sold), 10 - total);
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '1' AND zzsl = 17"_s,
                              {{"n", kReturn}})
                      .toInt(),
                  static_cast<int>(c.lines.size()));

        // Posting again moves nothing and lowers nothing.
        post();
        const auto again = stockRows();
        ASSERT_EQ(again.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(again[i].value("sl"), rows[i].value("sl"));
        EXPECT_DOUBLE_EQ(returnable(sold), 10 - total);
    }
}

// A row of its own lies in the chosen store with the sold line's bin and
// cost, the refund price and the line's note.
TEST_P(SalesReturnPostingTest, ARowOfItsOwnCarriesTheLine)
{
    const qint64 soldFrom = addStock({"总库", 10, 10});
    header(kSale, u"4"_s);
    const qint64 sold = soldLine(soldFrom, 5);
    returnLine(sold, {"残次库", "CCK", 2, 10});
    post();
    const Row own = stockRows().back();
    EXPECT_EQ(own.value("ck").toString(), u"残次库"_s);
    EXPECT_EQ(own.value("hw").toString(), u"A-1"_s);
    EXPECT_DOUBLE_EQ(own.value("xsdj").toDouble(), 12);
    EXPECT_EQ(own.value("bz").toString(), u"退回"_s);
}

// A parts-store line whose sold-from row is gone, or that points at none (a
// sold urgent part), comes back as a row of its own in the chosen store.
TEST_P(SalesReturnPostingTest, APartsStoreLineWithoutItsRowBecomesARow)
{
    const qint64 soldFrom = addStock({"总库", 10, 10});
    header(kSale, u"2"_s);
    const qint64 sold = soldLine(soldFrom, 5);
    const qint64 urgent = soldLine(0, 1);
    returnLine(sold, {"二库", "0", 3, 10});
    returnLine(urgent, {"二库", "0", 1, 10});
    db().exec(u"DELETE FROM KCGL001"_s);
    post();
    const auto rows = stockRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& row : rows) {
        EXPECT_EQ(row.value("ck").toString(), u"二库"_s);
        EXPECT_EQ(row.value("ck_bs").toString(), u"0"_s);
    }
    EXPECT_DOUBLE_EQ(rows[0].value("sl").toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[1].value("sl").toDouble(), 1);
    EXPECT_EQ(unposted(), 0);
}

// A sale moved to history keeps its returnable quantities there: the entry
// reads them, the posting lowers them, and what is left still bounds the next.
TEST_P(SalesReturnPostingTest, AReturnOfASaleMovedToHistoryLowersTheArchivedLine)
{
    const qint64 soldFrom = addStock({"总库", 10, 10});
    header(kSale, u"2"_s);
    const qint64 sold = soldLine(soldFrom, 5);
    returnLine(sold, {"总库", "0", 2, 10}, u"TH-0001"_s);
    returnLine(sold, {"总库", "0", 4, 10}, u"TH-0002"_s);
    moveToHistory(db(), VoucherFamily::Sales, kSale);
    EXPECT_EQ(sales::soldLineReturnable(db(), context_, sold), 5_money);
    post(u"TH-0001"_s);
    EXPECT_EQ(unposted(u"TH-0001"_s), 0);
    EXPECT_DOUBLE_EQ(stockRows().front().value("sl").toDouble(), 12);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL007 WHERE id = :id"_s, {{"id", sold}}).toDouble(), 3);
    EXPECT_EQ(sales::soldLineReturnable(db(), context_, sold), 3_money);
    try {
        post(u"TH-0002"_s);
        ADD_FAILURE() << "not refused";
    } catch (const ReturnRefused& refused) {
        EXPECT_EQ(refused.text(), vouchers::overReturnText(kSale, u"刹车片"_s, 4_money, 3_money));
    }
    EXPECT_EQ(unposted(u"TH-0002"_s), 1);
}

// What a return may not take refuses the whole return: no stock moves, no
// returnable quantity is lowered and every line stays unposted.
TEST_P(SalesReturnPostingTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        const char* saleState;
        const char* lineState;
        const char* sale;
        double returned;
        QString text;
    };
    const Case cases[] = {
        {"zero", "2", "1", "XS-0001", 0, vouchers::nonPositiveReturnText(u"刹车片"_s)},
        {"negative", "2", "1", "XS-0001", -1, vouchers::nonPositiveReturnText(u"刹车片"_s)},
        {"above returnable", "2", "1", "XS-0001", 5.5, vouchers::overReturnText(kSale, u"刹车片"_s, 5.5_money, 5_money)},
        {"a parked sale", "1", "0", "XS-0001", 1, vouchers::overReturnText(kSale, u"刹车片"_s, 1_money, 0_money)},
        {"a sale awaiting audit", "3", "0", "XS-0001", 1, vouchers::overReturnText(kSale, u"刹车片"_s, 1_money, 0_money)},
        {"a quotation", "2", "1", "BJ-0001", 1, vouchers::overReturnText(u"BJ-0001"_s, u"刹车片"_s, 1_money, 0_money)},
        {"an earlier return", "2", "1", "TH-0009", 1, vouchers::overReturnText(u"TH-0009"_s, u"刹车片"_s, 1_money, 0_money)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KCGL001", "XSGL001", "XSGL002"}) db().exec(u"DELETE FROM "_s + QLatin1String(table));
        const qint64 soldFrom = addStock({"总库", 10, 10});
        const QString sale = QString::fromLatin1(c.sale);
        header(sale, QString::fromLatin1(c.saleState));
        const qint64 good = soldLine(soldFrom, 5, sale == kSale ? kSale : u"XS-0002"_s);
        if (sale != kSale) header(u"XS-0002"_s, u"2"_s);
        const qint64 sold = sale == kSale ? good : soldLine(soldFrom, 5, sale, QString::fromLatin1(c.lineState));
        if (sale == kSale && QString::fromLatin1(c.lineState) == u"0"_s)
            db().exec(u"UPDATE XSGL002 SET rk_bs = '0' WHERE id = :id"_s, {{"id", sold}});
        // A good line first, so that its stock would move before the refusal.
        if (sold != good) returnLine(good, {"二库", "0", 1, 10});
        returnLine(sold, {"二库", "0", c.returned, 10});
        try {
            post();
            ADD_FAILURE() << "not refused";
        } catch (const ReturnRefused& refused) {
            EXPECT_EQ(refused.text(), c.text);
        }
        EXPECT_DOUBLE_EQ(stockRows().front().value("sl").toDouble(), 10);
        EXPECT_DOUBLE_EQ(returnable(good), 5);
        EXPECT_EQ(unposted(), sold != good ? 2 : 1);
    }
}

// A sold line may be on several returns: together they take up to its
// returnable quantity, and the one that would go beyond it is refused.
TEST_P(SalesReturnPostingTest, ReturnsTogetherNeverExceedTheSoldLine)
{
    const qint64 soldFrom = addStock({"总库", 10, 10});
    header(kSale, u"2"_s);
    const qint64 sold = soldLine(soldFrom, 5);
    returnLine(sold, {"总库", "0", 3, 10}, u"TH-0001"_s);
    returnLine(sold, {"总库", "0", 2, 10}, u"TH-0002"_s);
    returnLine(sold, {"总库", "0", 1, 10}, u"TH-0003"_s);
    post(u"TH-0001"_s);
    post(u"TH-0002"_s);
    EXPECT_DOUBLE_EQ(returnable(sold), 0);
    EXPECT_THROW(post(u"TH-0003"_s), ReturnRefused);
    EXPECT_DOUBLE_EQ(stockRows().front().value("sl").toDouble(), 15);
    EXPECT_EQ(unposted(u"TH-0003"_s), 1);
}

// A failure half-way (the defective line's match parameter is refused after
// the parts-store line went back) leaves nothing changed.
TEST_P(SalesReturnPostingTest, AFailureHalfWayChangesNothing)
{
    const qint64 soldFrom = addStock({"总库", 10, 10});
    header(kSale, u"2"_s);
    const qint64 sold = soldLine(soldFrom, 5);
    returnLine(sold, {"总库", "0", 2, 10});
    returnLine(sold, {"残次库", "CCK", 1, 10});
    context_.Parameters.rkppbz = u"a.pjbm=b.pjbm; DELETE FROM KCGL001"_s;
    EXPECT_THROW(post(), DbError);
    EXPECT_DOUBLE_EQ(stockRows().front().value("sl").toDouble(), 10);
    EXPECT_EQ(stockRows().size(), 1u);
    EXPECT_DOUBLE_EQ(returnable(sold), 5);
    EXPECT_EQ(unposted(), 2);
}

// Two workstations post returns of the same sold line at once: together
// they never take more than it allows, and stock gains exactly what posted.
TEST_P(SalesReturnPostingTest, TwoConnectionsNeverExceedTheSoldLine)
{
    const qint64 soldFrom = addStock({"总库", 0, 10});
    header(kSale, u"2"_s);
    const qint64 sold = soldLine(soldFrom, 6);
    const int returns = 8;
    for (int i = 0; i < returns; ++i) returnLine(sold, {"总库", "0", 1, 10}, u"TH-%1"_s.arg(i));
    std::atomic<int> refused = 0;
    auto postEvery = [&](int first) {
        auto conn = scratch().connect();
        for (int i = first; i < returns; i += 2) {
            try {
                SalesReturnPosting(*conn, context_, u"TH-%1"_s.arg(i), 17_money);
            } catch (const ReturnRefused&) {
                ++refused;
            }
        }
    };
    std::thread a(postEvery, 0), b(postEvery, 1);
    a.join();
    b.join();
    EXPECT_EQ(refused.load(), 2);
    EXPECT_DOUBLE_EQ(returnable(sold), 0);
    EXPECT_DOUBLE_EQ(stockRows().front().value("sl").toDouble(), 6);
}

AXLE_ON_BOTH_ENGINES(SalesReturnPostingTest);

}  // namespace
}  // namespace axle::test
