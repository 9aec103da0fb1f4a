/*
 * Checks how stock rows are created, copied, changed and deleted, by calling the row functions and
 * reading the stored row back. New rows take their markers from their origin and their tenant and
 * user from the context, while a transfer copy takes its values from the source row. Quantity
 * changes are worked out on the stored value, and the functions report a row that is absent or
 * belongs to another tenant through their result. The last tests cover the reading of limit texts,
 * in the program and in SQL, and the list of known price columns.
 */
#include "StockFixture.h"

#include "stock/StockRows.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

// Adds nothing to StockTest; a type of its own gives these tests their own suite to instantiate.
class StockRowsTest : public StockTest {};

// Quantity and price are chosen so that the derived amount is easy to check: 12 * 8.5 = 102. The
// initials of the model are not given here, because the insert has to work them out.
StockRowValues sampleValues()
{
    StockRowValues v;
    v.pjbm = u"A1"_s;
    v.pjmc = u"刹车片"_s;
    v.pjmc_jm = u"SCP"_s;
    v.cx = u"桑塔纳"_s;
    v.ck = u"一号库"_s;
    v.hw = u"A-01"_s;
    v.kcsx = u"50"_s;
    v.kcxx = u"5"_s;
    v.sl = 12_money;
    v.price = 8.5_money;
    v.xsdj = 12_money;
    return v;
}

// Each origin sets exactly its marker; every other one keeps the default.
TEST_P(StockRowsTest, NewRowsCarryTheMarkersOfTheirOrigin)
{
    // An empty store kind is stored as "0" and any other kind as it stands. Only opening stock
    // copies its quantity, 12, into qcsl.
    const struct {
        StockRowOrigin origin;
        QString storeKind;
        QString ck_bs, qckc_bs, jjkc_bs;
        double qcsl;
    } cases[] = {{StockRowOrigin::Ordinary, u""_s, u"0"_s, u"0"_s, u"0"_s, 0},
                 {StockRowOrigin::OpeningStock, u""_s, u"0"_s, u"1"_s, u"0"_s, 12},
                 {StockRowOrigin::UrgentSurplus, u""_s, u"0"_s, u"0"_s, u"1"_s, 0},
                 {StockRowOrigin::Ordinary, u"SBK"_s, u"SBK"_s, u"0"_s, u"0"_s, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qckc_bs.toStdString() + c.jjkc_bs.toStdString() + c.storeKind.toStdString());
        const qint64 id = insertStockRow(db(), context(), sampleValues(), c.origin, c.storeKind);
        // The row is read back from the table, so the checks see what was stored and not what was
        // passed in.
        const Row r = row(u"KCGL001"_s, id);
        EXPECT_EQ(r.value(u"ck_bs"_s).toString(), c.ck_bs);
        EXPECT_EQ(r.value(u"qckc_bs"_s).toString(), c.qckc_bs);
        EXPECT_EQ(r.value(u"jjkc_bs"_s).toString(), c.jjkc_bs);
        EXPECT_DOUBLE_EQ(r.value(u"qcsl"_s).toDouble(), c.qcsl);
        // The link is for transfer copies alone; a new row must have NULL there, not 0.
        EXPECT_TRUE(r.value(u"glkc_id"_s).isNull());
        EXPECT_EQ(r.value(u"cx_jm"_s).toString(), u"STN"_s);
        EXPECT_DOUBLE_EQ(r.value(u"jhje"_s).toDouble(), 102);
        EXPECT_EQ(r.value(u"soft_zfdmc"_s).toString(), context().TenantCode);
        EXPECT_EQ(r.value(u"sys_code"_s).toString(), context().CurrentUserCode);
        EXPECT_EQ(r.value(u"kcsx"_s).toString(), u"50"_s);
    }
}

// The copy takes the source as stored, with its creator; only store,
// quantity and the link are its own.
TEST_P(StockRowsTest, TransferCopyTakesTheSourceAsStored)
{
    // The values differ from the defaults of a new row, so a field the copy failed to take over
    // would show. The creator is set for the same reason.
    const qint64 source = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10, 6,
                                {{u"hw"_s, u"B-2"_s}, {u"cx"_s, u"捷达"_s}, {u"cx_jm"_s, u"JD"_s},
                                 {u"xsdj"_s, 9}, {u"wbdj"_s, 1.5}, {u"kcxx"_s, u"3"_s}, {u"qcsl"_s, 7},
                                 {u"qckc_bs"_s, u"1"_s}, {u"ck_bs"_s, u"SBK"_s}, {u"sys_Code"_s, u"x9"_s}});
    const auto copy = insertTransferCopy(db(), context(), source, u"二号库"_s, Money::fromDouble(4));
    // Asserted, because the id is dereferenced just below.
    ASSERT_TRUE(copy.has_value());
    const Row s = row(u"KCGL001"_s, source);
    const Row c = row(u"KCGL001"_s, *copy);
    for (const char* same : {"pjbm", "pjmc", "hw", "cx", "cx_jm", "xsdj", "wbdj", "jhdj", "kcxx", "sys_code", "sys_name"})
        EXPECT_EQ(c.value(QLatin1String(same)), s.value(QLatin1String(same))) << same;
    EXPECT_EQ(c.value(u"ck"_s).toString(), u"二号库"_s);
    EXPECT_DOUBLE_EQ(c.value(u"sl"_s).toDouble(), 4);
    EXPECT_EQ(c.value(u"glkc_id"_s).toLongLong(), source);
    // The opening quantity 7 and both markers describe the source's own origin and store, so the
    // copy starts again from 0.
    EXPECT_DOUBLE_EQ(c.value(u"qcsl"_s).toDouble(), 0);
    EXPECT_EQ(c.value(u"qckc_bs"_s).toString(), u"0"_s);
    EXPECT_EQ(c.value(u"ck_bs"_s).toString(), u"0"_s);
    // Making the copy takes nothing from the source. A caller has to take the 4 away itself, or
    // the total stock would grow.
    EXPECT_DOUBLE_EQ(s.value(u"sl"_s).toDouble(), 10);  // the source is the caller's

    const qint64 foreign = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 5, 1, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    EXPECT_FALSE(insertTransferCopy(db(), context(), foreign, u"二号库"_s, Money::fromDouble(1)).has_value());
    // An id that does not exist gives the same empty result as another tenant's row.
    EXPECT_FALSE(insertTransferCopy(db(), context(), 999999, u"二号库"_s, Money::fromDouble(1)).has_value());
}

