#include "platform/NumberFormat.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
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

// The grammar of Decimal::parse read by hand for a text of ASCII
// characters (where its expression's \s and \d are the ASCII spaces and
// digits); nothing for any other text, which the expression reads.
std::optional<std::optional<Decimal>> parseAscii(QStringView text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) return std::nullopt;
    const auto space = [](QChar c) { return c == u' ' || (c.unicode() >= 0x09 && c.unicode() <= 0x0D); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto digitsFrom = [&](qsizetype from, qsizetype most) {
        qsizetype end = from;
        while (end < n && end - from < most && digit(text[end])) ++end;
        return end;
    };
    while (i < n && space(text[i])) ++i;
    const bool negative = i < n && text[i] == u'-';
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype wholeEnd = digitsFrom(i, n);
    const QStringView whole = text.mid(i, wholeEnd - i);
    i = wholeEnd;
    QStringView fraction;
    if (i < n && text[i] == u'.') {
        const qsizetype fractionEnd = digitsFrom(i + 1, n);
        fraction = text.mid(i + 1, fractionEnd - i - 1);
        i = fractionEnd;
    }
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype at = i + 1;
        const bool below = at < n && text[at] == u'-';
        if (at < n && (text[at] == u'-' || text[at] == u'+')) ++at;
        const qsizetype exponentEnd = digitsFrom(at, 4);
        if (exponentEnd > at) {
            exponent = text.mid(at, exponentEnd - at).toInt();
            if (below) exponent = -exponent;
            i = exponentEnd;
        }
    }
    while (i < n && space(text[i])) ++i;
    if (i != n || whole.size() + fraction.size() == 0) return std::optional<Decimal>();
    Decimal decimal;
    decimal.negative = negative;
    decimal.digits = whole.toString() + fraction;
    decimal.scale = int(fraction.size()) - exponent;
    if (decimal.scale < 0) {
        decimal.digits += QString(-decimal.scale, u'0');
        decimal.scale = 0;
    }
    return decimal;
}

}  // namespace

std::optional<Decimal> Decimal::parse(const QString& text)
{
    if (std::optional<std::optional<Decimal>> plain = parseAscii(text)) return *plain;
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
    // The digits with zeros before them up to one before the point; the
    // whole part without its leading zeros but the last.
    const qsizetype pad = digits.size() <= scale ? scale + 1 - digits.size() : 0;
    const qsizetype wholeEnd = digits.size() + pad - scale;
    const auto digitAt = [&](qsizetype i) { return i < pad ? QChar(u'0') : digits.at(i - pad); };
    qsizetype from = 0;
    while (from < wholeEnd - 1 && digitAt(from) == u'0') ++from;
    QString result;
    result.reserve(2 + (wholeEnd - from) * 4 / 3 + scale);
    if (negative && !isZero(*this)) result += u'-';
    for (qsizetype i = from; i < wholeEnd; ++i) {
        if (grouped && i > from && (wholeEnd - i) % 3 == 0) result += u',';
        result += digitAt(i);
    }
    if (scale > 0) {
        result += u'.';
        for (qsizetype i = wholeEnd; i < wholeEnd + scale; ++i) result += digitAt(i);
    }
    return result;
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

DecimalFormat::DecimalFormat(const QString& format) : format_(format)
{
    const auto sectionOf = [](const QString& section) -> std::optional<Section> {
        const std::optional<Places> places = placesOf(section);
        if (!places) return std::nullopt;
        return Section{section.left(places->first), section.mid(places->last), places->decimals, places->grouped};
    };
    const qsizetype semicolon = format.indexOf(u';');
    positive_ = sectionOf(semicolon < 0 ? format : format.left(semicolon));
    if (semicolon >= 0) negative_ = sectionOf(format.mid(semicolon + 1));
}

// Seventeen significant digits of the exact value give decimalText's
// sixteen, rounded on the seventeenth, unless that is a 5: the exact value
// may then lie on the half, where the sixteen are left to the text itself.
QString DecimalFormat::text(double number) const
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                            std::chars_format::scientific, 16);
    // "d.dddddddddddddddde+dd"
    if (!positive_ || !std::isfinite(number) || error != std::errc() || end - buffer < 21 || buffer[17] == '5')
        return formatDecimal(QString::number(number, 'g', 16), format_);
    char digits[16];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 17, digits + 1);
    int exponent = 0;
    std::from_chars(buffer + (buffer[19] == '+' ? 20 : 19), end, exponent);
    if (buffer[17] > '5') {
        int at = 15;
        while (at >= 0 && digits[at] == '9') digits[at--] = '0';
        if (at >= 0) {
            ++digits[at];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    return shown(std::signbit(number), digits, 16, exponent + 1);
}

QString DecimalFormat::text(qint64 number) const
{
    if (!positive_) return formatDecimal(QString::number(number), format_);
    char digits[24];
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    const int size = int(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    return shown(number < 0, digits, size, size);
}

// As Decimal's rounded() and text() give it in formatDecimal: rounded half
// away from zero on the digits to the section's places, a "-" only for a
// number that does not round to zero, the negative section (which shows the
// magnitude) for one that does not.
QString DecimalFormat::shown(bool negative, const char* digits, int size, int point) const
{
    QVarLengthArray<char, 64> fixed;
    const auto round = [&](int decimals) {
        // The whole part (a 0 for a number below 1), the places, the digit after them.
        const int whole = std::max(point, 1);
        const int zeros = whole - point;
        fixed.resize(whole + decimals + 1);
        for (int at = 0; at < fixed.size(); ++at) {
            const int digit = at - zeros;
            fixed[at] = digit >= 0 && digit < size ? digits[digit] : '0';
        }
        const bool up = fixed.back() >= '5';
        fixed.resize(fixed.size() - 1);
        if (up) {
            qsizetype at = fixed.size() - 1;
            while (at >= 0 && fixed[at] == '9') fixed[at--] = '0';
            if (at >= 0) ++fixed[at];
            else fixed.insert(fixed.begin(), '1');
        }
        return std::any_of(fixed.cbegin(), fixed.cend(), [](char c) { return c != '0'; });
    };
    const Section* section = &*positive_;
    const bool nonZero = round(section->decimals);
    bool minus = negative && nonZero;
    if (minus && negative_) {
        section = &*negative_;
        round(section->decimals);
        minus = false;
    }
    const qsizetype wholeEnd = fixed.size() - section->decimals;
    qsizetype from = 0;
    while (from < wholeEnd - 1 && fixed[from] == '0') ++from;
    const qsizetype wholeDigits = wholeEnd - from;
    const qsizetype groups = section->grouped ? (wholeDigits - 1) / 3 : 0;
    QString result(section->before.size() + (minus ? 1 : 0) + wholeDigits + groups
                       + (section->decimals > 0 ? 1 + section->decimals : 0) + section->after.size(),
                   Qt::Uninitialized);
    QChar* out = result.data();
    out = std::copy(section->before.cbegin(), section->before.cend(), out);
    if (minus) *out++ = u'-';
    for (qsizetype i = from; i < wholeEnd; ++i) {
        if (section->grouped && i > from && (wholeEnd - i) % 3 == 0) *out++ = u',';
        *out++ = QLatin1Char(fixed[i]);
    }
    if (section->decimals > 0) {
        *out++ = u'.';
        for (qsizetype i = wholeEnd; i < fixed.size(); ++i) *out++ = QLatin1Char(fixed[i]);
    }
    std::copy(section->after.cbegin(), section->after.cend(), out);
    return result;
}

}  // namespace axle
