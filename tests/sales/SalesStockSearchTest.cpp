/*
 * Runs the stock search builders against a handful of stock rows and compares what each statement
 * returns. SetUp writes the rows through part(), a test then builds a statement from a typed text,
 * and found() executes it and folds the result into one sorted string. A builder may also return
 * no statement at all, which is kept apart from a statement that finds nothing. The two tests at
 * the end leave the searches and check that search defaults are saved to the right row and that
 * the last sale price comes from the right line.
 */
#include "SalesVoucherFixture.h"

#include "sales/SalesLines.h"

#include <algorithm>

namespace axle::test {
namespace {

using namespace axle::sales;

class SalesStockSearchTest : public SalesVoucherTest {
protected:
    // The rows are tuned to each other: codes, names, initials and models overlap at the start, in
    // the middle or at the end, so a new or changed row can alter many of the expected lists
    // below.
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        part({{"pjbm", "1234"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"pjmc_wbjm", "RAT"}, {"cx", "ABX"}, {"ck", "总库"}});
        part({{"pjbm", "5123"}, {"pjmc", "前刹车片"}, {"pjmc_jm", "QSCP"}, {"pjmc_wbjm", "UEA"}, {"cx", "XAB"},
              {"ycbm", "YC-77"}, {"hhm", "H5"}});
        part({{"pjbm", "12+AB"}, {"pjmc", "机油"}, {"pjmc_jm", "JY"}, {"pjmc_wbjm", "SI"}, {"cx", "CD"}, {"cx_jm", "QQ"}});
        // Shares name, pinyin and model with 1234 but lies in another store. The typed and quick
        // searches leave it out, while partQuerySearch returns it.
        part({{"pjbm", "1299"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"cx", "ABX"}, {"ck", "残次库"}, {"ck_bs", "CCK"}});
        // Alike enough to 1234 to match the same texts, but in none of the expected lists, so a
        // statement that loses its tenant condition shows up as an extra 1288.
        part({{"pjbm", "1288"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"cx", "ABX"}, {"SOFT_ZFDMC", kOtherTenant}});
        part({{"pjbm", "9912"}, {"pjmc", "滤清器"}, {"pjmc_jm", "LQQ"}, {"pjmc_wbjm", "IIK"}, {"cx", "AB"}});
    }

    void part(Binds values) { insert(QStringLiteral("KCGL001"), values); }

    // The codes a statement finds, sorted; "-" for a closed grid.
    QString found(const std::optional<BoundCondition>& query, const char* column = "pjbm")
    {
        if (!query) return QStringLiteral("-");
        QStringList codes;
        for (const Row& r : db().rows(query->text, query->binds)) codes << r.value(QLatin1String(column)).toString();
        // Sorting makes the result independent of the row order. It compares by character value,
        // so 12+AB stands before 1234, and the expected lists have to be written in that order.
        std::sort(codes.begin(), codes.end());
        return codes.join(QLatin1Char(','));
    }
};

struct TypedCase {
    const char* ckcxsz;
    const char* place;  // bmcxsz for the code, mccxsz for the name
    const char* text;
    const char* codes;
};

// ckcxsz "1" turns on the split. For 12+AB with place S the code must start with 12 and the model
// must match AB, which gives 1234 with its model ABX; the row whose code really is 12+AB has the
// model CD and drops out. With ckcxsz "0" the same text is one code and finds just that row.
TEST_P(SalesStockSearchTest, PartCodeSearchPlacesTheCodeAndSplitsAtThePlusForTheModel)
{
    const TypedCase cases[] = {
        {"0", "S", "12", "12+AB,1234"},
        {"0", "E", "12", "9912"},
        {"0", "C", "12", "12+AB,1234,5123,9912"},
        {"0", "S", "12+AB", "12+AB"},
        {"1", "S", "12+AB", "1234"},
        {"1", "E", "12+AB", "9912"},
        {"1", "C", "12+ab", "1234,5123,9912"},
        {"1", "S", "12", "12+AB,1234"},
        {"1", "S", "100%", ""},
        {"1", "S", "   ", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ckcxsz) + c.place + c.text);
        // The parameters have to be set before the builder is called, because it takes them from
        // context() while it makes the statement.
        context().Parameters.ckcxsz = QString::fromLatin1(c.ckcxsz);
        context().Parameters.bmcxsz = QString::fromLatin1(c.place);
        EXPECT_EQ(found(partCodeSearch(context(), engine(), QString::fromUtf8(c.text))), QString::fromUtf8(c.codes));
    }
}

