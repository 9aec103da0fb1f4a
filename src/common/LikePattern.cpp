#include "common/LikePattern.h"

namespace axle {

namespace {

constexpr QChar kEscape = u'!';

QString escaped(const QString& text, bool wildcards)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == kEscape || (wildcards && (c == u'%' || c == u'_'))) result += kEscape;
        result += c;
    }
    return result;
}

}  // namespace

QString likeEscape() { return QStringLiteral(" ESCAPE '!'"); }

QString likeLiteral(const QString& text) { return escaped(text, true); }

QString likeWithWildcards(const QString& text) { return escaped(text, false); }

}  // namespace axle
