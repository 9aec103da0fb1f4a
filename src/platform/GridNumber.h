#pragma once

// The number a cell of a grid shows, for the exports: the grid's model (and
// any other list model) gives it under kGridNumberRole, so that a
// spreadsheet file holds the number itself, not its text.

#include <QMetaType>
#include <QString>
#include <QVariant>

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

// The spreadsheet form of a number format of the grid ("0", "0.00",
// "#,##0.00"): its places and grouping.
QString spreadsheetNumberFormat(const QString& format);

// The GridNumber of a value shown in a format (empty: as it comes): a value
// of a number type, or under a format any value that reads as a number;
// nothing for any other value.
QVariant gridNumber(const QVariant& value, const QString& format);

}  // namespace axle

Q_DECLARE_METATYPE(axle::GridNumber)
