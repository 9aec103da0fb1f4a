// One formatter shows every number in a format, exact on its decimal digits.

#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <optional>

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

}  // namespace
}  // namespace axle::test
