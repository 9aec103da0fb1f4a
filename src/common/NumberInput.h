#pragma once

// Numbers that come from outside (an imported sheet cell, a typed field)
// before they reach a numeric column. Qt reads "nan", "inf" and "1e20" as
// numbers, but none of them fits a NUMERIC(18,4) column: PostgreSQL stores
// NaN, SQLite keeps infinity and values beyond the column's digits.

namespace axle {

// Magnitudes a NUMERIC(18,4) column holds lie below this (14 digits before the point).
inline constexpr double kNumericColumnLimit = 1e14;

// Is the value finite and within the numeric columns' range?
bool isColumnNumber(double value);

}  // namespace axle
