#include "platform/ReportText.h"

#include "platform/NumberFormat.h"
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

QString plainValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return decimalText(value).value_or(value.toString());
    default: return value.toString();
    }
}

// Sums are kept in ten-thousand-millionths: exact for every amount, price
// and quantity of the program, and far from the end of the range.
constexpr int kSumScale = 10;

std::optional<__int128> sumUnits(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return 0;
    const auto decimal = Decimal::parse(plainValueText(value));
    if (!decimal) return std::nullopt;
    const Decimal units = decimal->rounded(kSumScale);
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
    return decimal.text();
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
    return formatDecimal(text, format);
}

}  // namespace axle
