#pragma once

// Rows handed to a statement as ONE bound value: a JSON array holding one
// array per row, its values in the order of the columns, which the statement
// reads back as a row source (json_each on SQLite; jsonb_array_elements on
// PostgreSQL, where ->> by position reads the parsed value instead of
// parsing the element's text again). A list of any length is then a single
// bind of a statement whose text depends only on its columns, so Database
// keeps it prepared (one round trip on PostgreSQL, where a statement of
// many binds costs three and carries every value as a literal; no look-up
// of hundreds of parameter names on SQLite).
//
//     const QList<JsonColumn> columns{{u"row_id"_s, JsonType::Integer}, {u"delta"_s, JsonType::Decimal}};
//     JsonRows rows;
//     rows.row().integer(id).decimal(delta.trimmedText());
//     db.rows(u"WITH c AS ("_s + jsonRowsSelect(db.engine(), u"changes"_s, columns) + u") UPDATE ..."_s,
//             {{u"changes"_s, rows.value()}});
//
// The values keep what a bound value of their own would give: a text the
// same text (a null one NULL, NUL characters left out as Database leaves
// them out of every bound text), a decimal exactly its NUMERIC on
// PostgreSQL and on SQLite the REAL a bound double of it is (SQLite reads the
// decimal text to the nearest double, as the program reads it).

#include "platform/Database.h"

#include <QList>
#include <QString>

namespace axle {

enum class JsonType {
    Text,     // TEXT / text
    Integer,  // a whole number (an id): INTEGER / BIGINT
    Decimal,  // a number given as its decimal text: REAL / NUMERIC
};

struct JsonColumn {
    QString name;  // a plain name (isPlainIdentifier): the row source's column
    JsonType type = JsonType::Text;
};

// The rows, written as JSON text as they are added (a posting's hundreds of
// rows are on every statement's way: no document is built for them).
class JsonRows {
public:
    // Starts the next row: the values added after it are its own, in order.
    JsonRows& row();
    // A text; a null text is a JSON null.
    JsonRows& text(const QString& text);
    JsonRows& integer(qint64 value);
    // A plain decimal text ("-12.3456", as Money::trimmedText gives it),
    // never a double's text; else DbError.
    JsonRows& decimal(const QString& decimalText);

    // The rows as the one value to bind.
    QString value() const;

private:
    void startValue();

    QString text_;  // the rows so far, the last one still open
    bool rowStarted_ = false;
    bool firstValue_ = true;
};

// "SELECT <value> AS <name>, ... FROM <the rows of :parameter>": one row per
// row of the bound value, in its order, each column of its declared type.
// Fit to stand as a common table expression or a sub-select.
QString jsonRowsSelect(Engine engine, const QString& parameter, const QList<JsonColumn>& columns);

}  // namespace axle
