#include "common/StockMatch.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/ReturnPosting.h"
#include "support/HistoryMove.h"
#include "support/TestDatabases.h"

#include <atomic>
#include <thread>

namespace axle::test {
namespace {

using namespace axle::purchasing;

using namespace Qt::StringLiterals;
using MF = MatchField;

struct StockRow {
    const char* pjmc;
    const char* ck;
    double sl;
    double jhdj;
};

// A line of receipt RK-1 that the return goes back to.
struct SourceLine {
    const char* pjmc;
    double sl_kt;
};

// A line of return RT-1, returned from sources[source].
struct ReturnLine {
    int source;
    const char* ck;
    double sl;
    double jhdj;
};

struct ReturnCase {
    const char* name;
    const char* rule;
    StockMatchTerms match;
    std::vector<StockRow> stock;
    std::vector<SourceLine> sources;
    std::vector<ReturnLine> lines;
    std::vector<StockRow> expected;       // every stock row afterwards, in id order
    std::vector<double> returnableAfter;  // sl_kt of each source line afterwards
};

const QString kReceipt = u"RK-1"_s;
const QString kReturn = u"RT-1"_s;

class ReturnPostingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = u"TARNIK"_s;
        context_.CurrentUserCode = u"0001"_s;
        context_.CurrentUserName = u"操作员"_s;
        clear();
    }

    void clear()
    {
        for (const char* table : {"KCGL001", "JHGL002", "KHGL002"}) db().exec(u"DELETE FROM "_s + QLatin1String(table));
        sourceIds_.clear();
    }

    void useRule(const char* rule, const StockMatchTerms& match)
    {
        context_.Parameters.rkjgbz = QString::fromLatin1(rule);
        context_.Parameters.rkppbz = stockMatchText(match);
    }

    void addStock(const StockRow& row)
    {
        db().exec(u"INSERT INTO KCGL001 (pjbm, pjmc, ck, sl, jhdj, SOFT_ZFDMC) "
                  "VALUES ('P-1', :pjmc, :ck, :sl, :jhdj, 'TARNIK')"_s,
                  {{u"pjmc"_s, QString::fromUtf8(row.pjmc)},
                   {u"ck"_s, QString::fromUtf8(row.ck)},
                   {u"sl"_s, row.sl},
                   {u"jhdj"_s, row.jhdj}});
    }

