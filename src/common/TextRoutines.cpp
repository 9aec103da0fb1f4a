#include "common/TextRoutines.h"

#include "platform/Database.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <iconv.h>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

struct LetterRange {
    char letter;
    unsigned first;
    unsigned last;
};

// GB2312 level 1 is ordered by pinyin: each initial owns one run of codes.
constexpr std::array<LetterRange, 23> kLevel1 = {{
    {'A', 0xB0A1, 0xB0C4}, {'B', 0xB0C5, 0xB2C0}, {'C', 0xB2C1, 0xB4ED}, {'D', 0xB4EE, 0xB6E9},
    {'E', 0xB6EA, 0xB7A1}, {'F', 0xB7A2, 0xB8C0}, {'G', 0xB8C1, 0xB9FD}, {'H', 0xB9FE, 0xBBF6},
    {'J', 0xBBF7, 0xBFA5}, {'K', 0xBFA6, 0xC0AB}, {'L', 0xC0AC, 0xC2E7}, {'M', 0xC2E8, 0xC4C2},
    {'N', 0xC4C3, 0xC5B5}, {'O', 0xC5B6, 0xC5BD}, {'P', 0xC5BE, 0xC6D9}, {'Q', 0xC6DA, 0xC8BA},
    {'R', 0xC8BB, 0xC8F5}, {'S', 0xC8F6, 0xCBF9}, {'T', 0xCBFA, 0xCDD9}, {'W', 0xCDDA, 0xCEF3},
    {'X', 0xCEF4, 0xD1B8}, {'Y', 0xD1B9, 0xD4D0}, {'Z', 0xD4D1, 0xD7FE},
}};

// 参 sits inside the C run but is read "shen".
constexpr unsigned kShenCode = 0xB2CE;

