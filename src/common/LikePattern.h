#pragma once

// LIKE patterns built from text that a user typed or a row holds. Every LIKE
// of the program carries the one escape character "!" (likeEscape()): without
// an ESCAPE clause PostgreSQL takes a backslash as escape and SQLite does
// not, so a backslash would find other rows on the two engines.
//
//     sql += u" AND lower(pjmc) LIKE lower(:name)"_s + likeEscape();
//     binds.insert(u"name"_s, u'%' + likeLiteral(typed) + u'%');

#include <QString>

namespace axle {

// The longest text a pattern looks for, in UTF-16 units. SQLite refuses a
// LIKE pattern of more than 50,000 bytes, which PostgreSQL takes: a longer
// text is cut to this length, so both engines find the same rows (those
// holding its first 10,000 characters). Escaped, a unit is at most three
// bytes of the pattern.
inline constexpr qsizetype kLongestSearchText = 10000;

// The text a pattern looks for: the whole of it, or its first
// kLongestSearchText units without cutting a character in two.
QString searchableText(const QString& text);

// " ESCAPE '!'", to follow every LIKE pattern.
QString likeEscape();

// The (searchable) text as a pattern that matches exactly itself: "%", "_"
// and "!" escaped.
QString likeLiteral(const QString& text);

// The (searchable) text as a pattern in which a typed "%" and "_" stay
// wildcards; only the escape character itself is escaped.
QString likeWithWildcards(const QString& text);

}  // namespace axle
