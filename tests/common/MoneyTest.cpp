/*
 * Pins how Money reads, rounds, formats and calculates, mostly through tables of inputs and
 * expected results, with no database. An amount is a whole number of ten-thousandths, called
 * units, so 33000 stands for 3.30. The largest storable amount is 99999999999999.9999, or 10^18 -
 * 1 units. Input beyond it is handled in two ways: parse and fromNumber return nothing, while
 * fromDouble and fromVariant stop at the edge value of 10^18 units, just outside the range.
 */
#include "common/Money.h"
#include "support/MoneyPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

struct ParseCase {
    QString text;
    std::optional<qint64> units;  // nothing: refused
};

// Compares presence first and the units only when both sides have a value, so a wrongly accepted
// or refused text is reported as a failure and an empty optional is never read. The trace names
// the text, as the loops calling this share one line.
void expectParsed(const std::optional<Money>& parsed, const ParseCase& c)
{
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(parsed.has_value(), c.units.has_value());
    if (parsed && c.units) {
        EXPECT_EQ(parsed->units(), *c.units);
    }
}

TEST(Money, ParsesTypedNumbersAndRefusesTheRest)
{
    // Digits past the fourth place are rounded, not refused: 1.23456 is 12345.6 units and becomes
    // 12346, and 0.00005 is half a unit and becomes 1. The range is checked after rounding, so
    // 99999999999999.99995 is refused because it would become 10^18 units. Leading zeros don't
    // count towards the length.
    const ParseCase cases[] = {
        {u"3.30"_s, 33000},
        {u" 12.5 "_s, 125000},
        {u"+7"_s, 70000},
        {u".5"_s, 5000},
        {u"5."_s, 50000},
        {u"0.00005"_s, 1},     // more than four places: half away from zero
        {u"-0.00005"_s, -1},
        {u"0.00004999"_s, 0},
        {u"1.23456"_s, 12346},
        {u"00000000000000099999999999999.9999"_s, 999999999999999999},
        {u"99999999999999.99995"_s, std::nullopt},  // rounds to 10^14
        {u"100000000000000"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"."_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"1.2.3"_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"inf"_s, std::nullopt},
        {u"nan"_s, std::nullopt},
        {u"--1"_s, std::nullopt},
        {u"3.30元"_s, std::nullopt},
        {u"1,200"_s, std::nullopt},
        {u"￥3.30"_s, std::nullopt},
    };
    for (const ParseCase& c : cases) expectParsed(Money::parse(c.text), c);
}

TEST(Money, ParsesShownNumbersWithGroupingAndMark)
{
    // parseShown also takes what display adds: grouping commas and one currency mark, before or
    // after the sign but not behind the number. The plain parse refuses both.
    const ParseCase cases[] = {
        {u" 1,234.5 "_s, 12345000}, {u"￥1,234.50"_s, 12345000}, {u"-￥3.30"_s, -33000},
        {u"￥-3.30"_s, -33000},     {u"3.30"_s, 33000},          {u"3.30￥"_s, std::nullopt},
        {u"￥"_s, std::nullopt},    {u"￥￥1"_s, std::nullopt},  {u"x"_s, std::nullopt},
    };
    for (const ParseCase& c : cases) expectParsed(Money::parseShown(c.text), c);
}

struct DoubleCase {
    double value;
    qint64 units;
};

