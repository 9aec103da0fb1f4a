// One formatter shows every number in a format, exact on its decimal digits.

#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

struct FormatCase {
    QVariant value;
    QString format;
    QString shown;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, ShowsTheValueInTheFormat)
{
    const FormatCase& c = GetParam();
    const QString text = decimalText(c.value).value_or(c.value.toString());
    EXPECT_EQ(formatDecimal(text, c.format), c.shown) << c.value.toString().toStdString() << " "
                                                       << c.format.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , NumberFormatTest,
    ::testing::Values(
        // Rounded half away from zero on the digits, never through a double.
        FormatCase{u"99999999999999.985"_s, u"0.00"_s, u"99999999999999.99"_s},
        FormatCase{2.675, u"0.00"_s, u"2.68"_s}, FormatCase{-1.005, u"0.00"_s, u"-1.01"_s},
        FormatCase{qlonglong(1234567), u"#,##0.00"_s, u"1,234,567.00"_s},
        // Text around the places, a section of its own for negative numbers.
        FormatCase{u"-1234.565"_s, u"￥#,##0.00"_s, u"￥-1,234.57"_s},
        FormatCase{u"-1234.5"_s, u"￥,0.00;-￥,0.00"_s, u"-￥1,234.50"_s},
        FormatCase{u"12"_s, u"0.0元"_s, u"12.0元"_s},
        // No "-" for what rounds to zero; texts that are no number stay.
        FormatCase{u"-0.004"_s, u"0.00;(0.00)"_s, u"0.00"_s}, FormatCase{u"abc"_s, u"0.00"_s, u"abc"_s},
        FormatCase{u"12.5"_s, u"元"_s, u"12.5"_s}));

struct ParseCase {
    QString text;
    std::optional<Decimal> read;  // nothing: no number
};

class DecimalParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParseTest, ReadsSignDigitsPointAndExponent)
{
    const ParseCase& c = GetParam();
    const std::optional<Decimal> read = Decimal::parse(c.text);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text.toStdString();
    if (!read) return;
    EXPECT_EQ(read->negative, c.read->negative) << c.text.toStdString();
    EXPECT_EQ(read->digits, c.read->digits) << c.text.toStdString();
    EXPECT_EQ(read->scale, c.read->scale) << c.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, DecimalParseTest,
                         ::testing::Values(ParseCase{u" 12.50 "_s, Decimal{false, u"1250"_s, 2}},
                                           ParseCase{u"-0012"_s, Decimal{true, u"0012"_s, 0}},
                                           ParseCase{u"+.5"_s, Decimal{false, u"5"_s, 1}},
                                           ParseCase{u"7."_s, Decimal{false, u"7"_s, 0}},
                                           ParseCase{u"1.5e3"_s, Decimal{false, u"1500"_s, 0}},
                                           ParseCase{u"2E-4"_s, Decimal{false, u"2"_s, 4}},
                                           ParseCase{u"\t3\n"_s, Decimal{false, u"3"_s, 0}},
                                           ParseCase{u"1e12345"_s, std::nullopt}, ParseCase{u"1e"_s, std::nullopt},
                                           ParseCase{u"."_s, std::nullopt}, ParseCase{u""_s, std::nullopt},
                                           ParseCase{u"1 2"_s, std::nullopt}, ParseCase{u"--1"_s, std::nullopt},
                                           ParseCase{u"12元"_s, std::nullopt}));

// The fixed text of digits and places, grouped or not.
TEST(DecimalText, PutsThePointAndTheGroupsAmongTheDigits)
{
    const struct {
        Decimal decimal;
        bool grouped;
        QString text;
    } cases[] = {
        {{false, u"5"_s, 2}, false, u"0.05"_s},
        {{true, u"000"_s, 2}, false, u"0.00"_s},
        {{true, u"0012345"_s, 2}, true, u"-123.45"_s},
        {{false, u"1234567"_s, 0}, true, u"1,234,567"_s},
        {{false, u"123456789"_s, 3}, true, u"123,456.789"_s},
        {{false, u"0001000"_s, 0}, false, u"1000"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(c.decimal.text(c.grouped), c.text) << c.decimal.digits.toStdString();
}

// A format read once shows a double or an integer exactly as formatDecimal
// shows its decimalText: halves of the places, of the sixteenth digit and of
// the seventeenth (where a double lies on the half), carries through nines,
// powers of ten, magnitudes from the smallest to the largest, both sections.
TEST(DecimalFormat, ShowsANumberAsFormatDecimalShowsItsDecimalText)
{
    const QString formats[] = {u"0"_s,
                               u"0.00"_s,
                               u"#,##0.00"_s,
                               u"￥#,##0.00;-￥#,##0.00"_s,
                               u"0.00;(0.00)"_s,
                               u"#,##0.0000"_s,
                               u"0.0元"_s,
                               u"元"_s,
                               u"￥,0.00;-￥,0.00"_s,
                               u"#,##0;(0);x"_s,
                               u"0.000000000000"_s};
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   2.675,
                                   -1.005,
                                   0.125,
                                   0.5,
                                   -0.5,
                                   1.5,
                                   2.5,
                                   0.005,
                                   0.015,
                                   0.045,
                                   1234.565,
                                   -1234.565,
                                   99999999999999.985,
                                   0.1 + 0.2,
                                   1e-5,
                                   1.5e-7,
                                   123456789012.345,
                                   9999999999999999.0,
                                   999999999999999.9,
                                   9.999999999999999e22,
                                   1e15 + 0.5,
                                   1125899906842624.5,
                                   100000000000000.25,
                                   10000000000000.125,
                                   1000000000000.0625,
                                   0.00010013580322265625,
                                   4503599627370495.5,
                                   1e300,
                                   -1e300,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (int cents = -100'000; cents <= 100'000; cents += 7) {
        doubles.push_back(cents / 100.0);
        doubles.push_back(cents / 1000.0 + 0.0005);
    }
    for (int power = -30; power <= 30; ++power) {
        const double ten = std::pow(10.0, power);
        for (double near : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300), ten * 9.5, ten * 0.95})
            doubles.push_back(near);
    }
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20'000; ++i) {
        std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
        std::uniform_int_distribution<int> exponent(-12, 18);
        doubles.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
        // Doubles with few binary places, where the exact value ends early.
        doubles.push_back(double(qint64(random() >> 11)) / double(1ull << (random() % 53)));
    }
    const qint64 integers[] = {0,
                               1,
                               -1,
                               5,
                               999,
                               1000,
                               -1234567,
                               99999999999999,
                               std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()};
    for (const QString& format : formats) {
        const DecimalFormat read(format);
        for (double number : doubles) {
            ASSERT_EQ(read.text(number).toStdString(),
                      formatDecimal(QString::number(number, 'g', 16), format).toStdString())
                << QString::number(number, 'g', 17).toStdString() << " in " << format.toStdString();
        }
        for (qint64 number : integers) {
            ASSERT_EQ(read.text(number).toStdString(), formatDecimal(QString::number(number), format).toStdString())
                << number << " in " << format.toStdString();
        }
    }
    EXPECT_EQ(DecimalFormat(u"0.00"_s).text(2.675), u"2.68"_s);
    EXPECT_EQ(DecimalFormat(u"￥#,##0.00;-￥#,##0.00"_s).text(-1234.565), u"-￥1,234.57"_s);
}

}  // namespace
}  // namespace axle::test