    // A posted receipt line of store A.
    void addSource(const SourceLine& line)
    {
        QSqlQuery q = db().exec(u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, ck, sl, sl_yk, sl_kt, jhdj, rk_bs, SOFT_ZFDMC) "
                                "VALUES (:ywdh, 'P-1', :pjmc, 'A', 10, 10, :sl_kt, 5, '1', 'TARNIK') RETURNING id"_s,
                                {{u"ywdh"_s, kReceipt}, {u"pjmc"_s, QString::fromUtf8(line.pjmc)}, {u"sl_kt"_s, line.sl_kt}});
        q.next();
        sourceIds_.push_back(q.value(0).toLongLong());
    }

    void addReturnLine(Database& conn, const QString& ywdh, qint64 sourceId, const ReturnLine& line)
    {
        conn.exec(u"INSERT INTO JHGL002 (ywdh, ywdh_dh, glth_id, pjbm, pjmc, dw, ck, ck_y_th, hw, sl, sl_yk, jhdj, "
                  "pjbz, SOFT_ZFDMC, sys_Code, sys_Name) SELECT :ywdh, ywdh, id, pjbm, pjmc, '个', :ck, ck, 'A-01', "
                  ":sl, sl, :jhdj, '坏件', SOFT_ZFDMC, '0002', '开单员' FROM JHGL002 WHERE id = :source"_s,
                  {{u"ywdh"_s, ywdh},
                   {u"ck"_s, QString::fromUtf8(line.ck)},
                   {u"sl"_s, line.sl},
                   {u"jhdj"_s, line.jhdj},
                   {u"source"_s, sourceId}});
    }

    void makeReturn(const ReturnCase& c)
    {
        clear();
        useRule(c.rule, c.match);
        for (const StockRow& row : c.stock) addStock(row);
        for (const SourceLine& source : c.sources) addSource(source);
        for (const ReturnLine& line : c.lines) addReturnLine(db(), kReturn, sourceIds_.at(line.source), line);
    }

    void post(Database& conn, const QString& ywdh = kReturn, const QString& supplier = QString())
    {
        th_stock_js(conn, context_, ywdh, 17_money, supplier);
    }
    void post() { post(db()); }

    // "ck pjmc sl@jhdj" of every stock row in id order.
    QStringList stockRows()
    {
        QStringList rows;
        for (const Row& r : db().rows(u"SELECT ck, pjmc, sl, jhdj, jhje FROM KCGL001 ORDER BY id"_s)) {
            EXPECT_NEAR(r.value(u"jhje"_s).toDouble(), r.value(u"sl"_s).toDouble() * r.value(u"jhdj"_s).toDouble(), 1e-9);
            rows << r.value(u"ck"_s).toString() + u' ' + r.value(u"pjmc"_s).toString() + u' '
                        + QString::number(r.value(u"sl"_s).toDouble()) + u'@'
                        + QString::number(r.value(u"jhdj"_s).toDouble());
        }
        return rows;
    }
    static QStringList rowsOf(const std::vector<StockRow>& expected)
    {
        QStringList rows;
        for (const StockRow& r : expected)
            rows << QString::fromUtf8(r.ck) + u' ' + QString::fromUtf8(r.pjmc) + u' ' + QString::number(r.sl) + u'@'
                        + QString::number(r.jhdj);
        return rows;
    }
    std::vector<double> returnable()
    {
        std::vector<double> left;
        for (qint64 id : sourceIds_)
            left.push_back(db().scalar(u"SELECT sl_kt FROM JHGL002 WHERE id = :id"_s, {{u"id"_s, id}}).toDouble());
        return left;
    }
    // "rk_bs/zzsl" of every line of the return, in id order.
    QStringList returnLineStates(const QString& ywdh = kReturn)
    {
        QStringList states;
        for (const Row& r : db().rows(u"SELECT rk_bs, zzsl FROM JHGL002 WHERE ywdh = :ywdh ORDER BY id"_s,
                                      {{u"ywdh"_s, ywdh}}))
            states << r.value(u"rk_bs"_s).toString() + u'/' + QString::number(r.value(u"zzsl"_s).toDouble());
        return states;
    }

    UserContext context_;
    std::vector<qint64> sourceIds_;
};