// Level 2 is ordered by radical, so each code has its letter spelled out: one
// row per lead byte D8..F7, one letter per trail byte A1..FE.
constexpr std::array<const char*, 32> kLevel2 = {{
    "CJWGNSPGCGNESYPBTYYZDXYKYGTDJNMJQMBSGZSCYJSYYZPGKBZGYCYWYKGKLJSWKPJQHYZWDDZLSGMRYPYWWCCKZNKYDG",  // D8
    "TTNJJEYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTBNCXJJJJZXDTTSQZYCDXXHGCKBPHFFSSYYBGMXLPBYLLLHLX",  // D9
    "SPZMYJHSOJNGHDZQYKLGJHXGQZHXQGKEZZWYSCSCJXYEYXADZPMDSSMZJZQJYZCDJEWQJBDZBXGZNZCPWHKXHQKMWFBPBY",  // DA
    "DTJZZKQHYLYGXFPTYJYYZPSZLFCHMQSHGMXXSXJJSDCSBBQBEFSJYHXWGZKPYLQBGLDLCCTNMAYDDKSSNGYCSGXLYZAYBN",  // DB
    "PTSDKDYLHGYMYLCXPYCJNDQJWXQXFYYFJLEJBZRXCCQWQQSBZKYMGPLBMJRQCFLNYMYQMSQYRBCJTHZTQFRXQHXMJJCJLX",  // DC
    "QGJMSHZKBSWYEMYLTXFSYDSGLYCJQXSJNQBSCTYHBFTDCYZDJWYGHQFRXWCKQKXEBPTLPXJZSRMEBWHJLBJSLYYSMDXLCL",  // DD
    "QKXLHXJRZJMFQHXHWYWSBHTRXXGLHQHFNMCYKLDYXZPWLGGSMTCFPAJJZYLJTYANJGBJPLQGDZYQYAXBKYSECJSZNSLYZH",  // DE
    "ZXLZCGHPXZHZNYTDSBCJKDLZAYFMYDLEBBGQYZKXGLDNDNYSKJSHDLYXBCGHXYPKDQMMZNGMMCLGWZSZXZJFZNMLZZTHCS",  // DF
    "YDBDLLSCDDNLKJYKJSYCJLKOHQASDKNHCSGANHDAASHTCPLCPQYBSDMPJLPCJOQLCDHJJYSPRCHNKNNLHLYYQYHWZPTCZG",  // E0
    "WWMZFFJQQQQYXACLBHKDJXDGMMYDJXZLLSYGXGKJRYWZWYCLZMSSJZLDBYDCPCXYHLXCHYZJQSQQAGMNYXPFRKSSBJLYXY",  // E1
    "SYGLNSCMHCWWMNZJJLXXHCHSYD CTXRYCYXBYHCSMXJSZNPWGPXXTAYBGAJCXLYSDCCWZOCWKCCSBNHCPDYZNFCYYTYCKX",  // E2
    "KYBSQKKYTQQXFCWCHCYKELZQBSQYJQCCLMTHSYWHMKTLKJLYCXWHEQQHTQHZPQSQSCFYMMDMGBWHWLGSLLYSDLMLXPTHMJ",  // E3
    "HWLJZYHZJXHTXJLHXRSWLWZJCBXMHZQXSDZPMGFCSGLSXYMJSHXPJXWMYQKSMYPLRTHBXFTPMHYXLCHLHLZYLXGSSSSTCL",  // E4
    "SLDCLRPBHZHXYYFHBBGDMYCNQQWLQHJJZYWJZYEJJDHPBLQXTQKWHLCHQXAGTLXLJXMSLXHTZKZJECXJCJNMFBYCSFYWYB",  // E5
    "JZGNYSDZSQYRSLJPCLPWXSDWEJBJCBCNAYTWGMPABCLYQPCLZXSBNMSGGFNZJJBZSFZYNDXHPLQKZCZWALSBCCJXJYZHWK",  // E6
    "YPSGXFZFCDKHJGXDLQFSGDSLQWZKXTMHSBGZMJZRGLYJBPMLMSXLZJQQHZSJCZYDJWBMJKLDDPMJEGXYHYLXHLQYQHKYCW",  // E7
    "CJMYYXNATJHYCCXZPCQLBZWWYTWBQCMLPMYRJCCCXFPZNZZLJPLXXYZTZLGDLDCKLYRLZGQTGJHHGJLJAXFGFJZSLCFDQZ",  // E8
    "LCLGJDJCSNCLLJPJQDCCLCJXMYZFTSXGCGSBRZXJQQCTZHGYQTJQQLZXJYLYLBCYAMCSTYLPDJBYREGKJZYZHLYSZQLZNW",  // E9
    "CZCLLWJQJJJKDGJZOLBBZPPGLGHTGZXYGHZMYCNQSYCYHBHGXKAMTXYXNBSKYZZGJZLQJDFCJXDYGJQJJPMGWGJJJPKQSB",  // EA
    "GBMMCJSSCLPQPDXCDYYKYWCJDDYYGYWRHJRTGZNYQLDKLJSZZGZQZJGDYKSHPZMTLCPWNJAFYZDJCNMWESCYGLBTZCGMSS",  // EB
    "LLYXQSXSBSJSBBGGGHFJLYPMZJNLYYWDQSHZXTYYWHMCYHYWDBXBTLMSYYYFSXJCSDXXLHJHF SXZQHFZMZCZTQCXZXRTT",  // EC
    "DJHNNYZQQMNQDMMGLYDXMJGDHCDYZBFFALLZTDLTFXMXQZDNGWQDBDCZJDXBZGSQQDDJCMBKZFFXMKDMDSYYSZCMLJDSYN",  // ED
    "SPRSKMKMPCKLGDBQTFZSWTFGGLYPLLJZHGJJGYPZLTCSMCNBTJBQFKTHBYZGKPBBYMTDSSXTBNPDKLEYCJNYCDYKZDDHQH",  // EE
    "SDZSCTARLLTKZLGECLLKJLQJAQNBDKKGHPJTZQKSECSHALQFMMGJNLYJBBTMLYZXDCJPLDLPCQDHZYCBZSCZBZMSLJFLKR",  // EF
    "ZJSNFRGJHXPDHYJYBZGDLJCSEZGXLBLHYXTWMABCHECMWYJYZLLJJYHLGBDJLSLYGKDZPZXJYYZLWCXSZFGWYYDLYHCLJS",  // F0
    "CMBJHBLYZLYCBLYDPDQYSXQZBYTDKYYJYYCNRJMPDJGKLCLJBCTBJDDBBLBLCZQRPPXJCGLZCSHLTOLJNMDDDLNGKAQHQH",  // F1
    "JHYKHEZNMSHRP QQJCHGMFPRXHJGDYCHGHLYRZQLCYQJNZSQTKQJYMSZSWLCFQQQXYFGGYPTQWLMCRNFKKFSYYLQBMQAMM",  // F2
    "MYXCTPSHCPTXXZZSMPHPSHMCLMLDQFYQXSZYJDJJZZHQPDSZGLSTJBCKBXYQZJSGPSXQZQZRQTBDKYXZKHHGFLBCSMDLDG",  // F3
    "DZDBLZYYCXNNCSYBZBFGLZZXSWMSCCMQNJQSBDQSJTXXMBLTXZCLZSHZCXRQJGJYLXZFJPHYXZQQYDFQJJLZZNZJCDGZYG",  // F4
    "CTXMZYSCTLKPHTXHTLBJXJLXSCDQXCBBTJFQZFSLTJBTKQBXXJJLJCHCZDBZJDCZJDCPRNPQCJPFCZLCLZXBDMXMPHJSGZ",  // F5
    "GSZZQLYLWTJPFSYASMCJBTZYYCWMYTCSJJLQCQLWZMALBXYFBPNLSFHTGJWEJJXXGLLJSTGSHJQLZFKCGNNDSZFDEQFHBS",  // F6
    "AQTGYLBXMMYGSZLDYDQMJJRGBJTKGDHGKBLQKBDMBYLXWCXYTTYBKMRTJZXQJBHLMHMJJZMQASLDCYXYQDLQCAFYWYXQHZ",  // F7
}};

