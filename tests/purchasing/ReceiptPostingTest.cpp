/*
 * Posts purchase lines from JHGL002 into the stock table KCGL001 through rk_stock_js and checks
 * what both tables hold afterwards. A test puts the costing rule and the match terms into
 * context_.Parameters, writes stock rows and lines, posts by voucher number and reads the rows
 * back; the parameters must be set before the call, which receives them through the context. Lines
 * start with rk_bs '0' and turn to '1' once posted, so the tests read that flag to tell a finished
 * posting from a refused one. The tests with threads give each poster its own connection and share
 * context_ between them.
 */
#include "common/StockMatch.h"
#include "purchasing/ReceiptPosting.h"
#include "support/TestDatabases.h"

#include <thread>

namespace axle::test {
namespace {

using namespace axle::purchasing;

// A KCGL001 row, used both to seed the table and to state what is expected. ck_bs matters for
// seeding only: the comparison does not read it, so an expected row keeps the default "0" even
// where the seeded row was "SBK".
struct StockRow {
    const char* pjmc;
    const char* ck;
    double sl;
    double jhdj;
    const char* ck_bs = "0";
};

// One JHGL002 line to post. An empty sl is written as NULL, which the posting must count as zero.
struct Line {
    const char* pjmc;
    const char* ck;
    std::optional<double> sl;
    double jhdj;
};

struct PostingCase {
    const char* name;
    // Goes into rkjgbz. In the cases below JJRK averages the cost, FJJRK keeps a row per cost,
    // XRWZ leaves the stored cost and HRWZ takes the last line's cost.
    const char* rule;
    StockMatchTerms match;
    // Inserted in this order, so their ids rise in it and seeded rows come before rows the posting
    // adds.
    std::vector<StockRow> stock;
    std::vector<Line> lines;
    std::vector<StockRow> expected;  // every stock row afterwards, in id order
};

class ReceiptPostingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = kTenantCode;
        context_.CurrentUserCode = QStringLiteral("0001");
        context_.CurrentUserName = QStringLiteral("操作员");
        // Tests compare stock rows by position and by count, so the table has to start empty.
        db().exec(QStringLiteral("DELETE FROM KCGL001"));
    }

    // Takes its connection as an argument and gives each row the part number P-1, so a match on
    // pjbm alone could not tell two parts apart. jhje is not written here, though PostingCases
    // checks it on untouched rows too.
    void addStock(Database& conn, const StockRow& row)
    {
        conn.exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, ck, ck_bs, sl, jhdj, SOFT_ZFDMC) "
                                 "VALUES ('P-1', :pjmc, :ck, :ck_bs, :sl, :jhdj, 'TARNIK')"),
                  {{"pjmc", QString::fromUtf8(row.pjmc)},
                   {"ck", QString::fromUtf8(row.ck)},
                   {"ck_bs", QString::fromLatin1(row.ck_bs)},
                   {"sl", row.sl},
                   {"jhdj", row.jhdj}});
    }

    // Writes the line with rk_bs '0', the state the posting picks up. Lines of one voucher keep
    // their insertion order, on which the last-cost cases depend.
    void addLine(Database& conn, const QString& ywdh, const Line& line)
    {
        conn.exec(QStringLiteral("INSERT INTO JHGL002 (ywdh, pjbm, pjmc, ck, sl, jhdj, rk_bs, SOFT_ZFDMC, sys_Code, "
                                 "sys_Name) VALUES (:ywdh, 'P-1', :pjmc, :ck, :sl, :jhdj, '0', 'TARNIK', '0001', '操作员')"),
                  {{"ywdh", ywdh},
                   {"pjmc", QString::fromUtf8(line.pjmc)},
                   {"ck", QString::fromUtf8(line.ck)},
                   {"sl", line.sl ? QVariant(*line.sl) : QVariant()},
                   {"jhdj", line.jhdj}});
    }

    void useRule(const char* rule, const StockMatchTerms& match)
    {
        context_.Parameters.rkjgbz = QString::fromLatin1(rule);
        // The parameter holds text, so the terms are turned into the form the posting reads. A
        // test that needs a text no terms can produce has to set rkppbz itself.
        context_.Parameters.rkppbz = stockMatchText(match);
    }

    // Ordering by id makes index i stand for the same row in the result and in the expected list.
    std::vector<Row> stockRows()
    {
        return db().rows(QStringLiteral("SELECT pjmc, ck, sl, jhdj, jhje FROM KCGL001 ORDER BY id"));
    }

    // Passed to rk_stock_js from several threads at once in the concurrency tests, so it must not
    // be changed while they run.
    UserContext context_;
};

