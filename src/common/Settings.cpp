/*
 * Finds axle.ini in the program's folder, or in the folder set in its place, and reads the server
 * and the footer text from it; the path is worked out at each call, so another folder counts from
 * the next read.
 */
#include "common/Settings.h"

#include "platform/ServerSettings.h"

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

// An empty folder brings back the application's own.
void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString settingsFile() { return QDir(programFolder()).filePath(QStringLiteral("axle.ini")); }

ServerConfig serverFromSettings() { return serverFromIni(settingsFile(), programFolder()); }

QString printFooterText()
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("print/footerText")).toString();
}

}  // namespace axle