std::optional<QChar> level1Letter(unsigned code)
{
    if (code == kShenCode) return QChar(u'S');
    for (const auto& range : kLevel1) {
        if (code >= range.first && code <= range.last) return QChar(QLatin1Char(range.letter));
    }
    return std::nullopt;
}

bool isRegularTrail(unsigned char trail) { return trail >= 0xA1 && trail <= 0xFE; }

// Runs iconv over the input; an unconvertible unit of inUnit bytes is skipped
// and replaced through onBad. No shift states are involved (GBK, UTF-32).
template <typename OnBad>
QByteArray convert(const char* to, const char* from, QByteArray input, qsizetype inUnit, OnBad onBad)
{
    QByteArray output;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (qsizetype i = 0; i + inUnit <= input.size(); i += inUnit) onBad(output, input.mid(i, inUnit));
        return output;
    }
    QByteArray buffer(input.size() * 4 + 16, '\0');
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.constData(), out - buffer.data());
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            const size_t skip = std::min(static_cast<size_t>(inUnit), inLeft);
            onBad(output, QByteArray(in, static_cast<qsizetype>(skip)));
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return output;
}

}  // namespace

QByteArray toGbk(const QString& text)
{
    QByteArray utf32;
    for (const char32_t c : text.toUcs4()) {
        const quint32 le = qToLittleEndian(static_cast<quint32>(c));
        utf32.append(reinterpret_cast<const char*>(&le), 4);
    }
    return convert("GBK", "UTF-32LE", utf32, 4, [](QByteArray& out, const QByteArray& bad) {
        const quint32 c = qFromLittleEndian<quint32>(bad.constData());
        out.append(c < 0x80 ? static_cast<char>(c) : '?');
    });
}

