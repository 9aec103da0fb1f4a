#include "platform/JsonRows.h"

#include <QJsonDocument>
#include <QStringList>

namespace axle {

namespace {

// Digits with an optional sign and an optional fraction: what NUMERIC and
// SQLite's REAL read alike, and no exponent or other form of a double's text.
bool isPlainDecimal(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
        } else if (c == QLatin1Char('.') && digits && !point && i + 1 < text.size()) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

QJsonValue jsonText(const QString& text)
{
    if (text.isNull()) return QJsonValue(QJsonValue::Null);
    if (!text.contains(QChar(u'\0'))) return QJsonValue(text);
    QString kept = text;
    return QJsonValue(kept.remove(QChar(u'\0')));
}

QJsonValue jsonInteger(qint64 value) { return QJsonValue(value); }

QJsonValue jsonDecimal(const QString& decimalText)
{
    if (!isPlainDecimal(decimalText)) throw DbError(QStringLiteral("not a plain decimal: ") + decimalText);
    // A JSON text, not a JSON number: the document would write a number as a double.
    return QJsonValue(decimalText);
}

QString jsonRowsValue(const QJsonArray& rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

QString jsonRowsSelect(Engine engine, const QString& parameter, const QList<JsonColumn>& columns)
{
    if (!isPlainIdentifier(parameter)) throw DbError(QStringLiteral("invalid parameter name ") + parameter);
    const bool postgres = engine == Engine::Postgres;
    // SQLite: each element's JSON text in json_each's "value"; PostgreSQL:
    // each element as jsonb. Both take ->> by position and give NULL for a
    // JSON null.
    const QString element = postgres ? QStringLiteral("json_row") : QStringLiteral("value");
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const JsonColumn& column = columns.at(i);
        if (!isPlainIdentifier(column.name)) throw DbError(QStringLiteral("invalid column name ") + column.name);
        const QString value = QStringLiteral("%1 ->> %2").arg(element).arg(i);
        QString typed = value;
        switch (column.type) {
        case JsonType::Text: break;
        case JsonType::Integer:
            if (postgres) typed = QStringLiteral("CAST(%1 AS BIGINT)").arg(value);
            break;
        case JsonType::Decimal:
            typed = QStringLiteral("CAST(%1 AS %2)").arg(value, postgres ? QStringLiteral("NUMERIC") : QStringLiteral("REAL"));
            break;
        }
        values << typed + QStringLiteral(" AS ") + column.name;
    }
    const QString source = postgres
                               ? QStringLiteral("jsonb_array_elements(CAST(:%1 AS jsonb)) AS json_rows(json_row)").arg(parameter)
                               : QStringLiteral("json_each(:%1)").arg(parameter);
    return QStringLiteral("SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + source;
}

}  // namespace axle
