#include "admin/SystemLogRules.h"

#include "common/LikePattern.h"
#include "common/SystemLog.h"

#include <QTime>

namespace axle::admin {

namespace {

const QString kMomentFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

}  // namespace

std::optional<QString> logMoment(const QDate& date, const QString& timeText)
{
    QTime time = QTime::fromString(timeText.trimmed(), QStringLiteral("h:m:s"));
    if (!time.isValid()) time = QTime::fromString(timeText.trimmed(), QStringLiteral("h:m"));
    if (!time.isValid() || !date.isValid()) return std::nullopt;
    return QDateTime(date, time).toString(kMomentFormat);
}

ListQuery logQuery(const LogFilter& filter)
{
    ListQuery query{QStringLiteral("SELECT id, sj, yh, jssm, ms, cz FROM SJWH005 WHERE 1=1"), {}};
    if (!filter.user.isEmpty()) {
        if (filter.exact) {
            query.sql += QStringLiteral(" AND yh = :user");
            query.binds.insert(QStringLiteral("user"), filter.user);
        } else {
            query.sql += QStringLiteral(" AND lower(yh) LIKE lower(:user)") + likeEscape();
            query.binds.insert(QStringLiteral("user"),
                               QString(QLatin1Char('%') + likeWithWildcards(filter.user) + QLatin1Char('%')));
        }
    }
    if (filter.from && filter.to) {
        query.sql += QStringLiteral(" AND sj >= :from AND sj <= :to");
        query.binds.insert(QStringLiteral("from"), *filter.from);
        query.binds.insert(QStringLiteral("to"), *filter.to);
    } else if (filter.from) {
        query.sql += QStringLiteral(" AND sj = :from");
        query.binds.insert(QStringLiteral("from"), *filter.from);
    } else if (filter.to) {
        query.sql += QStringLiteral(" AND sj <= :to");
        query.binds.insert(QStringLiteral("to"), *filter.to);
    }
    query.sql += QStringLiteral(" ORDER BY id DESC");
    return query;
}

QString logCountText(int count) { return QStringLiteral("共计 %1 个事件").arg(count); }

bool logDeletable(const UserContext& context) { return context.Parameters.rzsz_sc == QLatin1String("1"); }

bool deleteLogEntry(Database& db, const UserContext& context, qint64 id)
{
    if (!logDeletable(context)) return false;
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SJWH005 WHERE id = :id"), {{QStringLiteral("id"), id}});
    WriteSystemLog(db, context, QStringLiteral("用户[") + context.CurrentUserName + QStringLiteral("]删除系统日志"),
                   QStringLiteral("删除"));
    tx.commit();
    return true;
}

bool clearTenantLog(Database& db, const UserContext& context)
{
    if (!logDeletable(context)) return false;
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SJWH005 WHERE SOFT_ZFDMC = :tenant"), {{QStringLiteral("tenant"), context.TenantCode}});
    WriteSystemLog(db, context, QStringLiteral("用户[") + context.CurrentUserName + QStringLiteral("]清空所有系统日志"),
                   QStringLiteral("清空"));
    tx.commit();
    return true;
}

LogSettings logSettings(const SystemParameters& parameters)
{
    return {parameters.rzsz_kg == QLatin1String("1"), parameters.rzsz_sc == QLatin1String("1")};
}

void saveLogSettings(Database& db, const UserContext& context, const LogSettings& settings)
{
    const Binds tenant{{QStringLiteral("tenant"), context.TenantCode}};
    const QVariant newest =
        db.scalar(QStringLiteral("SELECT id FROM SJWH003 WHERE SOFT_ZFDMC = :tenant ORDER BY id DESC LIMIT 1"), tenant);
    if (!newest.isValid()) return;
    db.exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = :kg, rzsz_sc = :sc WHERE id = :id"),
            {{QStringLiteral("kg"), settings.on ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("sc"), settings.deletable ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("id"), newest}});
}

}  // namespace axle::admin