QString fromGbk(const QByteArray& bytes)
{
    const QByteArray utf32 = convert("UTF-32LE", "GBK", bytes, 1, [](QByteArray& out, const QByteArray& bad) {
        const quint32 le = qToLittleEndian(static_cast<quint32>(static_cast<unsigned char>(bad.at(0))));
        out.append(reinterpret_cast<const char*>(&le), 4);
    });
    QString text;
    for (qsizetype i = 0; i + 4 <= utf32.size(); i += 4) {
        const char32_t c = qFromLittleEndian<quint32>(utf32.constData() + i);
        text.append(QStringView(QChar::fromUcs4(c)));
    }
    return text;
}

std::optional<QChar> GbPinyinInitial(unsigned char lead, unsigned char trail)
{
    if (lead >= 0xB0 && lead <= 0xD7) {
        if (isRegularTrail(trail)) return level1Letter(static_cast<unsigned>(lead) << 8 | trail);
        // A row that lies wholly inside one run gives its letter for any trail byte.
        const auto first = level1Letter(static_cast<unsigned>(lead) << 8 | 0xA1);
        const auto last = level1Letter(static_cast<unsigned>(lead) << 8 | 0xFE);
        if (first == last) return first;
        return std::nullopt;
    }
    if (lead >= 0xD8 && lead <= 0xF7 && isRegularTrail(trail))
        return QChar(QLatin1Char(kLevel2[lead - 0xD8][trail - 0xA1]));
    return std::nullopt;
}

QString PinyinInitials(const QString& text)
{
    const QByteArray bytes = toGbk(text);
    QByteArray result;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte < 0xA0 || i + 1 == bytes.size()) {
            result.append(static_cast<char>(byte));
            ++i;
            continue;
        }
        if (const auto letter = GbPinyinInitial(byte, static_cast<unsigned char>(bytes.at(i + 1))))
            result.append(static_cast<char>(letter->unicode()));
        i += 2;
    }
    return fromGbk(result);
}

// In upper case, as the pinyin initials (the table holds lower-case codes).
// Searches compare initials without regard to case, so rows stored in lower
// case earlier are found as well.
QString WubiInitials(Database& db, const QString& text) { return LaterWubiInitials(db, text).text(); }