using MF = MatchField;

// Runs each case from empty tables: seed, post RK-1, compare the stock by position, then post the
// same voucher again. The second call must find no line left to post, so quantities stay put.
TEST_P(ReceiptPostingTest, PostingCases)
{
    // Worked numbers: 7 at 10 plus 3 at 7 is 91 / 10 = 9.1. From -5 at 5, receiving 10 at 6 gives
    // (60 - 25) / 5 = 7. From -1 at 5, receiving 2 at 2 would give -1 by the formula, so the
    // receipt's price 2 is taken. Lines of +2 at 6 and -2 at 7 still move the value: (50 + 12 -
    // 14) / 10 = 4.8. In the case of two groups on one row, rounding after the first group
    // matters: 3.72, where a single unrounded step would give 3.71.
    const std::vector<PostingCase> cases = {
        {"moving average", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", "A", 10, 6}},
         {{"刹车片", "A", 20, 5.5}}},
        {"moving average, one group of two lines", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 7, 10}},
         {{"刹车片", "A", 2, 7}, {"刹车片", "A", 1, 7}}, {{"刹车片", "A", 10, 9.1}}},
        {"moving average, one part at two prices", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", "A", 5, 6}, {"刹车片", "A", 5, 8}}, {{"刹车片", "A", 20, 6}}},
        {"moving average over a total of nothing takes the receipt's price", "JJRK", {MF::pjmc, MF::ck},
         {{"刹车片", "A", -5, 4}}, {{"刹车片", "A", 5, 6}}, {{"刹车片", "A", 0, 6}}},
        {"moving average below zero takes the receipt's price", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", -1, 5}},
         {{"刹车片", "A", 2, 2}}, {{"刹车片", "A", 1, 2}}},
        {"moving average from a short row, at or above zero, as the formula gives it", "JJRK", {MF::pjmc, MF::ck},
         {{"刹车片", "A", -5, 5}}, {{"刹车片", "A", 10, 6}}, {{"刹车片", "A", 5, 7}}},
        {"row per cost", "FJJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 5, 8}},
         {{"刹车片", "A", 4, 8}, {"刹车片", "A", 6, 9}}, {{"刹车片", "A", 9, 8}, {"刹车片", "A", 6, 9}}},
        {"first cost stays", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", "A", 10, 6}},
         {{"刹车片", "A", 20, 5}}},
        {"last cost wins: the group's last line", "HRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", "A", 3, 7}, {"刹车片", "A", 2, 8}}, {{"刹车片", "A", 15, 8}}},
        {"new parts: a row per line", "JJRK", {MF::pjmc, MF::ck}, {},
         {{"机油滤芯", "A", 2, 30}, {"机油滤芯", "A", 3, 30}}, {{"机油滤芯", "A", 2, 30}, {"机油滤芯", "A", 3, 30}}},
        {"no store term: two stores' groups meet one row", "JJRK", {MF::pjbm, MF::pjmc}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", "A", 10, 5}, {"刹车片", "B", 5, 5}}, {{"刹车片", "A", 25, 5}}},
        {"several rows: the line's own store first", "XRWZ", {MF::pjmc}, {{"刹车片", "B", 1, 5}, {"刹车片", "A", 1, 5}},
         {{"刹车片", "A", 4, 5}}, {{"刹车片", "B", 1, 5}, {"刹车片", "A", 5, 5}}},
        {"several rows: an ordinary store before others", "XRWZ", {MF::pjmc},
         {{"刹车片", "B", 1, 5, "SBK"}, {"刹车片", "C", 1, 5}}, {{"刹车片", "A", 4, 5}},
         {{"刹车片", "B", 1, 5}, {"刹车片", "C", 5, 5}}},
        {"good stock never joins a defective or warranty row: a row of its own", "XRWZ", {MF::pjmc},
         {{"刹车片", "残次库", 3, 5, "CCK"}, {"刹车片", "三包库", 2, 5, "SBK"}}, {{"刹车片", "A", 3, 5}},
         {{"刹车片", "残次库", 3, 5}, {"刹车片", "三包库", 2, 5}, {"刹车片", "A", 3, 5}}},
        {"an empty quantity counts as nothing", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", "A", std::nullopt, 6}}, {{"刹车片", "A", 10, 5}}},
        {"moving average, lines of one part adding up to nothing", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", "A", 2, 6}, {"刹车片", "A", -2, 7}}, {{"刹车片", "A", 10, 4.8}}},
        {"moving average, nothing in stock and lines adding up to nothing: the last line's price", "JJRK",
         {MF::pjmc, MF::ck}, {{"刹车片", "A", 0, 5}}, {{"刹车片", "A", 2, 6}, {"刹车片", "A", -2, 7}},
         {{"刹车片", "A", 0, 7}}},
        {"last cost wins over several parts, one new", "HRWZ", {MF::pjmc, MF::ck},
         {{"刹车片", "A", 10, 5}, {"机油滤芯", "A", 1, 30}},
         {{"刹车片", "A", 1, 6}, {"火花塞", "A", 4, 12}, {"机油滤芯", "A", 2, 28}, {"刹车片", "A", 1, 7}},
         {{"刹车片", "A", 12, 7}, {"机油滤芯", "A", 3, 28}, {"火花塞", "A", 4, 12}}},
        {"row per cost: two stores' groups meet one row, another cost makes a row", "FJJRK", {MF::pjmc},
         {{"刹车片", "A", 10, 5}}, {{"刹车片", "A", 1, 5}, {"刹车片", "B", 2, 5}, {"刹车片", "A", 3, 6}},
         {{"刹车片", "A", 13, 5}, {"刹车片", "A", 3, 6}}},
        {"moving average, two groups meet one row one after the other", "JJRK", {MF::pjmc}, {{"刹车片", "A", 1, 0}},
         {{"刹车片", "A", 2, 1}, {"刹车片", "B", 4, 6}}, {{"刹车片", "A", 7, 3.72}}},  // 0.67, then (3 * 0.67 + 24) / 7
        {"an empty store joins an empty store, a named one its own", "XRWZ", {MF::pjmc, MF::ck},
         {{"刹车片", "", 10, 5}, {"刹车片", "A", 10, 5}}, {{"刹车片", "", 2, 5}, {"刹车片", "A", 3, 5}},
         {{"刹车片", "", 12, 5}, {"刹车片", "A", 13, 5}}},
        // Several parts found and changed at once (one statement when no two
        // groups can meet one row), each by the preferences; then the same
        // with a line of another shape (an empty name), found apart.
        {"several parts at once, each its row by the preferences", "XRWZ", {MF::pjmc},
         {{"刹车片", "B", 1, 5}, {"刹车片", "A", 1, 5}, {"机油滤芯", "C", 1, 5, "SBK"}, {"机油滤芯", "D", 1, 5},
          {"火花塞", "E", 1, 5}, {"火花塞", "E", 1, 5}},
         {{"火花塞", "A", 4, 6}, {"刹车片", "A", 4, 6}, {"机油滤芯", "A", 4, 6}},
         {{"刹车片", "B", 1, 5}, {"刹车片", "A", 5, 5}, {"机油滤芯", "C", 1, 5}, {"机油滤芯", "D", 5, 5},
          {"火花塞", "E", 5, 5}, {"火花塞", "E", 1, 5}}},
        {"several parts and a line of another shape: the same rows", "XRWZ", {MF::pjmc},
         {{"刹车片", "B", 1, 5}, {"刹车片", "A", 1, 5}, {"机油滤芯", "C", 1, 5, "SBK"}, {"机油滤芯", "D", 1, 5},
          {"火花塞", "E", 1, 5}, {"火花塞", "E", 1, 5}},
         {{"火花塞", "A", 4, 6}, {"刹车片", "A", 4, 6}, {"", "A", 2, 7}, {"机油滤芯", "A", 4, 6}},
         {{"刹车片", "B", 1, 5}, {"刹车片", "A", 5, 5}, {"机油滤芯", "C", 1, 5}, {"机油滤芯", "D", 5, 5},
          {"火花塞", "E", 5, 5}, {"火花塞", "E", 1, 5}, {"", "A", 2, 7}}},
        {"names apart only by letter case or quotes: each joins its own row", "JJRK", {MF::pjmc, MF::ck},
         {{"pad", "A", 10, 5}, {"PAD", "A", 10, 5}, {"p'a\"d\\", "A", 10, 5}},
         {{"PAD", "A", 10, 7}, {"p'a\"d\\", "A", 10, 9}, {"pad", "A", 10, 5}},
         {{"pad", "A", 20, 5}, {"PAD", "A", 20, 6}, {"p'a\"d\\", "A", 20, 7}}},
        {"row per cost: one part at two costs, each its own row", "FJJRK", {MF::pjmc, MF::ck},
         {{"刹车片", "A", 10, 5}, {"刹车片", "A", 10, 6.5}},
         {{"刹车片", "A", 1, 6.5}, {"刹车片", "A", 2, 5}, {"刹车片", "A", 3, 7}},
         {{"刹车片", "A", 12, 5}, {"刹车片", "A", 11, 6.5}, {"刹车片", "A", 3, 7}}},
    };
    for (const PostingCase& c : cases) {
        // The cases share one loop body, so the name is what tells a failure's case.
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM KCGL001"));
        db().exec(QStringLiteral("DELETE FROM JHGL002"));
        useRule(c.rule, c.match);
        for (const StockRow& row : c.stock) addStock(db(), row);
        for (const Line& line : c.lines) addLine(db(), QStringLiteral("RK-1"), line);
        // The last argument is the tax rate; the posting stores it in zzsl of each line, which is
        // checked below.
        rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money);
        const auto rows = stockRows();
        // The loop below indexes both lists, so unequal sizes must stop the test here.
        ASSERT_EQ(rows.size(), c.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("ck").toString(), QString::fromUtf8(c.expected[i].ck)) << "row " << i;
            EXPECT_DOUBLE_EQ(rows[i].value("sl").toDouble(), c.expected[i].sl) << "row " << i;
            EXPECT_DOUBLE_EQ(rows[i].value("jhdj").toDouble(), c.expected[i].jhdj) << "row " << i;
            // jhje must follow quantity times cost on each row, also on rows the posting left
            // alone; the small tolerance absorbs binary rounding of the product.
            EXPECT_NEAR(rows[i].value("jhje").toDouble(), c.expected[i].sl * c.expected[i].jhdj, 1e-9);
        }
        // Lines that move nothing, such as one with an empty quantity, are marked as posted as
        // well, so the count equals the number of lines.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL002 WHERE rk_bs = '1' AND zzsl = 17")).toInt(),
                  static_cast<int>(c.lines.size()));

        // Posting again moves nothing and adds nothing.
        rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money);
        const auto again = stockRows();
        ASSERT_EQ(again.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(again[i].value("sl"), rows[i].value("sl"));
    }
}

