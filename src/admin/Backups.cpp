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

QString deleteBackupFile(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName) return {};
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (!file.isFile()) return {};
    // The folder may be the data folder: a database a connection is on keeps
    // its file, its log, its index and its journal (platform/SqliteFile.h).
    QString database = file.filePath();
    for (const char* beside : {"-wal", "-shm", "-journal"})
        if (database.endsWith(QLatin1String(beside))) database.chop(qstrlen(beside));
    const ExclusiveSqliteFile held(database);
    if (!held.taken()) return database;
    QFile::remove(file.filePath());
    return {};
}

}  // namespace axle::admin
