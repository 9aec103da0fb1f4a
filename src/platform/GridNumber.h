#pragma once

// The numbers of a grid's cells: the text a cell shows in its column's
// number format, and the number itself for the exports (the grid's model,
// and any other list model, gives it under kGridNumberRole, so that a
// spreadsheet file holds the number, not its text).

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace axle {

// A cell that shows a number: the number and the spreadsheet form of the
// format it is shown in ("0.00", "#,##0.00"; empty: the general format).
struct GridNumber {
    double value = 0;
    QString format;
};

// The role under which a model gives the GridNumber of a cell that shows a
// number; nothing for any other cell. An export writes such a cell as that
// number in that format.
constexpr int kGridNumberRole = Qt::UserRole + 1;

// A value as the grid shows it: dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd hh:mm:ss", numbers by the format, nulls empty. A format may
// put text around the number ("￥,0.00") and give negative numbers a section
// of their own after ";" ("￥,0.00;-￥,0.00"), which shows their magnitude.
QVariant gridDisplayValue(const QVariant& value, const QString& format);

// Whether a value is of a number type (integers and floating point).
bool isNumberType(const QVariant& value);

// The spreadsheet form of a number format of the grid ("0", "0.00",
// "#,##0.00"): its places and grouping.
QString spreadsheetNumberFormat(const QString& format);

// The GridNumber of a value shown in a format (empty: as it comes): a value
// of a number type, or under a format any value that reads as a number;
// nothing for any other value.
QVariant gridNumber(const QVariant& value, const QString& format);
// The same number alone, for a caller that knows the format's spreadsheet
// form already.
std::optional<double> gridNumberValue(const QVariant& value, const QString& format);

}  // namespace axle

Q_DECLARE_METATYPE(axle::GridNumber)
