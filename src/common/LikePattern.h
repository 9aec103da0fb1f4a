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

// " ESCAPE '!'", to follow every LIKE pattern.
QString likeEscape();

// The text as a pattern that matches exactly itself: "%", "_" and "!" escaped.
QString likeLiteral(const QString& text);

// The text as a pattern in which a typed "%" and "_" stay wildcards; only the
// escape character itself is escaped.
QString likeWithWildcards(const QString& text);

}  // namespace axle
