/*
 * Both functions take the column names and the placeholders from the keys of one map and hand that
 * map on as the bindings, so the statement's text and its values cannot drift apart.
 */
#include "schema/Rows.h"

#include <QStringList>

namespace axle::schema {

void insertRow(Database& db, const QString& table, const Binds& values)
{
    QStringList columns;
    QStringList holders;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        holders << QLatin1Char(':') + it.key();
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
            values);
}

int updateRowById(Database& db, const QString& table, qint64 id, const Binds& values)
{
    QStringList assignments;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        assignments << it.key() + QStringLiteral(" = :") + it.key();
    Binds binds = values;
    // The id is bound under a key of its own, so a map that also sets a column named id ("id =
    // :id") does not replace the id searched for.
    binds.insert(QStringLiteral("row_id_"), id);
    return db.execAffected(
        QStringLiteral("UPDATE %1 SET %2 WHERE id = :row_id_").arg(table, assignments.join(QStringLiteral(", "))), binds);
}

}  // namespace axle::schema
