#include "platform/ServerSettings.h"

#include <QDir>
#include <QSettings>

namespace axle {

ServerConfig serverFromIni(const QString& iniFile, const QString& baseFolder)
{
    QSettings settings(iniFile, QSettings::IniFormat);
    ServerConfig server;
    const QString engine = settings.value(QStringLiteral("database/engine"), QStringLiteral("sqlite")).toString();
    server.engine = engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0 ? Engine::Postgres : Engine::Sqlite;
    const QString folder = settings.value(QStringLiteral("database/dataFolder"), QStringLiteral("Data")).toString();
    server.dataFolder = QDir(baseFolder).absoluteFilePath(folder);
    server.host = settings.value(QStringLiteral("database/host")).toString();
    server.port = settings.value(QStringLiteral("database/port"), 5432).toInt();
    server.user = settings.value(QStringLiteral("database/user")).toString();
    return server;
}

}  // namespace axle