TEST_P(ReturnPostingTest, PostingCases)
{
    const std::vector<ReturnCase> cases = {
        {"first cost stays", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}},
         {{0, "A", 3, 5}}, {{"刹车片", "A", 7, 5}}, {7}},
        {"moving average: what remains is averaged", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", 10}}, {{0, "A", 2, 6}}, {{"刹车片", "A", 8, 4.75}}, {8}},
        {"moving average: nothing remains, the cost stays", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 2, 5}},
         {{"刹车片", 10}}, {{0, "A", 2, 6}}, {{"刹车片", "A", 0, 5}}, {8}},
        {"moving average: less than nothing remains, the cost stays", "JJRK", {MF::pjmc, MF::ck},
         {{"刹车片", "A", 1, 5}}, {{"刹车片", 10}}, {{0, "A", 2, 6}}, {{"刹车片", "A", -1, 5}}, {8}},
        {"moving average: what remains would average below zero, the cost stays", "JJRK", {MF::pjmc, MF::ck},
         {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}}, {{0, "A", 8, 7}}, {{"刹车片", "A", 2, 5}}, {2}},
        {"last cost wins", "HRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}},
         {{0, "A", 3, 7}}, {{"刹车片", "A", 7, 7}}, {7}},
        {"row per cost: a row of that cost", "FJJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 5, 8}}, {{"刹车片", 10}},
         {{0, "A", 2, 8}}, {{"刹车片", "A", 3, 8}}, {8}},
        {"row per cost: no row of that cost", "FJJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 5, 8}}, {{"刹车片", 10}},
         {{0, "A", 2, 9}}, {{"刹车片", "A", 5, 8}, {"刹车片", "A", -2, 9}}, {8}},
        {"an unknown rule is row per cost", "ABC", {MF::pjmc, MF::ck}, {{"刹车片", "A", 5, 8}}, {{"刹车片", 10}},
         {{0, "A", 2, 9}}, {{"刹车片", "A", 5, 8}, {"刹车片", "A", -2, 9}}, {8}},
        {"the store is matched although the parameter leaves it out", "XRWZ", {MF::pjmc}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", 10}}, {{0, "B", 3, 5}}, {{"刹车片", "A", 10, 5}, {"刹车片", "B", -3, 5}}, {7}},
        {"a part in no stock row", "JJRK", {MF::pjmc, MF::ck}, {}, {{"机油滤芯", 4}}, {{0, "A", 4, 30}},
         {{"机油滤芯", "A", -4, 30}}, {0}},
        {"two lines of one part: moving average over both", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}},
         {{"刹车片", 10}, {"刹车片", 10}}, {{0, "A", 2, 6}, {1, "A", 3, 4}}, {{"刹车片", "A", 5, 5.2}}, {8, 7}},
        {"two lines of one part: first cost stays, both quantities leave", "XRWZ", {MF::pjmc, MF::ck},
         {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}, {"刹车片", 10}}, {{0, "A", 2, 6}, {1, "A", 3, 4}},
         {{"刹车片", "A", 5, 5}}, {8, 7}},
        {"two unmatched lines of one part: two rows", "FJJRK", {MF::pjmc, MF::ck}, {},
         {{"刹车片", 10}, {"刹车片", 10}}, {{0, "A", 2, 6}, {1, "A", 3, 4}},
         {{"刹车片", "A", -2, 6}, {"刹车片", "A", -3, 4}}, {8, 7}},
        {"the whole returnable quantity", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 4}},
         {{0, "A", 4, 5}}, {{"刹车片", "A", 6, 5}}, {0}},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn(c);
        post();
        EXPECT_EQ(stockRows(), rowsOf(c.expected));
        EXPECT_EQ(returnable(), c.returnableAfter);
        EXPECT_EQ(returnLineStates(), QStringList(static_cast<qsizetype>(c.lines.size()), u"1/17"_s));

        // Posting again lowers nothing and moves nothing.
        post();
        EXPECT_EQ(stockRows(), rowsOf(c.expected));
        EXPECT_EQ(returnable(), c.returnableAfter);
    }
}

