/*
 * Builds a WHERE text and the binds it names side by side. Each constructor sets a first
 * condition, so every later piece can begin with " AND ", and the filter methods return the object
 * so that calls can be chained. A bind's name is "f" and the count of binds held at that moment,
 * so each bind has to be inserted before the next name is made.
 */
#include "common/SearchCondition.h"

#include "common/LikePattern.h"
#include "common/StockTextIndex.h"

namespace axle {

bool exactSearchPreset(const SystemParameters& parameters) { return parameters.jqmhsz == QLatin1String("J"); }

SearchCondition::SearchCondition(const QString& tenantCode, bool exact)
    : exact_(exact), condition_{QStringLiteral("SOFT_ZFDMC = :tenant"), {{QStringLiteral("tenant"), tenantCode}}}
{
}

SearchCondition::SearchCondition(bool exact) : exact_(exact), condition_{QStringLiteral("1=1"), {}} {}

SearchCondition& SearchCondition::field(const QStringList& columns, const QString& text)
{
    // No columns means no condition either: an empty list of tests would leave "()" in the
    // statement.
    if (text.trimmed().isEmpty() || columns.isEmpty()) return *this;
    const QString bind = QStringLiteral("f%1").arg(condition_.binds.size());
    QStringList tests;
    for (const QString& column : columns)
        tests << (exact_ ? QStringLiteral("lower(%1) = lower(:%2)").arg(column, bind)
                         : QStringLiteral("lower(%1) LIKE lower(:%2)").arg(column, bind) + likeEscape());
    condition_.text += QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    condition_.binds.insert(bind,
                            exact_ ? text : QString(QLatin1Char('%') + likeWithWildcards(text) + QLatin1Char('%')));
    // The prefix gives a name such as "ftsf1", which cannot meet an "fN" of this class.
    if (stockEngine_)
        condition_.text += stockTextPrefilter(*stockEngine_, columns, text, QLatin1String("fts") + bind, condition_.binds);
    return *this;
}

SearchCondition& SearchCondition::overStockRows(Engine engine)
{
    stockEngine_ = engine;
    return *this;
}

QString SearchCondition::bindDate(const QDate& date)
{
    const QString name = QStringLiteral("f%1").arg(condition_.binds.size());
    condition_.binds.insert(name, date.toString(QStringLiteral("yyyy-MM-dd")));
    return QLatin1Char(':') + name;
}

SearchCondition& SearchCondition::dates(const QString& column, const std::optional<QDate>& from,
                                        const std::optional<QDate>& to)
{
    const auto bind = [this](const QDate& date) { return bindDate(date); };
    // The two bind calls may run in either order, which only changes which date gets the lower
    // number: each call returns the name of its own date.
    if (from && to) condition_.text += QStringLiteral(" AND %1 >= %2 AND %1 <= %3").arg(column, bind(*from), bind(*to));
    else if (from) condition_.text += QStringLiteral(" AND %1 = %2").arg(column, bind(*from));
    else if (to) condition_.text += QStringLiteral(" AND %1 <= %2").arg(column, bind(*to));
    return *this;
}

SearchCondition& SearchCondition::days(const QString& column, const std::optional<QDate>& from,
                                       const std::optional<QDate>& to)
{
    const auto bind = [this](const QDate& date) { return bindDate(date); };
    // From alone is a range of one day: 2024-03-05 gives >= '2024-03-05' AND < '2024-03-06', which
    // takes in "2024-03-05 " too, as texts of this form sort in the order of their dates.
    const std::optional<QDate> last = to ? to : from;
    if (from) condition_.text += QStringLiteral(" AND %1 >= %2").arg(column, bind(*from));
    if (last) condition_.text += QStringLiteral(" AND %1 < %2").arg(column, bind(last->addDays(1)));
    return *this;
}

}  // namespace axle
