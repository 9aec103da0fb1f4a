#include "common/Money.h"

#include "platform/ExactDecimal.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// 10^14, the first value NUMERIC(18,4) cannot hold, in units.
constexpr qint64 kLimit = 1'000'000'000'000'000'000;

constexpr qint64 power10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// n / d rounded half away from zero; d > 0.
__int128 dividedRounded(__int128 n, __int128 d)
{
    const __int128 magnitude = n < 0 ? -n : n;
    __int128 q = magnitude / d;
    if ((magnitude % d) * 2 >= d) ++q;
    return n < 0 ? -q : q;
}

// 10^14 itself is the top of the range as SQLite holds it (its REAL, or the
// whole number it keeps for one): it reads as the top. What lies beyond
// becomes the edge 10^14, outside the range, so that the check before a
// write refuses it instead of storing the largest value that fits.
qint64 clamped(__int128 units)
{
    if (units == kLimit || units == -kLimit) return units < 0 ? -(kLimit - 1) : kLimit - 1;
    if (units > kLimit) return kLimit;
    if (units < -kLimit) return -kLimit;
    return static_cast<qint64>(units);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A decimal text (optional sign, digits with an optional decimal point,
// blanks around) in units, more than four places rounded half away from
// zero. A whole part of more than fifteen digits keeps its first fifteen:
// beyond the range either way.
std::optional<__int128> unitsOf(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) negative = t.at(i++) == u'-';

    __int128 whole = 0;
    int wholeDigits = 0;
    bool anyDigit = false;
    for (; i < t.size() && isDigit(t.at(i)); ++i) {
        anyDigit = true;
        const int digit = t.at(i).unicode() - u'0';
        if ((whole != 0 || digit != 0) && ++wholeDigits <= 15) whole = whole * 10 + digit;
    }
    __int128 fraction = 0;
    int places = 0;
    bool roundUp = false;
    if (i < t.size() && t.at(i) == u'.') {
        for (++i; i < t.size() && isDigit(t.at(i)); ++i) {
            anyDigit = true;
            const int digit = t.at(i).unicode() - u'0';
            if (places < Money::kPlaces) fraction = fraction * 10 + digit;
            else if (places == Money::kPlaces) roundUp = digit >= 5;
            ++places;
        }
    }
    if (!anyDigit || i != t.size()) return std::nullopt;
    for (int p = std::min(places, int(Money::kPlaces)); p < Money::kPlaces; ++p) fraction *= 10;
    const __int128 units = whole * power10(Money::kPlaces) + fraction + (roundUp ? 1 : 0);
    return negative ? -units : units;
}

}  // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value)) return {};
    // Fifteen significant digits, the most a double holds for every value
    // ("d.dddddddddddddde±x"), are four places below 10^11. Above, up to
    // 2^39, a double still tells every value of four places from the next,
    // and its sixteenth digit is the fourth place.
    const double magnitude = std::abs(value);
    const bool sixteen = magnitude >= 1e11 && magnitude < 549755813888.0;
    char digits[40];
    std::snprintf(digits, sizeof digits, sixteen ? "%.15e" : "%.14e", value);
    const char* p = digits;
    const bool negative = *p == '-';
    if (negative) ++p;
    __int128 mantissa = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa = mantissa * 10 + (*p - '0');
    }
    const int exponent = std::atoi(p + 1);
    // The mantissa is the value times 10^(14 - exponent) (10^(15 - exponent)
    // at sixteen digits); units are the value times 10^4.
    const int shift = exponent - (sixteen ? 11 : 10);
    __int128 units = 0;
    if (shift >= 0) {
        units = shift > 20 ? __int128(kLimit) + 1 : mantissa * power10(std::min(shift, 18)) * power10(std::max(shift - 18, 0));
    } else if (-shift <= 18) {
        units = dividedRounded(mantissa, power10(-shift));
    }
    return Money(clamped(negative ? -units : units));
}