// More parts than one statement takes: every row as the moving average gives it.
TEST_P(ReceiptPostingTest, PostsAVoucherOfManyParts)
{
    // Matching on the name alone makes each of the 450 names a group of its own.
    useRule("JJRK", {MF::pjmc});
    // Parts 0 to 299 meet a stock row, parts 300 to 449 need a new one, so one posting has to
    // update and insert.
    const int parts = 450, inStock = 300;
    // One transaction around the 750 inserts saves a commit for each; it is committed before the
    // posting begins.
    Transaction tx(db());
    for (int i = 0; i < inStock; ++i) {
        db().exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, ck, sl, jhdj, SOFT_ZFDMC) VALUES ('P-1', :pjmc, 'A', 10, 5, "
                                 "'TARNIK')"),
                  {{"pjmc", QStringLiteral("配件%1").arg(i)}});
    }
    for (int i = 0; i < parts; ++i) {
        db().exec(QStringLiteral("INSERT INTO JHGL002 (ywdh, pjbm, pjmc, ck, sl, jhdj, rk_bs, SOFT_ZFDMC) VALUES ('RK-1', "
                                 "'P-1', :pjmc, 'A', 2, 6, '0', 'TARNIK')"),
                  {{"pjmc", QStringLiteral("配件%1").arg(i)}});
    }
    tx.commit();
    rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money);
    const auto rows = stockRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(parts));
    // Position i is part i: the seeded rows have the lower ids, and the new rows must follow in
    // the order of the lines.
    for (int i = 0; i < parts; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value("pjmc").toString(), QStringLiteral("配件%1").arg(i));
        // A seeded part goes from 10 to 12, a new one starts with the 2 received. The average 62 /
        // 12 = 5.1666 is kept at two decimals.
        EXPECT_DOUBLE_EQ(rows[i].value("sl").toDouble(), i < inStock ? 12 : 2);
        EXPECT_DOUBLE_EQ(rows[i].value("jhdj").toDouble(), i < inStock ? 5.17 : 6);  // (10 * 5 + 2 * 6) / 12
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL002 WHERE rk_bs = '1' AND zzsl = 17")).toInt(), parts);
}

