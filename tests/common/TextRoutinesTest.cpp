#include "common/TextRoutines.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

struct InitialCase {
    unsigned char lead;
    unsigned char trail;
    std::optional<QChar> letter;
};

std::optional<QChar> letter(char c) { return QChar(QLatin1Char(c)); }

TEST(GbPinyinInitial, FollowsTheLetterRangesAndRows)
{
    const InitialCase cases[] = {
        {0xB0, 0xA1, letter('A')},  {0xB0, 0xC4, letter('A')},  {0xB0, 0xC5, letter('B')},
        {0xB2, 0xC0, letter('B')},  {0xB2, 0xC1, letter('C')},  {0xB2, 0xCD, letter('C')},
        {0xB2, 0xCE, letter('S')},  {0xB2, 0xCF, letter('C')},  {0xB4, 0xED, letter('C')},
        {0xB4, 0xEE, letter('D')},  {0xC5, 0xB6, letter('O')},  {0xC5, 0xBD, letter('O')},
        {0xC8, 0xF5, letter('R')},  {0xC8, 0xF6, letter('S')},  {0xD7, 0xFE, letter('Z')},
        // Whole rows give their letter for any trail byte, split rows only for A1..FE.
        {0xB1, 0x40, letter('B')},  {0xD7, 0xFF, letter('Z')},  {0xC3, 0xA0, letter('M')},
        {0xB0, 0xA0, std::nullopt}, {0xB0, 0xFF, std::nullopt}, {0xC8, 0x80, std::nullopt},
        // Level 2: one letter per code, spaces kept.
        {0xD8, 0xA1, letter('C')},  {0xD8, 0xFE, letter('G')},  {0xF7, 0xFE, letter('Z')},
        {0xE2, 0xBB, letter(' ')},  {0xEC, 0xEA, letter(' ')},  {0xF2, 0xAE, letter(' ')},
        {0xD8, 0xA0, std::nullopt}, {0xF7, 0xFF, std::nullopt},
        // Symbols below B0 and codes above F7 have none.
        {0xA1, 0xA1, std::nullopt}, {0xAF, 0xFE, std::nullopt}, {0xF8, 0xA1, std::nullopt},
        {0xFE, 0xFE, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GbPinyinInitial(c.lead, c.trail), c.letter) << std::hex << int(c.lead) << ' ' << int(c.trail);
    }
}

TEST(PinyinInitials, WalksTheGbkBytes)
{
    const struct {
        QString text;
        QString initials;
    } cases[] = {
        {u"abc"_s, u"abc"_s},
        {u"配件"_s, u"PJ"_s},
        {u"A配1"_s, u"AP1"_s},
        {u"参"_s, u"S"_s},            // B2CE, inside the C run
        {u"亍"_s, u"C"_s},            // level 2, D8A1
        {u"饣"_s, u" "_s},            // level 2 code whose letter is a space
        {u"配，件　"_s, u"PJ"_s},     // full-width symbols (lead A1..AF) give nothing
        {u"A仴"_s, u"A仴"_s},         // 81 A5: 81 is kept, A5 is a lone last byte and kept
        {u"€1"_s, u"€1"_s},           // single byte 80 is kept
        {u"配😀"_s, u"P?"_s},         // not in GBK
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(PinyinInitials(c.text), c.initials) << c.text.toStdString();
}

TEST(GbkBytes, RoundTripAndKeepStrayBytes)
{
    EXPECT_EQ(toGbk(u"配件"_s), QByteArray("\xC5\xE4\xBC\xFE"));
    EXPECT_EQ(fromGbk(QByteArray("\xC5\xE4\xBC\xFE")), u"配件"_s);
    EXPECT_EQ(fromGbk(QByteArray("a\xC5")), u"a\u00C5"_s);
}

TEST(AmountInCapitals, ReadsAmountsInCapitals)
{
    const struct {
        double amount;
        QString text;
    } cases[] = {
        {1234.56, u"壹仟贰佰叁拾肆圆伍角陆分"_s},
        {1000, u"壹仟圆整"_s},
        {1001, u"壹仟零壹圆整"_s},
        {10.05, u"壹拾圆零伍分"_s},
        {0.5, u"伍角整"_s},
        {0.05, u"伍分"_s},
        {100000, u"壹拾万圆整"_s},
        {100000000, u"壹亿圆整"_s},
        {-10, u"-壹拾圆整"_s},
        {-0.5, u"-伍角整"_s},
        {0, u"零"_s},
        {0.001, u"零"_s},
        {-0.004, u"零"_s},
        {1.005, u"壹圆零壹分"_s},     // rounds as written, not as its binary value
        {0.995, u"壹圆整"_s},
        {100010, u"壹拾万零壹拾圆整"_s},
        {12345678901234, u"壹贰万叁仟肆佰伍拾陆亿柒仟捌佰玖拾万壹仟贰佰叁拾肆圆整"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AmountInCapitals(c.amount), c.text) << c.amount;
        EXPECT_EQ(AmountInCapitals(Money::fromDouble(c.amount)), c.text) << c.amount;
    }
    // A Money is read on its digits, also where a double has none left.
    EXPECT_EQ(AmountInCapitals(*Money::parse(u"99999999999999.99"_s)),
              u"玖玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"_s);
}

TEST(WeekdayText, NamesTheDay)
{
    EXPECT_EQ(WeekdayText(QDate(2024, 3, 3)), u"星期天"_s);
    EXPECT_EQ(WeekdayText(QDate(2024, 3, 4)), u"星期一"_s);
    EXPECT_EQ(WeekdayText(QDate(2024, 3, 9)), u"星期六"_s);
}

TEST(RowStripeColor, WhiteYellowOrBlack)
{
    EXPECT_EQ(RowStripeColor(u"1"_s), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(RowStripeColor(u"2"_s), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(RowStripeColor(u"3"_s), QColor(Qt::black));
    EXPECT_EQ(RowStripeColor(QString()), QColor(Qt::black));
}

class WubiInitialsTest : public DbTest {};

TEST_P(WubiInitialsTest, TakesTheFirstLetterOfEachCharactersCode)
{
    EXPECT_EQ(WubiInitials(db(), u"配件"_s), u"SW"_s);
    EXPECT_EQ(WubiInitials(db(), u"配配件"_s), u"SSW"_s);
    // Characters without a code (letters, digits, private use) add nothing.
    EXPECT_EQ(WubiInitials(db(), u"A配1\uE000件"_s), u"SW"_s);
    EXPECT_EQ(WubiInitials(db(), QString()), QString());
}

AXLE_ON_BOTH_ENGINES(WubiInitialsTest);

}  // namespace
}  // namespace axle::test
