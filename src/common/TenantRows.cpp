#include "common/TenantRows.h"

#include "common/SystemLog.h"

namespace axle {

std::optional<Row> tenantRow(Database& db, const UserContext& context, const QString& table, qint64 id)
{
    auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id AND SOFT_ZFDMC = :tenant").arg(table),
                        {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool deleteTenantRowLogged(Database& db, const UserContext& context, const QString& table, qint64 id,
                           const QString& nameColumn, const std::function<QString(const QString&)>& logText)
{
    Transaction tx(db);
    const auto row = tenantRow(db, context, table, id);
    if (!row) return false;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE id = :id AND SOFT_ZFDMC = :tenant").arg(table),
            {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
    WriteSystemLog(db, context, logText(row->value(nameColumn.toLower()).toString()), QStringLiteral("删除"));
    tx.commit();
    return true;
}

namespace {

// The column's value as text, one form for every type and NULL as "".
QString versionText(const QString& column)
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(column);
}

QString versionAlias(qsizetype index) { return QStringLiteral("rv_") + QString::number(index); }

void requirePlainTable(const QString& table)
{
    if (!isPlainIdentifier(table)) throw DbError(QStringLiteral("无效的表名: ") + table);
}

}  // namespace

std::optional<OpenedRecord> openTenantRecord(Database& db, const UserContext& context, const QString& table, qint64 id,
                                             const QStringList& notCompared)
{
    requirePlainTable(table);
    RecordVersion version{table, id, {}, {}};
    QStringList texts;
    for (const QString& column : db.columns(table)) {
        if (column == QLatin1String("id") || notCompared.contains(column, Qt::CaseInsensitive)) continue;
        texts << versionText(column) + QStringLiteral(" AS ") + versionAlias(version.columns.size());
        version.columns << column;
    }
    auto rows = db.rows(QStringLiteral("SELECT *, %1 FROM %2 WHERE id = :id AND SOFT_ZFDMC = :tenant")
                            .arg(texts.join(QStringLiteral(", ")), table),
                        {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
    if (rows.empty()) return std::nullopt;
    Row row = rows.front();
    for (qsizetype i = 0; i < version.columns.size(); ++i) version.texts << row.take(versionAlias(i)).toString();
    return OpenedRecord{row, version};
}

void claimTenantRecord(Database& db, const UserContext& context, const RecordVersion& version)
{
    if (version.id == 0 || version.columns.isEmpty()) return;
    requirePlainTable(version.table);
    QStringList unchanged;
    Binds binds{{QStringLiteral("rv_id"), version.id}, {QStringLiteral("rv_tenant"), context.TenantCode}};
    for (qsizetype i = 0; i < version.columns.size(); ++i) {
        unchanged << versionText(version.columns[i]) + QStringLiteral(" = :") + versionAlias(i);
        binds.insert(versionAlias(i), version.texts.value(i));
    }
    // A write that changes nothing takes the row's write lock, and the
    // engine checks the condition against the newest committed row.
    const QString& first = version.columns.front();
    const int claimed = db.execAffected(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE id = :rv_id AND SOFT_ZFDMC = :rv_tenant AND %3")
                                            .arg(version.table, first, unchanged.join(QStringLiteral(" AND "))),
                                        binds);
    if (claimed == 1) return;
    const bool exists = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id = :rv_id AND SOFT_ZFDMC = :rv_tenant")
                                      .arg(version.table),
                                  {{QStringLiteral("rv_id"), version.id}, {QStringLiteral("rv_tenant"), context.TenantCode}})
                            .toInt()
                        > 0;
    if (exists) throw RecordChanged();
    throw DbError(kEditedRecordGoneText);
}

}  // namespace axle
