#pragma once

// A bound number of more significant digits than a double holds, as its
// decimal text. PostgreSQL gets the text, which its NUMERIC reads exactly;
// SQLite, whose REAL holds what a double holds, gets the nearest double (its
// own reading of the text would keep fifteen digits only). Read as a QVariant
// it converts to that double and to the text.

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace axle {

struct ExactDecimal {
    QString text;  // "-99999999999999.9999"
};

QVariant exactDecimalValue(const QString& text);

}  // namespace axle

Q_DECLARE_METATYPE(axle::ExactDecimal)
