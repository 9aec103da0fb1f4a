#pragma once

// The stock limits kcsx and kcxx of KCGL001 are free texts; every comparison
// reads them as numbers, the same way in C++ and in SQL.

#include "platform/Database.h"

#include <QString>

#include <optional>

namespace axle {

// A limit as a number: a decimal written with digits, at most one ".", an
// optional leading sign and blanks around it; nothing for an empty or other
// text, which sets no limit.
std::optional<double> stockLimitValue(const QString& text);
// The same in SQL on the engine, for a column of text: the number, or NULL.
QString stockLimitSql(Engine engine, const QString& column);

}  // namespace axle
