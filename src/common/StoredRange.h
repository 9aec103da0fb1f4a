#pragma once

// The range the database stores amounts and quantities in (NUMERIC(18,4)):
// below 10^14 either way. A result is checked against it before it is
// written, alike on both engines: SQLite would store what passes it, and
// PostgreSQL refuse it with its own text.

#include "common/Money.h"

#include <QString>

namespace axle {

// The condition that the value of a statement's expression can be stored.
QString inStoredRangeSql(const QString& expression);

// Whether a - b, and (a - b) * c, can be stored.
bool differenceInStoredRange(Money a, Money b);
bool differenceTimesInStoredRange(Money a, Money b, Money c);

// What the user reads when a result would pass the range and nothing was
// written, e.g. "[预存款]超出可保存的范围,数据没有改变!".
QString outOfStoredRangeText(const QString& name);

}  // namespace axle
