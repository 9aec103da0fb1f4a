#pragma once

// The condition of the part searches of the voucher windows: the tenant's
// parts whose code, goods number or name (or the name's initials) matches
// the typed text at the position the system parameters choose. The text is
// bound; "%" and "_" typed by the user match themselves; letter case does
// not count, on either engine.

#include "common/UserContext.h"

namespace axle {

// Field "pjbm" searches the part code, "hhm" the goods number (both placed by
// bmcxsz: "S" starts with, "E" ends with, else contains); any other field the
// name, its pinyin and its wubi initials (placed by mccxsz: "S" all three
// start with the text; "E" name and pinyin initials end with it and the wubi
// initials start with it; else name and pinyin initials contain it and the
// wubi initials start with it). The condition begins with the tenant's rows.
BoundCondition BuildPartSearchFilter(const QString& field, const QString& typedText, const UserContext& context);

// The same condition over the stock rows (KCGL001), with the engine's text
// index of the stock rows beside it as a pre-filter (stockTextPrefilter): the
// same rows, without reading every row on SQLite.
BoundCondition BuildStockPartSearchFilter(const QString& field, const QString& typedText, const UserContext& context,
                                          Engine engine);

// The LIKE pattern (with ESCAPE '!') that finds the typed text, literally,
// anywhere in a value.
QString containsLikePattern(const QString& typedText);

// The same pattern at the place a position setting chooses: "S" starts with
// the text, "E" ends with it, anything else contains it.
QString placedLikePattern(const QString& typedText, const QString& placeSetting);

}  // namespace axle