TEST(Money, ReadsDoublesWithoutTheirBinaryNoise)
{
    // Up to 2^39 the fourth place is kept. Beyond that fifteen significant digits count:
    // 12345678901234.5678 is read as 12345678901234.6, which is 123456789012346000 units. 1e14 is
    // read as the top of the range because the nearest double to 99999999999999.9999 is 10^14
    // itself. NaN and infinity become zero.
    const DoubleCase cases[] = {
        {3 * 1.1, 33000},  // 3.3000000000000003
        {0.1 + 0.2, 3000},
        {1.00005, 10001},  // the decimal written, not 1.0000499999...
        {-1.00005, -10001},
        {2.675, 26750},
        {0.00004, 0},
        {1e-20, 0},
        {123456789.1234, 1234567891234},
        {123456789012.3456, 1234567890123456},  // from 10^11 to 2^39 a double holds the fourth place
        {-549755813887.9999, -5497558138879999},
        {12345678901234.5678, 123456789012346000},  // beyond, fifteen digits
        {1e14, 999999999999999999},  // the top of the range as SQLite holds it
        {1e20, 1000000000000000000},  // beyond: the range's edge, which no check lets through
        {-1e20, -1000000000000000000},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
    // A null variant and an unreadable text both give zero, so a caller can't tell them from a
    // real zero amount.
    EXPECT_EQ(Money::fromVariant(QVariant()).units(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(u"12.5"_s)).units(), 125000);
    EXPECT_EQ(Money::fromVariant(QVariant(u"x"_s)).units(), 0);
    // A decimal text is read on its digits, over the whole range and beyond.
    EXPECT_EQ(Money::fromVariant(QVariant(u"99999999999999.9999"_s)).units(), 999999999999999999);
    // In units this is -123456789012345678.5, and the half goes away from zero to ...679. Passing
    // through a double would have lost these last digits.
    EXPECT_EQ(Money::fromVariant(QVariant(u"-12345678901234.56785"_s)).units(), -123456789012345679);
    EXPECT_EQ(Money::fromVariant(QVariant(u"199999999999999.9998"_s)).units(), 1000000000000000000);
    EXPECT_EQ(Money::fromVariant(QVariant(u"-123456789012345678901234567890"_s)).units(), -1000000000000000000);
    // Eighteen digits are more than a double can carry, so this round trip holds only if the bound
    // value keeps them all.
    EXPECT_EQ(Money::fromVariant(Money::parse(u"12345678901234.5678"_s)->bound()).units(), 123456789012345678);
    // Whole numbers of every integer type, exact to the stored range's edge (10^14 as SQLite keeps the
    // top), the edge beyond it.
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(4))).units(), 40000);
    EXPECT_EQ(Money::fromVariant(QVariant(-7)).units(), -70000);
    EXPECT_EQ(Money::fromVariant(QVariant(3u)).units(), 30000);
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(99999999999999))).units(), 999999999999990000);
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(100000000000000))).units(), 999999999999999999);
    // Scaling this number by 10,000 would overflow 64 bits, so it must be held at the edge and not
    // wrap round.
    EXPECT_EQ(Money::fromVariant(QVariant(std::numeric_limits<qlonglong>::min())).units(), -1000000000000000000);
    // This value doesn't fit a signed 64-bit integer, where it would turn into -1. It has to come
    // out at the positive edge.
    EXPECT_EQ(Money::fromVariant(QVariant(std::numeric_limits<qulonglong>::max())).units(), 1000000000000000000);
    EXPECT_EQ(Money::fromDouble(3 * 1.1).toDouble(), 3.3);
    EXPECT_EQ(Money::fromDouble(3 * 1.1).bound(Money::kCents), QVariant(3.3));
}