// More parts than the server's shared lock table holds locks for, while
// another workstation posts a new part of the same voucher: each part gets
// one row, and the new part one between the two.
TEST_P(ReceiptPostingTest, PostsAVoucherOfMorePartsThanTheServerHoldsLocksFor)
{
    useRule("JJRK", {MF::pjmc});
    constexpr int kParts = 15000;
    db().exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                             "INSERT INTO JHGL002 (ywdh, pjbm, pjmc, ck, sl, jhdj, rk_bs, SOFT_ZFDMC) SELECT 'RK-1', 'P-1', "
                             "'配件' || i, 'A', 2, 6, '0', 'TARNIK' FROM s")
                  .arg(kParts));
    // Both vouchers receive the same unknown part at the same price, so each posting may want to
    // create its stock row and the cost is 4 whoever comes first.
    addLine(db(), QStringLiteral("RK-1"), {"新件", "A", 1, 4});
    addLine(db(), QStringLiteral("RK-2"), {"新件", "A", 3, 4});
    // A second connection opened in the thread makes this a session of its own. The lambda uses
    // the fixture by reference, so the thread must be joined before the test ends.
    std::thread other([&] {
        auto conn = scratch().connect();
        rk_stock_js(*conn, context_, QStringLiteral("RK-2"), 17_money);
    });
    rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money);
    other.join();
    // 15000 generated parts and the shared new one. The total and the distinct count being equal
    // shows that no part got two rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM KCGL001")).toInt(), kParts + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT pjmc) FROM KCGL001")).toInt(), kParts + 1);
    // 1 from RK-1 and 3 from RK-2, in whichever order they were posted.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(sl) FROM KCGL001 WHERE pjmc = '新件'")).toDouble(), 4);
    // RK-1 has 15001 lines and RK-2 has one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL002 WHERE rk_bs = '1'")).toInt(), kParts + 2);
}

