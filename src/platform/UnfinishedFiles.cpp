#include "platform/UnfinishedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace axle {

namespace {

const QString kPrefix = QStringLiteral(".unfinished-");

// The host as it stands in a name: never a "+" or a path separator.
QString hostInName()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-') c = u'_';
    }
    return host;
}

bool isRunning(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString unfinishedFile(const QString& file)
{
    const QFileInfo info(file);
    return info.dir().filePath(kPrefix + hostInName() + u'+' + QString::number(QCoreApplication::applicationPid())
                               + u'-' + info.fileName());
}

bool isUnfinishedFile(const QString& fileName) { return fileName.startsWith(kPrefix); }

void removeAbandonedUnfinishedFiles(const QString& folder)
{
    const QString own = kPrefix + hostInName() + u'+';
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(own)) continue;
        const qsizetype dash = name.indexOf(u'-', own.size());
        bool ok = false;
        const qint64 pid = dash < 0 ? 0 : name.mid(own.size(), dash - own.size()).toLongLong(&ok);
        if (!ok || pid <= 0 || isRunning(pid)) continue;
        QFile::remove(dir.filePath(name));
    }
}

}  // namespace axle
