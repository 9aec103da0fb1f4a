#include "platform/EngineErrors.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace axle {

namespace {

bool hasHan(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// SQLite's result codes are numbers of up to four digits (an extended code
// carries the primary one in its low byte); PostgreSQL's codes always have
// five characters.
std::optional<int> sqlitePrimaryCode(const QString& code)
{
    bool numeric = false;
    const int value = code.toInt(&numeric);
    if (!numeric || code.size() >= 5) return std::nullopt;
    return value & 0xff;
}

std::optional<QString> sqliteMessage(int primary, const QString& text)
{
    switch (primary) {
    case SQLITE_FULL: return kDiskFullText;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kDatabaseBusyText;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return kDatabaseDamagedText;
    case SQLITE_TOOBIG: return kTextTooLongText;
    case SQLITE_ERROR:
        if (text.contains(QLatin1String("pattern too complex"), Qt::CaseInsensitive)) return kSearchTextTooLongText;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<QString> postgresMessage(const QString& code)
{
    if (code == QLatin1String("22003")) return kValueOutOfRangeText;
    if (code == QLatin1String("22001")) return kTextTooLongText;
    if (code == QLatin1String("53100")) return kDiskFullText;
    // Connection exceptions, and the server shutting down or not yet up.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03"))
        return kConnectionLostText;
    // Deadlock, serialisation failure, a lock not available.
    if (code == QLatin1String("40P01") || code == QLatin1String("40001") || code == QLatin1String("55P03"))
        return kDatabaseBusyText;
    return std::nullopt;
}

}  // namespace

bool isEngineError(const DbError& error)
{
    const QString code = error.code();
    if (sqlitePrimaryCode(code)) return true;
    // The PostgreSQL driver ends the server's text with the code in
    // brackets, in whatever language the server speaks.
    if (!code.isEmpty() && error.text().endsWith(QLatin1Char('(') + code + QLatin1Char(')'))) return true;
    return !hasHan(error.text());
}

QString userMessage(const DbError& error)
{
    if (!isEngineError(error)) return error.text();
    qWarning("database error %s: %s", qPrintable(error.code()), qPrintable(error.text()));
    const std::optional<int> sqlite = sqlitePrimaryCode(error.code());
    const std::optional<QString> known = sqlite ? sqliteMessage(*sqlite, error.text()) : postgresMessage(error.code());
    if (known) return *known;
    return error.code().isEmpty() ? kDatabaseFailedText : kDatabaseFailedCodeText.arg(error.code());
}

}  // namespace axle