// The supplier name is an optional last argument: without it KHGL002 stays empty, with it one row
// is added with codes derived from the name. 配件公司 gives PJGS, the first letters of its four
// syllables.
TEST_P(ReceiptPostingTest, RegistersTheSupplierOnlyWhenNamed)
{
    useRule("JJRK", {MF::pjmc});
    addLine(db(), QStringLiteral("RK-1"), {"刹车片", "A", 1, 5});
    addLine(db(), QStringLiteral("RK-2"), {"刹车片", "A", 1, 5});
    rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM KHGL002")).toInt(), 0);
    rk_stock_js(db(), context_, QStringLiteral("RK-2"), 17_money, QStringLiteral("配件公司"));
    const auto suppliers = db().rows(QStringLiteral("SELECT mc, mc_jm, mc_wbjm FROM KHGL002"));
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0].value("mc_jm").toString(), QStringLiteral("PJGS"));
    EXPECT_TRUE(suppliers[0].value("mc_wbjm").toString().startsWith(QStringLiteral("SW")));
}

// The match text must consist of known terms. Anything else raises DbError before stock or lines
// change, so the stored quantity stays 10 and the line stays at '0'.
TEST_P(ReceiptPostingTest, RefusesAMatchTextOfUnknownTermsAndChangesNothing)
{
    // Set by hand because useRule builds its text from MatchField values and cannot produce this
    // one.
    context_.Parameters.rkjgbz = QStringLiteral("JJRK");
    context_.Parameters.rkppbz = QStringLiteral("a.pjmc=b.pjmc and 1=1; DELETE FROM KCGL001");
    addStock(db(), {"刹车片", "A", 10, 5});
    addLine(db(), QStringLiteral("RK-1"), {"刹车片", "A", 10, 6});
    EXPECT_THROW(rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money), DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sl FROM KCGL001")).toDouble(), 10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL002 WHERE rk_bs = '0'")).toInt(), 1);
}

