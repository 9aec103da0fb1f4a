/*
 * Checks how the chosen stock match fields travel between a set of terms, the text stored in the
 * parameters and the SQL join condition. stockMatchText writes the set, parseStockMatchText reads
 * it back or refuses it, and requireStockMatchTerms turns a refusal into a DbError. matchCondition
 * then builds the SQL from the set, not from the stored text, so nothing but known columns gets
 * into a statement. The text tests need no database and run once; the join test runs the built
 * condition on both engines.
 */
#include "common/StockMatch.h"

#include "platform/Database.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

#include <ostream>

namespace axle {

// Readable term sets in failure messages.
inline void PrintTo(const StockMatchTerms& terms, std::ostream* out)
{
    *out << '{';
    // Follows the order of kMatchFields, not the order in which the terms were given; an empty set
    // prints as "{ }".
    for (MatchField field : kMatchFields)
        if (terms.contains(field)) *out << ' ' << matchColumn(field).toStdString();
    *out << " }";
}

namespace test {
namespace {

using F = MatchField;

// Every one of the 32 combinations of the five fields.
StockMatchTerms combination(unsigned mask)
{
    StockMatchTerms terms;
    // Bit i of the mask stands for kMatchFields[i]: mask 5 is binary 101 and sets the fields at 0
    // and 2.
    for (unsigned i = 0; i < kMatchFields.size(); ++i) terms.set(kMatchFields[i], (mask & (1u << i)) != 0);
    return terms;
}

TEST(StockMatchText, StoredFormOfTheWindow)
{
    // The comparison is exact down to the blanks: two stand before a.SOFT_ZFDMC when ck is not
    // chosen, one when it is. The last case gives its fields in reverse to show that the text
    // keeps a fixed order.
    const struct {
        StockMatchTerms terms;
        const char* text;
    } cases[] = {
        {{F::pjbm, F::pjmc}, "a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {{F::pjmc}, "a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {{F::pjmc, F::ck}, "a.pjmc=b.pjmc and a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {{F::pjmc, F::cx, F::cd}, "a.pjmc=b.pjmc and a.cx=b.cx and a.cd=b.cd and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {{F::ck, F::cd, F::cx, F::pjmc, F::pjbm},
         "a.pjbm=b.pjbm and a.pjmc=b.pjmc and a.cx=b.cx and a.cd=b.cd and a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(stockMatchText(c.terms), QString::fromUtf8(c.text));
}

TEST(StockMatchText, EveryCombinationReadsBackAsWritten)
{
    // Starts at 1 because mask 0 is the empty set, and a text without a part field is refused on
    // reading.
    for (unsigned mask = 1; mask < 32; ++mask) {
        const StockMatchTerms terms = combination(mask);
        const QString text = stockMatchText(terms);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseStockMatchText(text), terms);
        EXPECT_EQ(parseStockMatchText(text.toUpper()), terms);
        // matchFieldsNamedIn is held to the same result as the strict parser, on texts the program
        // writes itself and on their upper-case form.
        EXPECT_EQ(matchFieldsNamedIn(text), terms);
        EXPECT_EQ(matchFieldsNamedIn(text.toUpper()), terms);
    }
}

TEST(StockMatchText, ToleratesCaseAndBlanks)
{
    // The tenant term and 1=1 may be missing or stand anywhere, and a repeated term counts once,
    // since the result is a set.
    const struct {
        const char* text;
        StockMatchTerms terms;
    } cases[] = {
        {"A.PJMC=B.PJMC AND A.SOFT_ZFDMC=B.SOFT_ZFDMC AND 1=1", {F::pjmc}},
        {"  a . pjmc = b . pjmc\tand\n a.ck = b.ck  ", {F::pjmc, F::ck}},
        {"a.pjmc=b.pjmc", {F::pjmc}},
        {"a.pjbm=b.pjbm and a.pjbm=b.pjbm and a.Cd=B.cD", {F::pjbm, F::cd}},
        {"1 = 1 and a.cx=b.cx", {F::cx}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStockMatchText(QString::fromUtf8(c.text)), c.terms) << c.text;
}

TEST(StockMatchText, RefusesAnythingElse)
{
    // Many of these begin with a valid a.pjmc=b.pjmc, so a parser that stopped at the first good
    // term would let them through; the whole text has to fit.
    const char* cases[] = {
        "",
        "   ",
        " a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1",                        // no part field at all
        "a.pjmc=b.pjmc and a.hw=b.hw and 1=1",                       // not a match field
        "a.pjmc=b.pjbm and 1=1",                                     // two different columns
        "b.pjmc=a.pjmc",                                             // the aliases swapped
        "a.pjmc=c.pjmc",                                             // another alias
        "a.pjmc=b.pjmc and",                                         // dangling and
        "a.pjmc=b.pjmc and and 1=1",                                 // empty term
        "a.pjmc=b.pjmc or 1=1",                                      // another connective
        "a.pjmc=b.pjmc and 1=1; DROP TABLE KCGL001",                 // a second statement
        "a.pjmc=b.pjmc and 1=1 --",                                  // a comment
        "a.pjmc=b.pjmc and (SELECT count(*) FROM SJWH004) > 0",      // a sub-query
        "a.pjmc=b.pjmc and a.sl>0",                                  // another comparison
        "a.pjmc=b.pjmc and 1=2",                                     // another constant
        "a.pjmc=b.pjmc and a.SOFT_ZFDMC='TARNIK'",                   // a literal
        "a.pjmc=b.pjmcand a.ck=b.ck",                                // terms run together
        "a.pjmc=b.pjmc and a.ckjj=b.ckjj",                           // a longer column name
    };
    for (const char* text : cases) {
        EXPECT_EQ(parseStockMatchText(QString::fromUtf8(text)), std::nullopt) << text;
        try {
            requireStockMatchTerms(QString::fromUtf8(text));
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("入库匹配标准设置无效,请在系统参数中重新设置!"));
        }
    }
}

TEST(StockMatchCondition, NamesOnlyTheFixedColumns)
{
    EXPECT_EQ(matchCondition({F::pjbm, F::pjmc}, "a", "b"),
              QStringLiteral("a.pjbm = b.pjbm AND a.pjmc = b.pjmc AND a.SOFT_ZFDMC = b.SOFT_ZFDMC"));
    // The fields are asked for with ck first but come out in the fixed order pjmc, cx, ck, and the
    // tenant term is added without being asked for.
    EXPECT_EQ(matchCondition({F::ck, F::pjmc, F::cx}, "k", "line"),
              QStringLiteral("k.pjmc = line.pjmc AND k.cx = line.cx AND k.ck = line.ck AND k.SOFT_ZFDMC = line.SOFT_ZFDMC"));
    // A hand-written text without the tenant term still matches within the tenant.
    EXPECT_EQ(matchCondition(requireStockMatchTerms("A.CD=B.CD"), "a", "b"),
              QStringLiteral("a.cd = b.cd AND a.SOFT_ZFDMC = b.SOFT_ZFDMC"));
    // An alias becomes part of the SQL text and cannot be bound, so anything but a plain name is
    // refused. This is a caller's mistake, hence std::invalid_argument and not the DbError shown
    // for a bad setting.
    EXPECT_THROW(matchCondition({F::pjmc}, "a; DROP TABLE x", "b"), std::invalid_argument);
    EXPECT_THROW(matchCondition({F::pjmc}, "a", ""), std::invalid_argument);
}

// The built condition joins on both engines exactly the rows that agree on
// the chosen fields and the tenant.
class StockMatchJoinTest : public DbTest {};

TEST_P(StockMatchJoinTest, JoinsTheRowsThatAgree)
{
    // Name, cx and cd are the same in each stock row, so the rows differ only in code, store and
    // tenant.
    const auto stock = [&](const char* code, const char* store, const char* tenant) {
        db().exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, cx, cd, ck, SOFT_ZFDMC) "
                                 "VALUES (:code, '刹车片', '捷达', '长春', :store, :tenant)"),
                  {{"code", QString::fromUtf8(code)}, {"store", QString::fromUtf8(store)}, {"tenant", QString::fromUtf8(tenant)}});
    };
    db().exec(QStringLiteral("DELETE FROM KCGL001"));
    db().exec(QStringLiteral("DELETE FROM JHGL002"));
    stock("P-1", "一库", "TARNIK");
    stock("P-1", "二库", "TARNIK");
    stock("P-2", "一库", "TARNIK");
    // Agrees with the JHGL002 row on all five fields but belongs to another tenant; without the
    // tenant term each expected count would be one higher.
    stock("P-1", "一库", "OTHER");
    db().exec(QStringLiteral("INSERT INTO JHGL002 (pjbm, pjmc, cx, cd, ck, SOFT_ZFDMC) "
                             "VALUES ('P-1', '刹车片', '捷达', '长春', '一库', 'TARNIK')"));
    // With the name alone the three TARNIK rows match. Adding the code drops P-2, adding the store
    // drops the row in 二库, and all five fields leave one row.
    const struct {
        StockMatchTerms terms;
        int rows;
    } cases[] = {
        {{F::pjmc}, 3},
        {{F::pjbm, F::pjmc}, 2},
        {{F::pjmc, F::ck}, 2},
        {{F::pjbm, F::pjmc, F::cx, F::cd, F::ck}, 1},
    };
    for (const auto& c : cases) {
        const QString condition = matchCondition(c.terms, "a", "b");
        // JHGL002 holds a single row, so the count of joined pairs is the number of matching stock
        // rows.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM KCGL001 a JOIN JHGL002 b ON ") + condition).toInt(),
                  c.rows)
            << condition.toStdString();
    }
}

AXLE_ON_BOTH_ENGINES(StockMatchJoinTest);

}  // namespace
}  // namespace test
}  // namespace axle
