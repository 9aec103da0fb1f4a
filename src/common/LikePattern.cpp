#include "common/LikePattern.h"

namespace axle {

namespace {

constexpr QChar kEscape = u'!';

QString escaped(const QString& whole, bool wildcards)
{
    const QString text = searchableText(whole);
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == kEscape || (wildcards && (c == u'%' || c == u'_'))) result += kEscape;
        result += c;
    }
    return result;
}

}  // namespace

QString searchableText(const QString& text)
{
    if (text.size() <= kLongestSearchText) return text;
    const qsizetype length = text.at(kLongestSearchText - 1).isHighSurrogate() ? kLongestSearchText - 1 : kLongestSearchText;
    return text.left(length);
}

QString likeEscape() { return QStringLiteral(" ESCAPE '!'"); }

QString likeLiteral(const QString& text) { return escaped(text, true); }

QString likeWithWildcards(const QString& text) { return escaped(text, false); }

}  // namespace axle