TEST_P(ReceiptPostingTest, AFailureLeavesNothingHalfPosted)
{
    useRule("JJRK", {MF::pjmc, MF::ck});
    // One part has a stock row and the other has none, so the posting must update the first and
    // insert the second. Blocking the insert then leaves an update to be undone: by a trigger on
    // SQLite, by a check on the new part's name on the other engine.
    addStock(db(), {"刹车片", "A", 10, 5});
    addLine(db(), QStringLiteral("RK-1"), {"刹车片", "A", 10, 6});
    addLine(db(), QStringLiteral("RK-1"), {"机油滤芯", "A", 1, 30});
    // The second step fails: the new stock row cannot be written.
    db().exec(engine() == Engine::Sqlite
                  ? QStringLiteral("CREATE TRIGGER no_new_rows BEFORE INSERT ON KCGL001 BEGIN SELECT RAISE(ABORT, 'full'); END")
                  : QStringLiteral("ALTER TABLE KCGL001 ADD CONSTRAINT no_new_rows CHECK (pjmc <> '机油滤芯')"));
    EXPECT_THROW(rk_stock_js(db(), context_, QStringLiteral("RK-1"), 17_money), DbError);
    // 10 and not 20: the first part's update was rolled back, and both lines are still waiting to
    // be posted.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM KCGL001")).toDouble(), 10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL002 WHERE rk_bs = '0'")).toInt(), 2);
}

// Two threads post eight vouchers for one stock row. An update based on a stale quantity would
// lose a receipt and end below 16.
TEST_P(ReceiptPostingTest, TwoWorkstationsPostingTheSamePartAddUp)
{
    useRule("JJRK", {MF::pjmc, MF::ck});
    // The seeded cost equals the price of the lines, so the average stays 5 and the quantity alone
    // shows a lost update.
    addStock(db(), {"刹车片", "A", 0, 5});
    const int vouchers = 8;
    for (int i = 0; i < vouchers; ++i) addLine(db(), QStringLiteral("RK-%1").arg(i), {"刹车片", "A", 2, 5});
    // Each thread takes every second voucher: 0, 2, 4, 6 for the first and 1, 3, 5, 7 for the
    // second, so no voucher is posted twice.
    auto post = [&](int first) {
        auto conn = scratch().connect();
        for (int i = first; i < vouchers; i += 2) rk_stock_js(*conn, context_, QStringLiteral("RK-%1").arg(i), 17_money);
    };
    std::thread a(post, 0), b(post, 1);
    // Both threads must have ended before the total is read, or it could miss vouchers still being
    // posted.
    a.join();
    b.join();
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM KCGL001")).toDouble(), 2.0 * vouchers);
}

// TEST_P bodies run only for an instantiated suite; this supplies the engines that engine() tells
// apart.
AXLE_ON_BOTH_ENGINES(ReceiptPostingTest);

}  // namespace
}  // namespace axle::test
