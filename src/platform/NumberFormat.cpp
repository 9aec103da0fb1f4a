#include "platform/NumberFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

// The digit places of a format's section, [first, last), and what they say.
struct Places {
    qsizetype first = 0;
    qsizetype last = 0;
    int decimals = 0;
    bool grouped = false;
};

std::optional<Places> placesOf(const QString& section)
{
    Places places;
    while (places.first < section.size() && !isDigitPlace(section.at(places.first))) ++places.first;
    places.last = places.first;
    while (places.last < section.size() && isDigitPlace(section.at(places.last))) ++places.last;
    if (places.last == places.first) return std::nullopt;
    const QStringView digits = QStringView(section).mid(places.first, places.last - places.first);
    places.grouped = digits.contains(u',');
    const qsizetype dot = digits.indexOf(u'.');
    for (qsizetype i = dot + 1; dot >= 0 && i < digits.size() && (digits.at(i) == u'0' || digits.at(i) == u'#'); ++i)
        ++places.decimals;
    return places;
}

bool isZero(const Decimal& decimal)
{
    return std::all_of(decimal.digits.cbegin(), decimal.digits.cend(), [](QChar c) { return c == u'0'; });
}

}  // namespace

std::optional<Decimal> Decimal::parse(const QString& text)
{
    static const QRegularExpression number(u"^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([-+]?\\d{1,4}))?\\s*$"_s);
    const auto match = number.match(text);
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

Decimal Decimal::rounded(int places) const
{
    Decimal result = *this;
    if (scale <= places) {
        result.digits += QString(places - scale, u'0');
        result.scale = places;
        return result;
    }
    const qsizetype cut = scale - places;
    QString kept = cut < digits.size() ? digits.left(digits.size() - cut) : QString();
    const bool up = cut <= digits.size() && digits.at(digits.size() - cut) >= u'5';
    if (up) {
        qsizetype at = kept.size() - 1;
        while (at >= 0 && kept.at(at) == u'9') kept[at--] = u'0';
        if (at >= 0)
            kept[at] = QChar(kept.at(at).unicode() + 1);
        else
            kept.prepend(u'1');
    }
    result.digits = kept.isEmpty() ? u"0"_s : kept;
    result.scale = places;
    return result;
}

QString Decimal::text(bool grouped) const
{
    QString all = digits;
    if (all.size() <= scale) all.prepend(QString(scale + 1 - all.size(), u'0'));
    QString whole = all.left(all.size() - scale);
    while (whole.size() > 1 && whole.front() == u'0') whole.remove(0, 1);
    if (grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, u',');
    QString result = whole;
    if (scale > 0) result += u'.' + all.right(scale);
    return negative && !isZero(*this) ? u'-' + result : result;
}

QString formatDecimal(const QString& decimal, const QString& format)
{
    const std::optional<Decimal> number = Decimal::parse(decimal);
    const qsizetype semicolon = format.indexOf(u';');
    QString section = semicolon < 0 ? format : format.left(semicolon);
    std::optional<Places> places = placesOf(section);
    if (!number || !places) return decimal;
    Decimal shown = number->rounded(places->decimals);
    if (isZero(shown)) shown.negative = false;
    if (semicolon >= 0 && shown.negative) {
        const QString negative = format.mid(semicolon + 1);
        if (const std::optional<Places> own = placesOf(negative)) {
            section = negative;
            places = own;
            shown = number->rounded(places->decimals);
            shown.negative = false;
        }
    }
    return section.left(places->first) + shown.text(places->grouped) + section.mid(places->last);
}

std::optional<QString> decimalText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) return std::nullopt;
        return QString::number(number, 'g', 16);
    }
    default: break;
    }
    const QString text = value.toString();
    if (Decimal::parse(text)) return text;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return QString::number(number, 'g', 16);
}

}  // namespace axle
