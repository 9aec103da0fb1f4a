#include "admin/Backups.h"

#include "common/DatabaseBackup.h"

#include <QDir>
#include <QFileInfo>

namespace axle::admin {

QString onDemandBackupFolder(const QString& programFolder)
{
    const QDir folder(programFolder);
    if (folder.isRoot()) return folder.path();
    return folder.filePath(QStringLiteral("BackUp"));
}

QString currentBackupFileName(const UserContext& context, const QDateTime& now)
{
    if (!isBackupableDatabaseName(context.CurrentDatabase)) return {};
    return backupFileName(context.CurrentDatabase, now);
}

BackupOutcome backUpInto(Database& db, const QString& folder, const QString& fileName)
{
    if (folder.isEmpty() || fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName) return BackupOutcome::Failed;
    if (!QFileInfo(folder).isDir()) return BackupOutcome::Failed;
    return backupWithProgress(db, QDir(folder).filePath(fileName));
}

QStringList backupFolderFiles(const QString& folder)
{
    if (folder.isEmpty()) return {};
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    files.removeIf(isUnfinishedFile);
    return files;
}

bool isOwnBackupFile(const QString& fileName, const QString& builtInDatabase)
{
    return !builtInDatabase.isEmpty() && fileName.contains(builtInDatabase, Qt::CaseInsensitive);
}

void deleteBackupFile(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName) return;
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (file.isFile()) QFile::remove(file.filePath());
}

}  // namespace axle::admin
