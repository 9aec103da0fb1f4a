#pragma once

// Backups of a whole database into one file: SQLite by the engine's online
// backup of the connection's pages, PostgreSQL by pg_dump in its custom format, run with an
// argument list (never through a shell). Used by the exit backup, the backup
// window and the clearing window.

#include "platform/Database.h"
#include "platform/SqliteFile.h"
#include "platform/UnfinishedFiles.h"

#include <QDateTime>
#include <QString>

namespace axle {

// The backup file name of a database taken at a moment:
// "<database>_yyyy-MM-dd hh.mm.ss", no extension.
QString backupFileName(const QString& database, const QDateTime& at);

// The default backup folder: BackUp in the program's folder.
QString backupFolder();

// Only plain database names (isPlainDatabaseName) reach a backup.
inline bool isBackupableDatabaseName(const QString& name) { return isPlainDatabaseName(name); }

// Writes a whole copy of the database the connection is on into file, which
// must not exist yet: under unfinishedFile(file), read back (every b-tree
// of the SQLite file, pg_restore's listing), flushed to the disk and renamed.
// progress: the pages of a SQLite copy, the tables pg_dump has started on;
// false stops it (pg_dump is killed); false is returned then and nothing
// stays under either name.
// A backup stopped half-way (the program killed) leaves only unfinished
// files (and SQLite's journal beside them, of the same start); lists leave
// them out, and the next backup into the folder removes them once their
// writer is gone (removeAbandonedUnfinishedFiles). Throws DbError; nothing
// stays under either name then.
bool backupDatabase(Database& db, const QString& file, const CopyProgress& progress = {});

enum class BackupOutcome { Written, Stopped, Failed };

// The same under the program's progress window (shown once it has taken a
// second), whose "取消" stops it; never throws.
BackupOutcome backupWithProgress(Database& db, const QString& file);

// The message of a backup the user stopped.
inline const QString kBackupStoppedText = QStringLiteral("备份已停止，未写入备份文件。");

}  // namespace axle