// The new stock row of an unmatched line carries the line's part fields and
// its creator; the store kind takes its default.
TEST_P(ReturnPostingTest, UnmatchedLineBecomesANegativeStockRow)
{
    makeReturn({"", "JJRK", {MF::pjmc, MF::ck}, {}, {{"刹车片", 10}}, {{0, "B", 3, 5}}, {}, {}});
    post();
    const auto rows = db().rows(u"SELECT pjbm, pjmc, dw, ck, ck_bs, hw, sl, jhdj, bz, SOFT_ZFDMC, sys_Code, sys_Name "
                                "FROM KCGL001"_s);
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    const std::pair<const char*, QString> expected[] = {
        {"pjbm", u"P-1"_s}, {"pjmc", u"刹车片"_s}, {"dw", u"个"_s},     {"ck", u"B"_s},
        {"ck_bs", u"0"_s},  {"hw", u"A-01"_s},    {"bz", u"坏件"_s},    {"soft_zfdmc", u"TARNIK"_s},
        {"sys_code", u"0002"_s}, {"sys_name", u"开单员"_s},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(r.value(QString::fromLatin1(column)).toString(), value) << column;
    EXPECT_DOUBLE_EQ(r.value(u"sl"_s).toDouble(), -3);
}

// A new row in a defective or warranty store takes that store's kind, so
// that no later receipt takes it for ordinary stock; other rows keep the default.
TEST_P(ReturnPostingTest, AnUnmatchedLineOfADefectiveOrWarrantyStoreGivesItsRowTheStoreKind)
{
    makeReturn({"", "JJRK", {MF::pjmc, MF::ck}, {}, {{"刹车片", 10}, {"刹车片", 10}, {"刹车片", 10}},
                {{0, "残次库", 1, 5}, {1, "三包库", 1, 5}, {2, "A", 1, 5}}, {}, {}});
    db().exec(u"UPDATE JHGL002 SET ck_bs = CASE ck WHEN '残次库' THEN 'CCK' WHEN '三包库' THEN 'SBK' ELSE '0' END "
              "WHERE ywdh = :ywdh"_s,
              {{u"ywdh"_s, kReturn}});
    post();
    QStringList kinds;
    for (const Row& r : db().rows(u"SELECT ck, ck_bs FROM KCGL001 ORDER BY id"_s))
        kinds << r.value(u"ck"_s).toString() + u' ' + r.value(u"ck_bs"_s).toString();
    EXPECT_EQ(kinds, (QStringList{u"残次库 CCK"_s, u"三包库 SBK"_s, u"A 0"_s}));
}

// A return that takes a source line below nothing is refused whole: no
// returnable quantity lowered, no stock moved, no line posted, no supplier.
TEST_P(ReturnPostingTest, AnOverReturnIsRefusedWhole)
{
    const struct {
        const char* name;
        std::vector<SourceLine> sources;
        std::vector<ReturnLine> lines;
        QString text;
    } cases[] = {
        {"one line above its source",
         {{"刹车片", 10}, {"机油滤芯", 2}},
         {{0, "A", 3, 5}, {1, "A", 3, 5}},
         u"业务单号[RK-1]中配件[机油滤芯]的[退货数量:3] 大于 [可退数量:2],不能退货!"_s},
        {"two lines of one source, together above it",
         {{"刹车片", 4}},
         {{0, "A", 3, 5}, {0, "A", 2, 5}},
         u"业务单号[RK-1]中配件[刹车片]的[退货数量:5] 大于 [可退数量:4],不能退货!"_s},
        {"a quantity not above zero", {{"刹车片", 4}}, {{0, "A", 2, 5}, {0, "A", -1, 5}},
         u"配件[刹车片]的退货数量必须大于零,不能退货!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({"", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, c.sources, c.lines, {}, {}});
        const std::vector<double> before = returnable();
        try {
            post(db(), kReturn, u"华通配件"_s);
            ADD_FAILURE() << "posted";
        } catch (const ReturnRefused& refused) {
            EXPECT_EQ(refused.text(), c.text);
        }
        EXPECT_EQ(returnable(), before);
        EXPECT_EQ(stockRows(), QStringList{u"A 刹车片 10@5"_s});
        EXPECT_EQ(returnLineStates(), QStringList(static_cast<qsizetype>(c.lines.size()), u"0/0"_s));
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KHGL002"_s).toInt(), 0);
    }
}

// A receipt moved to history keeps its returnable quantities there: the
// entry reads them, the posting lowers them, and what is left still bounds
// the next return.
TEST_P(ReturnPostingTest, AReturnOfAReceiptMovedToHistoryLowersTheArchivedLine)
{
    makeReturn({"", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}}, {{0, "A", 3, 5}}, {}, {}});
    addReturnLine(db(), u"RT-2"_s, sourceIds_[0], {0, "A", 8, 5});
    db().exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES (:ywdh, '2', 'TARNIK')"_s, {{u"ywdh"_s, kReceipt}});
    moveToHistory(db(), VoucherFamily::Purchase, kReceipt);
    EXPECT_EQ(purchasing::returnableQuantity(db(), context_, sourceIds_[0]), 10_money);
    post();
    EXPECT_EQ(stockRows(), QStringList{u"A 刹车片 7@5"_s});
    EXPECT_EQ(returnLineStates(), QStringList{u"1/17"_s});
    EXPECT_EQ(purchasing::returnableQuantity(db(), context_, sourceIds_[0]), 7_money);
    try {
        post(db(), u"RT-2"_s);
        ADD_FAILURE() << "posted";
    } catch (const ReturnRefused& refused) {
        EXPECT_EQ(refused.text(), overReturnText(kReceipt, u"刹车片"_s, 8_money, 7_money));
    }
    EXPECT_EQ(returnLineStates(u"RT-2"_s), QStringList{u"0/0"_s});
}

