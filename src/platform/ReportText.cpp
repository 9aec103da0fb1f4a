#include "platform/ReportText.h"

#include "platform/ReportTemplate.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace axle {

namespace {

ReportToken expressionToken(const QString& source)
{
    const QString expression = source.trimmed();
    if (expression == u"page") return {ReportToken::Kind::Page, {}};
    if (expression == u"pages") return {ReportToken::Kind::Pages, {}};
    static const QRegularExpression count(QStringLiteral("^count\\(\\s*\\)$"));
    if (count.match(expression).hasMatch()) return {ReportToken::Kind::Count, {}};
    static const QRegularExpression sum(QStringLiteral("^sum\\(\\s*(\\w+)\\s*\\)$"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    if (const auto match = sum.match(expression); match.hasMatch())
        return {ReportToken::Kind::Sum, match.captured(1)};
    static const QRegularExpression name(QStringLiteral("^\\w+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (name.match(expression).hasMatch()) return {ReportToken::Kind::Parameter, expression};
    throw ReportError(QStringLiteral("无法识别的表达式{%1}").arg(source));
}

void appendLiteral(std::vector<ReportToken>& tokens, const QString& text)
{
    if (text.isEmpty()) return;
    if (!tokens.empty() && tokens.back().kind == ReportToken::Kind::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({ReportToken::Kind::Literal, text});
}

// Sixteen significant digits give back every amount below 10^14 that a
// double holds with its cents, where fifteen would round 99999999999999.98
// to 1e+14; a double's noise in the seventeenth digit stays out.
QString doubleText(double value) { return QString::number(value, 'g', 16); }

QString plainValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(value.toDouble());
    default: return value.toString();
    }
}

// A number as decimal digits, worked on as text so that no digit is lost:
// its value is digits × 10^-scale, negative or not.
struct Decimal {
    bool negative = false;
    QString digits;  // at least one digit
    int scale = 0;   // digits after the point, 0 or more
};

// "-1234.5", "+.5", "1e+14", blanks around; nothing for anything else.
std::optional<Decimal> parseDecimal(const QString& source)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([-+]?\\d{1,4}))?\\s*$"));
    const auto match = number.match(source);
    if (!match.hasMatch() || match.captured(2).size() + match.captured(3).size() == 0) return std::nullopt;
    Decimal decimal;
    decimal.negative = match.captured(1) == u"-";
    decimal.digits = match.captured(2) + match.captured(3);
    decimal.scale = int(match.captured(3).size()) - match.captured(4).toInt();
    if (decimal.scale < 0) {
        decimal.digits += QString(-decimal.scale, u'0');
        decimal.scale = 0;
    }
    return decimal;
}

// Rounded half away from zero to the places.
Decimal rounded(Decimal decimal, int places)
{
    if (decimal.scale <= places) {
        decimal.digits += QString(places - decimal.scale, u'0');
        decimal.scale = places;
        return decimal;
    }
    const qsizetype cut = decimal.scale - places;
    QString kept = cut < decimal.digits.size() ? decimal.digits.left(decimal.digits.size() - cut) : QString();
    const bool up = cut <= decimal.digits.size() && decimal.digits.at(decimal.digits.size() - cut) >= u'5';
    if (up) {
        qsizetype at = kept.size() - 1;
        while (at >= 0 && kept.at(at) == u'9') kept[at--] = u'0';
        if (at >= 0) kept[at] = QChar(kept.at(at).unicode() + 1);
        else kept.prepend(u'1');
    }
    decimal.digits = kept.isEmpty() ? QStringLiteral("0") : kept;
    decimal.scale = places;
    return decimal;
}

// The fixed text: the whole part grouped by thousands or not, a "-" only
// for a value that is not zero.
QString fixedText(const Decimal& decimal, bool grouped)
{
    QString digits = decimal.digits;
    if (digits.size() <= decimal.scale) digits.prepend(QString(decimal.scale + 1 - digits.size(), u'0'));
    QString whole = digits.left(digits.size() - decimal.scale);
    while (whole.size() > 1 && whole.front() == u'0') whole.remove(0, 1);
    if (grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, u',');
    QString text = whole;
    if (decimal.scale > 0) text += u'.' + digits.right(decimal.scale);
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    return decimal.negative && !zero ? u'-' + text : text;
}

// Sums are kept in ten-thousand-millionths: exact for every amount, price
// and quantity of the program, and far from the end of the range.
constexpr int kSumScale = 10;

std::optional<__int128> sumUnits(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return 0;
    const auto decimal = parseDecimal(plainValueText(value));
    if (!decimal) return std::nullopt;
    const Decimal units = rounded(*decimal, kSumScale);
    if (units.digits.size() > 36) return std::nullopt;
    __int128 result = 0;
    for (const QChar c : units.digits) result = result * 10 + (c.unicode() - u'0');
    return units.negative ? -result : result;
}

}  // namespace

QString sumReportValues(const QVariantList& values)
{
    __int128 sum = 0;
    for (const QVariant& value : values) sum += sumUnits(value).value_or(0);
    Decimal decimal;
    decimal.negative = sum < 0;
    unsigned __int128 magnitude = sum < 0 ? -static_cast<unsigned __int128>(sum) : static_cast<unsigned __int128>(sum);
    do {
        decimal.digits.prepend(QChar(char16_t(u'0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude > 0);
    decimal.scale = kSumScale;
    if (decimal.digits.size() <= kSumScale) decimal.digits.prepend(QString(kSumScale + 1 - decimal.digits.size(), u'0'));
    // Trailing zeros of the fraction go: "1830", "183457.5".
    while (decimal.scale > 0 && decimal.digits.back() == u'0') {
        decimal.digits.chop(1);
        --decimal.scale;
    }
    return fixedText(decimal, false);
}

std::vector<ReportToken> parseReportText(const QString& text)
{
    std::vector<ReportToken> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        const bool doubled = at + 1 < text.size() && text.at(at + 1) == c;
        if (c == u'{' && !doubled) {
            const qsizetype end = text.indexOf(u'}', at + 1);
            if (end < 0) throw ReportError(QStringLiteral("表达式缺少右括号：%1").arg(text.mid(at)));
            tokens.push_back(expressionToken(text.mid(at + 1, end - at - 1)));
            at = end + 1;
        } else if (c == u'}' && !doubled) {
            throw ReportError(QStringLiteral("多余的右括号（文字中的括号要写两次）：%1").arg(text));
        } else {
            appendLiteral(tokens, QString(c));
            at += (c == u'{' || c == u'}') ? 2 : 1;
        }
    }
    return tokens;
}

QString formatReportValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull()) return {};
    const QString text = plainValueText(value);
    if (format.isEmpty() || text.isEmpty()) return text;

    static const QRegularExpression pattern(QStringLiteral("(#,##)?0(?:\\.(0+))?"));
    const auto match = pattern.match(format);
    if (!match.hasMatch()) return text;
    const auto number = parseDecimal(text);
    if (!number) return text;

    const int decimals = int(match.captured(2).size());
    return format.left(match.capturedStart()) + fixedText(rounded(*number, decimals), !match.captured(1).isEmpty())
           + format.mid(match.capturedEnd());
}

}  // namespace axle