// With the split on, the model follows the same place as the name: 片+AB with E finds 5123, whose
// model XAB ends in AB, but not 1234, whose name also ends in 片 while its model is ABX. The wubi
// code ignores the place: UE with E still finds UEA by its start, and AT with C does not find RAT.
TEST_P(SalesStockSearchTest, PartNameSearchMatchesNameAndPinyinByPlaceAndWubiFromTheStart)
{
    const TypedCase cases[] = {
        {"0", "S", "刹车", "1234"},
        {"0", "C", "刹车", "1234,5123"},
        {"0", "E", "车片", "1234,5123"},
        {"0", "S", "scp", "1234"},
        {"0", "C", "SCP", "1234,5123"},
        {"0", "E", "UE", "5123"},
        {"0", "C", "AT", ""},
        {"0", "S", "RA", "1234"},
        {"1", "C", "刹车+AB", "1234,5123"},
        {"1", "S", "刹车+XA", ""},
        {"1", "S", "前刹+XA", "5123"},
        {"1", "E", "片+AB", "5123"},
        {"0", "C", "刹车+AB", ""},
        {"0", "C", "", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ckcxsz) + c.place + c.text);
        context().Parameters.ckcxsz = QString::fromLatin1(c.ckcxsz);
        context().Parameters.mccxsz = QString::fromLatin1(c.place);
        EXPECT_EQ(found(partNameSearch(context(), engine(), QString::fromUtf8(c.text))), QString::fromUtf8(c.codes));
    }
}

