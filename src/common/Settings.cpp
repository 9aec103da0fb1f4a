#include "common/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace axle {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString settingsFile() { return QDir(programFolder()).filePath(QStringLiteral("axle.ini")); }

ServerConfig serverFromSettings()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    ServerConfig server;
    const QString engine = settings.value(QStringLiteral("database/engine"), QStringLiteral("sqlite")).toString();
    server.engine = engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0 ? Engine::Postgres : Engine::Sqlite;
    const QString folder = settings.value(QStringLiteral("database/dataFolder"), QStringLiteral("Data")).toString();
    server.dataFolder = QDir(programFolder()).absoluteFilePath(folder);
    server.host = settings.value(QStringLiteral("database/host")).toString();
    server.port = settings.value(QStringLiteral("database/port"), 5432).toInt();
    server.user = settings.value(QStringLiteral("database/user")).toString();
    return server;
}

QString printFooterText()
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("print/footerText")).toString();
}

}  // namespace axle
