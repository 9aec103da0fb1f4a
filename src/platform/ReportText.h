#pragma once

// The expressions inside a template's texts and the number formats of its
// fields. In a text, {name} is a parameter, {sum(field)} the sum of a detail
// column, {count()} the number of detail rows, {page} and {pages} the page
// number and the page count; "{{" and "}}" are the braces themselves.

#include <QString>
#include <QVariant>

#include <vector>

namespace axle {

struct ReportToken {
    enum class Kind { Literal, Parameter, Sum, Count, Page, Pages };
    Kind kind = Kind::Literal;
    QString text;  // Literal: the text; Parameter: the name; Sum: the field

    bool operator==(const ReportToken&) const = default;
};

// Splits a text into literals and expressions; throws ReportError for an
// expression it does not know.
std::vector<ReportToken> parseReportText(const QString& text);

// A value as the template shows it. format: an optional prefix, a number
// pattern "0", "0.00" or "#,##0.00" (any number of decimals) and an optional
// suffix, as in "￥0.00"; a value that is no number, and any value under an
// empty format, is shown as it is. Empty values stay empty. A number is
// rounded on its decimal digits (half away from zero), never through a
// double: a text "99999999999999.985" shows as "99999999999999.99", a double
// by its sixteen significant digits.
QString formatReportValue(const QVariant& value, const QString& format);

// The sum of the values, exact on their decimal digits, as a decimal text
// without trailing zeros ("183457.5"); what is no number counts as nothing.
QString sumReportValues(const QVariantList& values);

}  // namespace axle
