#include "platform/ReportText.h"

#include "platform/ReportTemplate.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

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
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

}  // namespace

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
    bool numeric = false;
    double number = text.trimmed().toDouble(&numeric);
    if (!numeric) return text;

    const int decimals = int(match.captured(2).size());
    if (std::abs(number) < 0.5 * std::pow(10.0, -decimals)) number = 0;  // no "-0.00"
    QLocale locale = QLocale::c();
    locale.setNumberOptions(match.captured(1).isEmpty() ? QLocale::OmitGroupSeparator
                                                        : QLocale::DefaultNumberOptions);
    return format.left(match.capturedStart()) + locale.toString(number, 'f', decimals)
           + format.mid(match.capturedEnd());
}

}  // namespace axle
