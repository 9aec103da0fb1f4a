#pragma once

// The range the database stores amounts and quantities in (NUMERIC(18,4)):
// below 10^14 either way. A result is checked against it before it is
// written, alike on both engines: SQLite would store what passes it, and
// PostgreSQL refuse it with its own text.

#include "common/Money.h"
#include "platform/Database.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace axle {

// Whether the value can be stored; a value clamped by Money (its edge 10^14)
// cannot.
bool inStoredRange(Money value);

// An amount refused before it was written because it could not be stored;
// its text is outOfStoredRangeText's, for the user to read.
class StoredRangeRefused : public DbError {
public:
    using DbError::DbError;
};

// Throws StoredRangeRefused with outOfStoredRangeText(name) unless the value
// can be stored: the check before an amount is written, typed or computed.
void requireInStoredRange(Money value, const QString& name);

// The condition that the value of a statement's expression can be stored.
QString inStoredRangeSql(const QString& expression);

// Whether a - b, (a - b) * c and a * b (each exact, as the database
// computes it) can be stored.
bool differenceInStoredRange(Money a, Money b);
bool differenceTimesInStoredRange(Money a, Money b, Money c);
bool productInStoredRange(Money a, Money b);

// The refusal (outOfStoredRangeText) of the first amount that cannot be
// stored, each given as {whether it can, its name}; nothing when all can.
std::optional<QString> storedRangeRefusal(std::initializer_list<std::pair<bool, QString>> amounts);

// What the user reads when a result would pass the range and nothing was
// written, e.g. "[预存款]超出可保存的范围,数据没有改变!".
QString outOfStoredRangeText(const QString& name);

}  // namespace axle
