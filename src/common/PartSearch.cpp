#include "common/PartSearch.h"

#include "common/LikePattern.h"
#include "common/StockTextIndex.h"

namespace axle {

using namespace Qt::StringLiterals;

namespace {

enum class Place { Starts, Ends, Contains };

Place placeFor(const QString& setting)
{
    if (setting == u"S"_s) return Place::Starts;
    if (setting == u"E"_s) return Place::Ends;
    return Place::Contains;
}

// The LIKE pattern of the text at a place; what the user typed matches literally.
QString pattern(const QString& text, Place place)
{
    const QString escaped = likeLiteral(text);
    switch (place) {
    case Place::Starts: return escaped + u'%';
    case Place::Ends: return u'%' + escaped;
    case Place::Contains: break;
    }
    return u'%' + escaped + u'%';
}

// lower() on both sides: SQLite's LIKE ignores ASCII case, PostgreSQL's does not.
QString likeTerm(const QString& column, const QString& bind)
{
    return u"lower("_s + column + u") LIKE lower(:"_s + bind + u")"_s + likeEscape();
}

}  // namespace

BoundCondition BuildPartSearchFilter(const QString& field, const QString& typedText, const UserContext& context)
{
    BoundCondition condition{u"SOFT_ZFDMC = :ps_tenant AND "_s, {{u"ps_tenant"_s, context.TenantCode}}};
    const SystemParameters& parameters = context.Parameters;
    if (field == u"pjbm"_s || field == u"hhm"_s) {
        condition.text += likeTerm(field, u"ps_code"_s);
        condition.binds.insert(u"ps_code"_s, pattern(typedText, placeFor(parameters.bmcxsz)));
        return condition;
    }
    const Place place = placeFor(parameters.mccxsz);
    const Place wubiPlace = Place::Starts;
    condition.text += u"("_s + likeTerm(u"pjmc"_s, u"ps_name"_s) + u" OR "_s + likeTerm(u"pjmc_jm"_s, u"ps_initials"_s)
        + u" OR "_s + likeTerm(u"pjmc_wbjm"_s, u"ps_wubi"_s) + u")"_s;
    condition.binds.insert(u"ps_name"_s, pattern(typedText, place));
    condition.binds.insert(u"ps_initials"_s, pattern(typedText, place));
    condition.binds.insert(u"ps_wubi"_s, pattern(typedText, wubiPlace));
    return condition;
}

BoundCondition BuildStockPartSearchFilter(const QString& field, const QString& typedText, const UserContext& context,
                                          Engine engine)
{
    BoundCondition condition = BuildPartSearchFilter(field, typedText, context);
    // Every row the condition finds holds the typed text in one of these columns.
    const QStringList columns = field == u"pjbm"_s || field == u"hhm"_s
        ? QStringList{field}
        : QStringList{u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s};
    condition.text += stockTextPrefilter(engine, columns, typedText, u"ps_fts"_s, condition.binds);
    return condition;
}

QString containsLikePattern(const QString& typedText) { return pattern(typedText, Place::Contains); }

QString placedLikePattern(const QString& typedText, const QString& placeSetting)
{
    return pattern(typedText, placeFor(placeSetting));
}

}  // namespace axle
