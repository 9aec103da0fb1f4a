#include "platform/JsonRows.h"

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

JsonRows& JsonRows::row()
{
    text_ += rowStarted_ ? QStringLiteral("],[") : QStringLiteral("[");
    rowStarted_ = true;
    firstValue_ = true;
    return *this;
}

void JsonRows::startValue()
{
    if (!rowStarted_) throw DbError(QStringLiteral("a JSON row's value before its row"));
    if (!firstValue_) text_ += QLatin1Char(',');
    firstValue_ = false;
}

JsonRows& JsonRows::text(const QString& text)
{
    startValue();
    if (text.isNull()) {
        text_ += QStringLiteral("null");
        return *this;
    }
    // JSON's escapes: the quote, the backslash, the control characters. NUL
    // characters are left out, as Database leaves them out of every bound
    // text; a surrogate without its pair is "?", as Qt's conversion to UTF-8
    // makes it (the engine would refuse the JSON or misread what follows).
    text_ += QLatin1Char('"');
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            text_ += QLatin1Char('\\');
            text_ += c;
        } else if (u == 0) {
            continue;
        } else if (u < 0x20) {
            text_ += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            text_ += c;
            text_ += text.at(++i);
        } else if (c.isSurrogate()) {
            text_ += QLatin1Char('?');
        } else {
            text_ += c;
        }
    }
    text_ += QLatin1Char('"');
    return *this;
}

JsonRows& JsonRows::integer(qint64 value)
{
    startValue();
    text_ += QString::number(value);
    return *this;
}

JsonRows& JsonRows::decimal(const QString& decimalText)
{
    if (!isPlainDecimal(decimalText)) throw DbError(QStringLiteral("not a plain decimal: ") + decimalText);
    startValue();
    // A JSON text, not a JSON number: the statement casts it, and no reader
    // in between takes it for a double.
    text_ += QLatin1Char('"') + decimalText + QLatin1Char('"');
    return *this;
}

QString JsonRows::value() const { return rowStarted_ ? QLatin1Char('[') + text_ + QStringLiteral("]]") : QStringLiteral("[]"); }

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
