/*
 * Reads a limit by one rule in three forms: a regular expression in C++, the same one on
 * PostgreSQL, and GLOB tests on SQLite. A change to one form has to be made in all three.
 */
#include "common/StockLimits.h"

#include <QRegularExpression>

#include <stdexcept>

namespace axle {

using namespace Qt::StringLiterals;

std::optional<double> stockLimitValue(const QString& text)
{
    static const QRegularExpression number(u"^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"_s);
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch()) return std::nullopt;
    return trimmed.toDouble();
}

QString stockLimitSql(Engine engine, const QString& column)
{
    if (!isPlainIdentifier(column)) throw std::invalid_argument("not a column name: " + column.toStdString());
    const QString t = u"trim("_s + column + u")"_s;
    // The test stands before the CAST because PostgreSQL fails the statement on a text it cannot
    // cast; without an ELSE, other texts give NULL.
    if (engine == Engine::Postgres) {
        return u"(CASE WHEN "_s + t + u" ~ '^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$' THEN CAST("_s + t
            + u" AS NUMERIC) END)"_s;
    }
    // SQLite has no regular expressions: only digits, one ".", a sign in
    // front, and at least one digit.
    return u"(CASE WHEN "_s + t + u" GLOB '*[0-9]*' AND NOT "_s + t + u" GLOB '*[^0-9.+-]*' AND NOT "_s + t
        + u" GLOB '?*[+-]*' AND NOT "_s + t + u" GLOB '*.*.*' THEN CAST("_s + t + u" AS REAL) END)"_s;
}

}  // namespace axle
