#include "common/SystemLog.h"

#include "common/TData.h"
#include "platform/Platform.h"

namespace axle {

void WriteSystemLog(Database& db, const UserContext& context, const QString& description, const QString& action)
{
    if (context.Parameters.rzsz_kg != QLatin1String("1")) return;
    db.exec(QStringLiteral("INSERT INTO SJWH005 (sj, yh, jssm, ms, cz, SOFT_ZFDMC, sys_Code, sys_Name) "
                           "VALUES (:sj, :yh, :jssm, :ms, :cz, :tenant, :code, :name)"),
            {{QStringLiteral("sj"), Platform::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
             {QStringLiteral("yh"), context.CurrentUserName},
             {QStringLiteral("jssm"), QString(context.WorkstationName + QLatin1Char('(') + context.WorkstationIP + QLatin1Char(')'))},
             {QStringLiteral("ms"), description},
             {QStringLiteral("cz"), action},
             {QStringLiteral("tenant"), context.TenantCode},
             {QStringLiteral("code"), context.CurrentUserCode},
             {QStringLiteral("name"), context.CurrentUserName}});
}

void WriteSystemLog(const QString& description, const QString& action)
{
    WriteSystemLog(Data().Conn(), userContext(), description, action);
}

}  // namespace axle