LaterWubiInitials::LaterWubiInitials(Database& db, const QString& text)
{
    for (const char32_t c : text.toUcs4()) characters_.append(QString::fromUcs4(&c, 1));
    // One lookup for all distinct characters.
    const QStringList distinct = QSet<QString>(characters_.begin(), characters_.end()).values();
    constexpr qsizetype kBindsPerQuery = 500;
    for (qsizetype start = 0; start < distinct.size(); start += kBindsPerQuery) {
        QStringList marks;
        Binds binds;
        for (qsizetype i = start; i < std::min(start + kBindsPerQuery, distinct.size()); ++i) {
            const QString name = QStringLiteral("c%1").arg(i - start);
            marks.append(QLatin1Char(':') + name);
            binds.insert(name, distinct.at(i));
        }
        const QString sql = QStringLiteral("SELECT CH_HZ, CH_WBJM FROM ChinaWbM WHERE CH_HZ IN (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        lookups_.push_back(db.rowsWithNext(sql, binds));
    }
}

QString LaterWubiInitials::text() const
{
    // The first code of each character kept.
    QHash<QString, QString> firstLetter;
    for (const LaterRows& lookup : lookups_) {
        for (const Row& row : lookup.rows()) {
            const QString character = row.value(QStringLiteral("ch_hz")).toString();
            if (!firstLetter.contains(character))
                firstLetter.insert(character, row.value(QStringLiteral("ch_wbjm")).toString().left(1).toUpper());
        }
    }
    QString result;
    for (const QString& character : characters_) result += firstLetter.value(character);
    return result;
}

QString IfThenStr(bool condition, const QString& text1, const QString& text2) { return condition ? text1 : text2; }

namespace {

// |amount| as a plain decimal with exactly two places. Rounding is half away
// from zero on the shortest decimal form of the double, so 1.005 reads 1.01,
// as typed, and not 1.00 as its binary value would.
std::string twoDecimals(double magnitude)
{
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    const auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::string digits = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    digits.insert(digits.size() - 2, ".");
    return digits;
}

// The capitals of a magnitude written with exactly two places ("1234.56").
QString capitalsOf(const std::string& fixed, bool negative, bool belowOne)
{
    static const QStringList numerals = {u"零"_s, u"壹"_s, u"贰"_s, u"叁"_s, u"肆"_s,
                                         u"伍"_s, u"陆"_s, u"柒"_s, u"捌"_s, u"玖"_s};
    // Units by position from the units digit upward; positions above 13 have none.
    static const QStringList units = {u"圆"_s, u"拾"_s, u"佰"_s, u"仟"_s, u"万"_s, u"拾"_s, u"佰"_s,
                                      u"仟"_s, u"亿"_s, u"拾"_s, u"佰"_s, u"仟"_s, u"万"_s};
    const std::string whole = fixed.substr(0, fixed.size() - 3);
    const int tenths = fixed[fixed.size() - 2] - '0';
    const int hundredths = fixed[fixed.size() - 1] - '0';
    // Zero, and whatever rounds to it, reads 零 (not a bare 整).
    if (whole.find_first_not_of('0') == std::string::npos && tenths == 0 && hundredths == 0) return u"零"_s;

    QString integerPart;
    bool previousZero = belowOne;
    for (std::size_t position = 1; position <= whole.size(); ++position) {
        const int digit = whole[whole.size() - position] - '0';
        QString numeral;
        QString unit;
        if (digit != 0) {
            numeral = numerals.at(digit);
            if (position <= static_cast<std::size_t>(units.size())) unit = units.at(static_cast<qsizetype>(position - 1));
        } else {
            const bool silent = previousZero || position == 1 || position == 5 || position == 9;
            if (!silent) numeral = numerals.at(0);
            if (position == 5) unit = u"万"_s;
            else if (position == 9) unit = u"亿"_s;
            else if (position == 1 && !belowOne) unit = u"圆"_s;
        }
        integerPart.prepend(numeral + unit);
        previousZero = digit == 0;
    }
    integerPart.replace(u"亿万"_s, u"亿"_s);

    const QString hundredthsPart = hundredths != 0 ? numerals.at(hundredths) + u"分"_s : u"整"_s;
    QString tenthsPart;
    if (tenths != 0) tenthsPart = numerals.at(tenths) + u"角"_s;
    else if (hundredths != 0 && !belowOne) tenthsPart = numerals.at(0);

    return (negative ? u"-"_s : QString()) + integerPart + tenthsPart + hundredthsPart;
}

}  // namespace

QString AmountInCapitals(double amount)
{
    if (!std::isfinite(amount)) return {};
    return capitalsOf(twoDecimals(std::fabs(amount)), amount < 0, std::fabs(amount) < 1);
}

QString AmountInCapitals(Money amount)
{
    return capitalsOf(amount.abs().text(Money::kCents).toStdString(), amount < Money(), amount.abs() < 1_money);
}

QString WeekdayText(const QDate& today)
{
    static const QString days = u"天一二三四五六"_s;
    if (!today.isValid()) return {};
    return u"星期"_s + days.at(today.dayOfWeek() % 7);
}

QColor RowStripeColor(const QString& stripe)
{
    if (stripe == QLatin1String("1")) return QColor(0xFF, 0xFF, 0xFF);
    if (stripe == QLatin1String("2")) return QColor(0xFF, 0xFF, 0xE1);
    return QColor(Qt::black);
}

}  // namespace axle