// A source line deleted from the current and the archive tables is passed
// over; the return is posted all the same.
TEST_P(ReturnPostingTest, ASourceLineNoLongerCurrentIsLeft)
{
    makeReturn({"", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}}, {{0, "A", 3, 5}}, {}, {}});
    db().exec(u"DELETE FROM JHGL002 WHERE ywdh = :ywdh"_s, {{u"ywdh"_s, kReceipt}});
    post();
    EXPECT_EQ(stockRows(), QStringList{u"A 刹车片 7@5"_s});
    EXPECT_EQ(returnLineStates(), QStringList{u"1/17"_s});
}

TEST_P(ReturnPostingTest, RegistersTheSupplierOnlyWhenNamed)
{
    makeReturn({"", "XRWZ", {MF::pjmc, MF::ck}, {}, {{"刹车片", 10}}, {{0, "A", 1, 5}}, {}, {}});
    addReturnLine(db(), u"RT-2"_s, sourceIds_[0], {0, "A", 1, 5});
    post();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KHGL002"_s).toInt(), 0);
    post(db(), u"RT-2"_s, u"配件公司"_s);
    const auto suppliers = db().rows(u"SELECT mc, mc_jm FROM KHGL002"_s);
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0].value(u"mc_jm"_s).toString(), u"PJGS"_s);
    EXPECT_EQ(returnable(), std::vector<double>{8});
}

// A failure after the returnable quantities were lowered (here the supplier
// registration, the last step) undoes them with everything else.
TEST_P(ReturnPostingTest, AFailureLeavesNothingHalfPosted)
{
    makeReturn({"", "JJRK", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 10}}, {{0, "A", 3, 5}}, {}, {}});
    db().exec(u"ALTER TABLE KHGL002 RENAME TO KHGL002_away"_s);
    EXPECT_THROW(post(db(), kReturn, u"华通配件"_s), DbError);
    db().exec(u"ALTER TABLE KHGL002_away RENAME TO KHGL002"_s);
    EXPECT_EQ(returnable(), std::vector<double>{10});
    EXPECT_EQ(stockRows(), QStringList{u"A 刹车片 10@5"_s});
    EXPECT_EQ(returnLineStates(), QStringList{u"0/0"_s});
}

// Two workstations posting returns of one source line at once cannot spend
// its returnable quantity twice: one of them is refused.
TEST_P(ReturnPostingTest, TwoReturnsOfOneSourceLineAtOnce)
{
    makeReturn({"", "XRWZ", {MF::pjmc, MF::ck}, {{"刹车片", "A", 10, 5}}, {{"刹车片", 5}}, {}, {}, {}});
    addReturnLine(db(), u"RT-A"_s, sourceIds_[0], {0, "A", 3, 5});
    addReturnLine(db(), u"RT-B"_s, sourceIds_[0], {0, "A", 3, 5});
    std::atomic<int> refused = 0;
    auto post = [&](const QString& ywdh) {
        auto conn = scratch().connect();
        try {
            th_stock_js(*conn, context_, ywdh, 17_money);
        } catch (const ReturnRefused&) {
            ++refused;
        }
    };
    std::thread a(post, u"RT-A"_s), b(post, u"RT-B"_s);
    a.join();
    b.join();
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(returnable(), std::vector<double>{2});
    EXPECT_EQ(stockRows(), QStringList{u"A 刹车片 7@5"_s});
}

AXLE_ON_BOTH_ENGINES(ReturnPostingTest);

}  // namespace
}  // namespace axle::test
