#pragma once

// Backups on demand and the backup list, without widgets: where a backup
// goes, the backup of the database in use, and the files of a backup folder.

#include "common/DatabaseBackup.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace axle::admin {

// The backup window's folder: BackUp in the program folder, or the program
// folder itself when that is the root of its file system.
QString onDemandBackupFolder(const QString& programFolder);

// The file name a backup of the database in use takes now; empty when the
// database name is not a plain one (it names a file and reaches pg_dump).
QString currentBackupFileName(const UserContext& context, const QDateTime& now);

// Backs up the database in use (the connection) into folder/fileName under
// the progress window: Failed for a bad name, a file already there, no such
// folder, the engine's refusal; Stopped when the user stopped it.
BackupOutcome backUpInto(Database& db, const QString& folder, const QString& fileName);

// The files directly in a folder, hidden ones too, sub-folders and unfinished
// backups (isUnfinishedFile) skipped, by name.
QStringList backupFolderFiles(const QString& folder);

// May the list delete the file: is it a backup of this system, its name
// holding the built-in database's name in any letter case?
bool isOwnBackupFile(const QString& fileName, const QString& builtInDatabase);

// Deletes folder/fileName when it is a file directly in the folder; a file
// that has gone already deletes nothing. A SQLite database another connection
// is on stays, and so do the files beside it ("-wal", "-shm", "-journal"):
// then the database's file is returned, else nothing.
QString deleteBackupFile(const QString& folder, const QString& fileName);

}  // namespace axle::admin
