/*
 * Builds a condition text together with its bind values: a tenant test or a neutral 1=1 comes
 * first, so each filled-in field can simply add an AND group that tests its columns with OR.
 */
#include "masterdata/SearchCondition.h"

namespace axle::masterdata {

bool exactSearchPreset(const SystemParameters& parameters) { return parameters.jqmhsz == QLatin1String("J"); }

SearchCondition::SearchCondition(const QString& tenantCode, bool exact)
    : exact_(exact), condition_{QStringLiteral("SOFT_ZFDMC = :tenant"), {{QStringLiteral("tenant"), tenantCode}}}
{
}

SearchCondition::SearchCondition(bool exact) : exact_(exact), condition_{QStringLiteral("1=1"), {}} {}

SearchCondition& SearchCondition::field(const QStringList& columns, const QString& text)
{
    if (text.trimmed().isEmpty() || columns.isEmpty()) return *this;
    // The bind count makes the name unique: after the tenant bind the first field gets f1, without
    // a tenant f0. All columns of one field share that bind.
    const QString bind = QStringLiteral("f%1").arg(condition_.binds.size());
    QStringList tests;
    for (const QString& column : columns)
        tests << QStringLiteral("lower(%1) %2 lower(:%3)")
                     .arg(column, exact_ ? QStringLiteral("=") : QStringLiteral("LIKE"), bind);
    condition_.text += QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    condition_.binds.insert(bind, exact_ ? text : QString(QLatin1Char('%') + text + QLatin1Char('%')));
    return *this;
}

}  // namespace axle::masterdata
