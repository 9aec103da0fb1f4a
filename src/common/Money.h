#pragma once

// Money and quantities as a fixed-point decimal: an integer count of
// ten-thousandths, the four places the database stores. Amounts are written
// to the cent (Money::kCents), unit prices, costs and quantities to four places
// (Money::kPlaces). Every rounding is half away from zero.
//
//     const auto price = Money::parse(edit->text());      // nothing when not a number
//     const Money amount = quantity.times(*price).cents();
//     binds.insert(u"zjje"_s, amount.bound());
//     total->setText(amount.text(Money::kCents));         // "3.30"
//
// Values read from the database come in through fromVariant: SQLite's
// INTEGER as the whole number it is, its REAL as the double it is with the
// binary noise dropped (3.3000000000000003 is 3.3), PostgreSQL's NUMERIC as
// a double below 10^11 and as its decimal text beyond (Database), so that a
// Money holds what the column holds over the whole range.

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace axle {

class Money {
public:
    static constexpr int kPlaces = 4;  // prices, costs, quantities as stored
    static constexpr int kCents = 2;   // amounts as the forms show them

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }

    // A double rounded to four places, read at fifteen significant digits
    // (sixteen from 10^11 to 2^39, where those are four places and a double
    // holds them); what is not finite is 0, what is beyond the stored range
    // is clamped to it.
    static Money fromDouble(double value);
    // A number read from outside as a double (a sheet cell): rounded to four
    // places; nothing when it is not finite or not below 10^14.
    static std::optional<Money> fromNumber(double value);
    // A stored or bound value: a number, or a decimal text read on its
    // digits; NULL and what is not a number are 0, what is beyond the stored
    // range is clamped to it.
    static Money fromVariant(const QVariant& value);
    // A typed number: optional sign, digits with an optional decimal point,
    // blanks around; more than four places are rounded. Nothing for an empty
    // text, anything else, or a value not below 10^14.
    static std::optional<Money> parse(const QString& text);
    // A number as a window shows it: as parse, and "," grouping and a "￥"
    // mark (after or before the sign) allowed.
    static std::optional<Money> parseShown(const QString& text);

    constexpr qint64 units() const { return units_; }
    double toDouble() const;
    // The value to bind to a statement, rounded to the given places.
    QVariant bound(int places = kPlaces) const;

    // Rounded to 0..4 places.
    Money rounded(int places) const;
    Money cents() const { return rounded(kCents); }

    // "-3.30": fixed places, no grouping.
    QString text(int places) const;
    // "3.3", "12": four places with trailing zeros dropped.
    QString trimmedText() const;
    // "￥1,234.50", "-￥3.30": grouped cents, the sign ahead of the mark;
    // ungrouped when grouped is false.
    QString yuan(bool grouped = false) const;

    constexpr bool isZero() const { return units_ == 0; }
    constexpr Money abs() const { return Money(units_ < 0 ? -units_ : units_); }
    // The product rounded once, to four places or fewer.
    Money times(Money other, int places = kPlaces) const;
    // The quotient rounded once, to four places or fewer; nothing when divided by 0.
    std::optional<Money> dividedBy(Money other, int places = kPlaces) const;

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money operator+(Money other) const { return Money(units_ + other.units_); }
    constexpr Money operator-(Money other) const { return Money(units_ - other.units_); }
    constexpr Money& operator+=(Money other) { units_ += other.units_; return *this; }
    constexpr Money& operator-=(Money other) { units_ -= other.units_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

// Written figures: 3_money, 12.5_money (to four places, rounded half up).
constexpr Money operator""_money(unsigned long long value) { return Money::fromUnits(qint64(value) * 10000); }
constexpr Money operator""_money(long double value)
{
    return Money::fromUnits(qint64(value * 10000 + 0.5L));
}

// A double as a bound value rounded to its places: four for prices, costs and
// quantities, Money::kCents for amounts.
QVariant roundedBind(double value, int places = Money::kPlaces);

// A column or expression rounded to the cent in SQL, the same on both engines
// (PostgreSQL's ROUND(numeric, int) takes the NUMERIC columns as they are).
QString centsSql(const QString& expression);

// A division in SQL that is exact on both engines: SQLite divides two whole
// numbers as integers (245 / 3 is 81), so the numerator is made a decimal
// first. Write every division of a statement through this.
QString quotientSql(const QString& numerator, const QString& denominator);

}  // namespace axle