std::optional<Money> Money::fromNumber(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e14) return std::nullopt;
    return fromDouble(value);
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.metaType() == QMetaType::fromType<ExactDecimal>()) return fromVariant(value.value<ExactDecimal>().text);
    switch (value.typeId()) {
    // A decimal text (PostgreSQL's NUMERIC beyond what a double holds) is
    // read on its digits; beyond the range it becomes the range's edge, as
    // a double does.
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const std::optional<__int128> units = unitsOf(value.toString());
        return units ? Money(clamped(*units)) : Money();
    }
    // A whole number (SQLite gives stored whole quantities and prices so) is
    // exact as it is: no detour through a double's digits.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return Money(clamped(__int128(value.toLongLong()) * power10(kPlaces)));
    case QMetaType::ULongLong: return Money(clamped(__int128(value.toULongLong()) * power10(kPlaces)));
    default: break;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? fromDouble(number) : Money();
}

std::optional<Money> Money::parseShown(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u',');
    qsizetype mark = t.indexOf(u'￥');
    if (mark == 0 || (mark == 1 && (t.at(0) == u'-' || t.at(0) == u'+'))) t.remove(mark, 1);
    return parse(t);
}

std::optional<Money> Money::parse(const QString& text)
{
    const std::optional<__int128> units = unitsOf(text);
    if (!units || *units >= kLimit || *units <= -kLimit) return std::nullopt;
    return Money(static_cast<qint64>(*units));
}

double Money::toDouble() const { return static_cast<double>(units_) / static_cast<double>(power10(kPlaces)); }

QVariant Money::bound(int places) const
{
    const Money value = rounded(places);
    // A double holds fifteen significant digits: a value of more goes as its
    // decimal text (exactly into PostgreSQL's NUMERIC).
    if (value.abs().units_ >= power10(15)) return exactDecimalValue(value.trimmedText());
    return QVariant(value.toDouble());
}

Money Money::rounded(int places) const
{
    const qint64 step = power10(kPlaces - std::clamp(places, 0, kPlaces));
    return Money(static_cast<qint64>(dividedRounded(units_, step) * step));
}

QString Money::text(int places) const
{
    places = std::clamp(places, 0, kPlaces);
    const qint64 units = rounded(places).units_;
    const qint64 magnitude = units < 0 ? -units : units;
    QString result = (units < 0 ? u"-"_s : QString()) + QString::number(magnitude / power10(kPlaces));
    if (places > 0) {
        const qint64 fraction = (magnitude % power10(kPlaces)) / power10(kPlaces - places);
        result += u'.' + QString::number(fraction).rightJustified(places, u'0');
    }
    return result;
}

QString Money::trimmedText() const
{
    QString result = text(kPlaces);
    while (result.endsWith(u'0')) result.chop(1);
    if (result.endsWith(u'.')) result.chop(1);
    return result;
}

QString Money::yuan(bool grouped) const
{
    return formatDecimal(text(kPlaces), grouped ? u"￥#,##0.00;-￥#,##0.00"_s : u"￥0.00;-￥0.00"_s);
}

Money Money::times(Money other, int places) const
{
    places = std::clamp(places, 0, kPlaces);
    const __int128 product = __int128(units_) * other.units_;  // in 10^-8
    return Money(clamped(dividedRounded(product, power10(2 * kPlaces - places)) * power10(kPlaces - places)));
}

std::optional<Money> Money::dividedBy(Money other, int places) const
{
    if (other.units_ == 0) return std::nullopt;
    places = std::clamp(places, 0, kPlaces);
    const __int128 n = __int128(units_) * power10(places);
    const __int128 d = other.units_;
    const __int128 q = dividedRounded(d < 0 ? -n : n, d < 0 ? -d : d);  // in 10^-places
    return Money(clamped(q * power10(kPlaces - places)));
}

QVariant roundedBind(double value, int places) { return Money::fromDouble(value).bound(places); }

QString centsSql(const QString& expression) { return u"ROUND("_s + expression + u", 2)"_s; }

QString quotientSql(const QString& numerator, const QString& denominator)
{
    return u"(("_s + numerator + u") * 1.0 / ("_s + denominator + u"))"_s;
}

}  // namespace axle