// fromNumber is the strict counterpart of fromDouble: whatever lies outside the range, or is no
// finite number, gives nothing instead of an edge value or zero. Even 1e14 is refused here, though
// fromDouble reads it as the top of the range. Values too small for a unit are still accepted as
// zero.
TEST(Money, ReadsOutsideDoublesOnlyWithinTheStoredRange)
{
    const struct {
        double value;
        std::optional<qint64> units;
    } cases[] = {
        {1e-20, 0},
        {-1e-20, 0},
        {1.23456, 12346},
        {99999999999999.0, 999999999999990000},
        {-99999999999999.0, -999999999999990000},
        {1e14, std::nullopt},
        {-1e14, std::nullopt},
        {1e20, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<Money> read = Money::fromNumber(c.value);
        EXPECT_EQ(read.has_value(), c.units.has_value());
        if (read && c.units) {
            EXPECT_EQ(read->units(), *c.units);
        }
    }
}

// Both amounts are in units, also after rounding: 12350 rounded to two places is 12400, not 124.
struct RoundCase {
    qint64 units;
    int places;
    qint64 rounded;
    QString text;
};

// Two places means steps of 100 units, so 12350 lies halfway and goes up to 12400 while 12349 goes
// down to 12300. Negative amounts mirror this: -50 becomes -100, and -49 becomes zero and loses
// its sign.
TEST(Money, RoundsHalfAwayFromZeroAndFormats)
{
    const RoundCase cases[] = {
        {33000, 2, 33000, u"3.30"_s},    {12350, 2, 12400, u"1.24"_s},   {12349, 2, 12300, u"1.23"_s},
        {-12350, 2, -12400, u"-1.24"_s}, {-49, 2, 0, u"0.00"_s},         {-50, 2, -100, u"-0.01"_s},
        {12345, 4, 12345, u"1.2345"_s},  {15000, 0, 20000, u"2"_s},      {-25000, 0, -30000, u"-3"_s},
        {5, 3, 10, u"0.001"_s},          {0, 2, 0, u"0.00"_s},
    };
    for (const RoundCase& c : cases) {
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(m.rounded(c.places).units(), c.rounded) << c.units << " " << c.places;
        // text is called on the unrounded amount, so it must do the same rounding itself.
        EXPECT_EQ(m.text(c.places), c.text) << c.units << " " << c.places;
    }
}

TEST(Money, ShowsTrimmedAndCurrencyTexts)
{
    // Trailing zeros are dropped only after the decimal point: 1000000 units show as "100", not as
    // "1".
    const std::pair<qint64, QString> trimmed[] = {
        {33000, u"3.3"_s}, {1000000, u"100"_s}, {12345, u"1.2345"_s}, {-5000, u"-0.5"_s}, {0, u"0"_s}};
    for (const auto& [units, text] : trimmed) EXPECT_EQ(Money::fromUnits(units).trimmedText(), text);

    struct YuanCase {
        qint64 units;
        QString plain;
        QString grouped;
    };
    // The sign stands before the currency mark, and thousands are grouped only when yuan is called
    // with true.
    const YuanCase yuan[] = {
        {12345000, u"￥1234.50"_s, u"￥1,234.50"_s},
        {-33000, u"-￥3.30"_s, u"-￥3.30"_s},
        {-49, u"￥0.00"_s, u"￥0.00"_s},  // no sign on what rounds to nothing
        {1234567890000, u"￥123456789.00"_s, u"￥123,456,789.00"_s},
        {1000000, u"￥100.00"_s, u"￥100.00"_s},
    };
    for (const YuanCase& c : yuan) {
        EXPECT_EQ(Money::fromUnits(c.units).yuan(), c.plain);
        EXPECT_EQ(Money::fromUnits(c.units).yuan(true), c.grouped);
    }
}

TEST(Money, MultipliesAndDividesToFourPlaces)
{
    // Dereferences the parse result unchecked, so it may be given only texts that parse accepts.
    const auto m = [](const char* text) { return *Money::parse(QString::fromLatin1(text)); };
    EXPECT_EQ(m("3").times(m("1.10")), m("3.30"));
    EXPECT_EQ(m("3").times(m("1.10")).cents(), m("3.3"));
    // 3333 units times 5000, scaled back by 10,000, is 1666.5 units, which rounds away from zero
    // to 1667.
    EXPECT_EQ(m("0.3333").times(m("0.5")), m("0.1667"));   // 0.16665 half away
    EXPECT_EQ(m("-0.3333").times(m("0.5")), m("-0.1667"));
    EXPECT_EQ(m("12.5").times(m("-2")), m("-25"));
    EXPECT_EQ(*m("10").dividedBy(m("3")), m("3.3333"));
    EXPECT_EQ(*m("20").dividedBy(m("3")), m("6.6667"));
    EXPECT_EQ(*m("-20").dividedBy(m("3")), m("-6.6667"));
    EXPECT_EQ(*m("20").dividedBy(m("-3")), m("-6.6667"));
    // A default Money is zero. Division by it gives an empty result, which is why the other
    // quotients here are dereferenced.
    EXPECT_FALSE(m("1").dividedBy(Money()).has_value());
    // Rounded once to the places asked, never first to four places and then again.
    EXPECT_EQ(m("2.0099").times(m("0.5"), Money::kCents), m("1.00"));  // 1.00495
    // Rounding to four places first would give 0.0050, which then rounds to 0.01. Rounded once,
    // 0.004975 lies below half a cent and gives 0.
    EXPECT_EQ(m("0.0995").times(m("0.05"), Money::kCents), m("0"));  // 0.004975
    EXPECT_EQ(m("0.0995").times(m("0.05")), m("0.005"));
    // The exact quotient 1.00495 gives 1.00. Going through the four-place result 1.0050, checked
    // on the next line, would give 1.01.
    EXPECT_EQ(*m("2.0099").dividedBy(m("2"), Money::kCents), m("1.00"));  // 1.00495
    EXPECT_EQ(*m("2.0099").dividedBy(m("2")), m("1.005"));
    EXPECT_EQ(*m("-2.01").dividedBy(m("2"), Money::kCents), m("-1.01"));
    Money sum;
    // Ten tenths make exactly one because whole units are added. The same loop in doubles ends
    // just below 1.
    for (int i = 0; i < 10; ++i) sum += m("0.1");
    EXPECT_EQ(sum, m("1"));
    EXPECT_EQ(sum - m("1"), Money());
    EXPECT_TRUE((m("0.1") + m("0.2") - m("0.3")).isZero());
    EXPECT_LT(m("-1"), m("0.5"));
    EXPECT_EQ((-m("2.5")).abs(), m("2.5"));
}

}  // namespace
}  // namespace axle::test