// Quantities change on what is stored, even when another workstation
// changed the row after this one read it.
TEST_P(StockRowsTest, QuantitiesChangeOnWhatIsStored)
{
    const qint64 id = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    const double readEarlier = stockRow(db(), context(), id)->value(u"sl"_s).toDouble();
    auto other = scratch().connect();
    // A second connection takes 7 behind this one's back, so 3 are stored while the value read
    // earlier is still 10.
    other->exec(u"UPDATE KCGL001 SET sl = sl - 7 WHERE id = :id"_s, {{u"id"_s, id}});
    EXPECT_DOUBLE_EQ(readEarlier, 10);

    // 3 + 2.5 = 5.5; adding to the value read earlier would have given 12.5.
    EXPECT_TRUE(addStockQuantity(db(), context(), id, Money::fromDouble(2.5)));
    EXPECT_DOUBLE_EQ(quantity(id), 5.5);
    // Taking 6 would pass against the earlier reading but not against the stored 5.5, and a
    // refused take must leave the quantity as it was.
    EXPECT_FALSE(takeStockQuantity(db(), context(), id, Money::fromDouble(6)));  // more than is stored now
    EXPECT_DOUBLE_EQ(quantity(id), 5.5);
    // Taking exactly what is there is allowed and leaves 0.
    EXPECT_TRUE(takeStockQuantity(db(), context(), id, Money::fromDouble(5.5)));
    EXPECT_DOUBLE_EQ(quantity(id), 0);
    EXPECT_TRUE(setStockQuantity(db(), context(), id, Money::fromDouble(42)));
    EXPECT_DOUBLE_EQ(quantity(id), 42);

    const qint64 foreign = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 5, 1, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    // Both ids must fail alike in every function, so a caller cannot tell another tenant's row
    // from one that does not exist.
    for (qint64 gone : {foreign, qint64(999999)}) {
        EXPECT_FALSE(addStockQuantity(db(), context(), gone, Money::fromDouble(1)));
        EXPECT_FALSE(takeStockQuantity(db(), context(), gone, Money::fromDouble(1)));
        EXPECT_FALSE(setStockQuantity(db(), context(), gone, Money::fromDouble(1)));
        EXPECT_FALSE(stockRow(db(), context(), gone).has_value());
        EXPECT_FALSE(deleteStockRow(db(), context(), gone));
    }
    EXPECT_DOUBLE_EQ(quantity(foreign), 5);
    EXPECT_TRUE(deleteStockRow(db(), context(), id));
    EXPECT_FALSE(stockRow(db(), context(), id).has_value());
}

// A sign and a decimal point at either end are accepted, as in "+2", ".5" and "7.". A text has to
// be a number as a whole, so "12abc" is not read as 12, and the exponent form "1e3" is refused
// although common conversions take it.
const struct {
    const char* text;
    std::optional<double> value;
} kLimitCases[] = {{"10", 10},    {" 10 ", 10},     {"9.5", 9.5}, {"-3", -3}, {"+2", 2},     {".5", 0.5},
                   {"7.", 7},      {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt},
                   {"1.2.3", std::nullopt}, {"1-2", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
                   {"12abc", std::nullopt}, {"1e3", std::nullopt}};

// The limit texts read as numbers the same way in the program and on each engine.
TEST_P(StockRowsTest, LimitsReadAsNumbersAlikeEverywhere)
{
    for (const auto& c : kLimitCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stockLimitValue(QString::fromUtf8(c.text)), c.value);
        // The text is bound rather than written into the statement, and the cast gives it a
        // definite type; the subquery then offers it as a column v, the form in which the limit
        // expression expects it.
        const QVariant inSql = db().scalar(u"SELECT "_s + stockLimitSql(engine(), u"v"_s)
                                               + u" FROM (SELECT CAST(:t AS TEXT) AS v) x"_s,
                                           {{u"t"_s, QString::fromUtf8(c.text)}});
        EXPECT_EQ(inSql.isNull(), !c.value.has_value());
        EXPECT_DOUBLE_EQ(inSql.toDouble(), c.value.value_or(0));
    }
}

// A known name comes back trimmed and in lower case. Everything else gives an empty text,
// including other columns of the table and a text that only begins with a known name.
TEST(StockPriceColumns, OnlyTheSixPricesAreKnown)
{
    EXPECT_EQ(knownStockPriceColumn(u"XSDJ"_s), u"xsdj"_s);
    EXPECT_EQ(knownStockPriceColumn(u" wbdj "_s), u"wbdj"_s);
    for (const QString& other : {u"sl"_s, u"xsje"_s, u"xsdj; DELETE FROM KCGL001"_s, u""_s})
        EXPECT_TRUE(knownStockPriceColumn(other).isEmpty()) << other.toStdString();
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockRowsTest);

}  // namespace axle::test
