#pragma once

// The one way a number is shown in a number format: the grid's cells and
// footer, the report templates, the windows' amounts (Money). The number is
// worked on as its decimal text, so that no digit is lost and a half is
// rounded away from zero on its digits, never through a double.
//
// A format: text before, digit places, text after. The digit places are
// "0", "#", "," and "."; a "," among them groups thousands and the places
// after the "." are the decimals ("0", "0.00", "#,##0.00", "￥,0.00"). A second
// section after ";" is the format of negative numbers, which shows their
// magnitude ("￥#,##0.00;-￥#,##0.00"). A number that rounds to zero shows no "-".
//
//     formatDecimal(u"-1234.565"_s, u"￥#,##0.00"_s)          // "￥-1,234.57"
//     formatDecimal(u"-1234.565"_s, u"0.00;(0.00)"_s)         // "(1234.57)"
//     formatDecimal(*decimalText(QVariant(2.675)), u"0.00"_s)  // "2.68"

#include <QString>
#include <QVariant>

#include <optional>

namespace axle {

// A decimal text ("-1234.5", "+.5", "1e+3", blanks around) in a format; the
// text as it is when it reads as no number or the format has no digit places.
QString formatDecimal(const QString& decimal, const QString& format);

// The decimal text of a value that is a number or a text that reads as one:
// an integer's digits, a text as it is, a double by its sixteen significant
// digits (every amount below 10^14 with its cents, without a double's noise);
// nothing for anything else (null, dates, other texts).
std::optional<QString> decimalText(const QVariant& value);

// A format read once for the many numbers of a column: a number's text as
// formatDecimal gives it of the number's decimal text (an integer's digits,
// a double's sixteen significant digits as QString::number gives them),
// worked out on the digits without the texts between.
class DecimalFormat {
public:
    explicit DecimalFormat(const QString& format);
    QString text(double number) const;
    QString text(qint64 number) const;

private:
    struct Section {
        QString before, after;
        int decimals = 0;
        bool grouped = false;
    };
    // digits × 10^(point - size), negative or not: the text in the format.
    QString shown(bool negative, const char* digits, int size, int point) const;

    QString format_;
    std::optional<Section> positive_;  // none: the format has no digit places
    std::optional<Section> negative_;  // the section after ";", when it has digit places
};

// A number as decimal digits: digits × 10^-scale, negative or not.
struct Decimal {
    bool negative = false;
    QString digits;  // at least one digit
    int scale = 0;   // digits after the point, 0 or more

    static std::optional<Decimal> parse(const QString& text);
    // Rounded half away from zero to the places.
    Decimal rounded(int places) const;
    // The fixed text: the whole part grouped by thousands or not, a "-"
    // only for a value that is not zero.
    QString text(bool grouped = false) const;
};

}  // namespace axle
