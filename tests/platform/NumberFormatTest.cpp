// One formatter shows every number in a format, exact on its decimal digits.

#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace axle::test