// The builders differ in how strictly they match. AB as a model finds ABX, XAB and AB in the model
// and quick searches, but just the equal AB of 9912 in partQuerySearch. An empty quick search
// lists the stock, where a blank model text closes the grid.
TEST_P(SalesStockSearchTest, ModelQuickAndPartQuerySearchesNarrowByEachFilledField)
{
    const struct {
        const char* name;
        std::optional<BoundCondition> query;
        const char* codes;
    } cases[] = {
        {"model", vehicleModelSearch(context(), QStringLiteral("ab")), "1234,5123,9912"},
        {"model initials", vehicleModelSearch(context(), QStringLiteral("qq")), "12+AB"},
        {"model blank", vehicleModelSearch(context(), QStringLiteral(" ")), "-"},
        {"quick all", quickStockSearch(context(), {}), "12+AB,1234,5123,9912"},
        {"quick name", quickStockSearch(context(), {{}, QStringLiteral("SCP"), {}}), "1234,5123"},
        {"quick name and model", quickStockSearch(context(), {{}, QStringLiteral("刹车"), QStringLiteral("XA")}), "5123"},
        {"quick code and model", quickStockSearch(context(), {QStringLiteral("12"), {}, QStringLiteral("AB")}),
         "1234,5123,9912"},
        {"query name, every store", partQuerySearch(context(), {{}, QStringLiteral("刹车")}), "1234,1299,5123"},
        {"query store", partQuerySearch(context(), {.ck = QStringLiteral("残次库")}), "1299"},
        {"query model is equal", partQuerySearch(context(), {.cx = QStringLiteral("AB")}), "9912"},
        {"query factory code", partQuerySearch(context(), {.ycbm = QStringLiteral("c-7")}), "5123"},
        {"query interchange code", partQuerySearch(context(), {.pjbm = QStringLiteral("5"), .hhm = QStringLiteral("h")}),
         "5123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.query), QString::fromUtf8(c.codes));
    }
}

// 刹车片 is the name of several rows yet must come back once. The text may start the name, its pinyin
// or its wubi code: ii finds 滤清器 through IIK, while 车 stands inside the names and finds nothing.
TEST_P(SalesStockSearchTest, NamePickListHoldsTheDistinctNamesStartingWithTheText)
{
    const struct {
        const char* text;
        const char* names;
    } cases[] = {{"sc", "刹车片"}, {"刹", "刹车片"}, {"q", "前刹车片"}, {"ii", "滤清器"}, {"车", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(found(stockNamePickList(context(), QString::fromUtf8(c.text)), "pjmc"), QString::fromUtf8(c.names));
    }
}

TEST_P(SalesStockSearchTest, SearchDefaultsGoToTheTenantsNewestParameterRow)
{
    db().exec(QStringLiteral("DELETE FROM SJWH003"));
    const qint64 older = insert(QStringLiteral("SJWH003"), {{"ckbmmcmr", "M"}, {"ckcxtjsz", "A"}});
    const qint64 newest = insert(QStringLiteral("SJWH003"), {{"ckbmmcmr", "M"}, {"ckcxtjsz", "A"}});
    // Inserted last on purpose: the other tenant's row is newer than the target, so picking the
    // newest row without regard to the tenant would change this one.
    const qint64 other =
        insert(QStringLiteral("SJWH003"), {{"ckbmmcmr", "M"}, {"ckcxtjsz", "A"}, {"SOFT_ZFDMC", kOtherTenant}});

    saveSearchDefault(db(), context(), SearchDefault::FocusField, QStringLiteral("B"));
    saveSearchDefault(db(), context(), SearchDefault::SearchMode, QStringLiteral("M"));

    EXPECT_EQ(row(QStringLiteral("SJWH003"), newest).value("ckbmmcmr").toString(), QStringLiteral("B"));
    EXPECT_EQ(row(QStringLiteral("SJWH003"), newest).value("ckcxtjsz").toString(), QStringLiteral("M"));
    for (const qint64 untouched : {older, other}) {
        EXPECT_EQ(row(QStringLiteral("SJWH003"), untouched).value("ckbmmcmr").toString(), QStringLiteral("M"));
        EXPECT_EQ(row(QStringLiteral("SJWH003"), untouched).value("ckcxtjsz").toString(), QStringLiteral("A"));
    }
}

// The prices work as labels: each line that must not count has its own price from 91 to 95, so a
// failure names the line that slipped through.
TEST_P(SalesStockSearchTest, LastPriceIsTheNewestBookedSaleOfThisRowToThisCustomer)
{
    const QString customer = QStringLiteral("华通汽修");
    const qint64 stockId = stock(10);
    const qint64 otherStock = stock(10);
    EXPECT_FALSE(lastSalePrice(db(), context(), customer, stockId));

    header(QStringLiteral("XS-1"), QStringLiteral("2"), {{"khmc", customer}});
    line(QStringLiteral("XS-1"), 1, 11, {{"glkc_id", stockId}});
    // State 4 counts as a sale just as state 2 does, and this later line at 12 takes over from the
    // 11 of XS-1.
    header(QStringLiteral("XS-2"), QStringLiteral("4"), {{"khmc", customer}});
    line(QStringLiteral("XS-2"), 1, 12, {{"glkc_id", stockId}});
    // Newer lines that do not count: a parked voucher, another customer, a
    // quotation, another stock row, another tenant.
    header(QStringLiteral("XS-3"), QStringLiteral("1"), {{"khmc", customer}});
    line(QStringLiteral("XS-3"), 1, 91, {{"glkc_id", stockId}});
    header(QStringLiteral("XS-4"), QStringLiteral("2"), {{"khmc", QStringLiteral("别家")}});
    line(QStringLiteral("XS-4"), 1, 92, {{"glkc_id", stockId}});
    header(QStringLiteral("BJ-5"), QStringLiteral("2"), {{"khmc", customer}});
    line(QStringLiteral("BJ-5"), 1, 93, {{"glkc_id", stockId}});
    line(QStringLiteral("XS-2"), 1, 94, {{"glkc_id", otherStock}});
    header(QStringLiteral("XS-6"), QStringLiteral("2"), {{"khmc", customer}, {"SOFT_ZFDMC", kOtherTenant}});
    line(QStringLiteral("XS-6"), 1, 95, {{"glkc_id", stockId}, {"SOFT_ZFDMC", kOtherTenant}});

    EXPECT_EQ(lastSalePrice(db(), context(), customer, stockId), std::optional(12_money));
    EXPECT_FALSE(lastSalePrice(db(), context(), QString(), stockId));
}

AXLE_ON_BOTH_ENGINES(SalesStockSearchTest);

}  // namespace
}  // namespace axle::test
