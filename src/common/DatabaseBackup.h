#pragma once

// Backups of a whole database into one file: SQLite by the engine's online
// backup of the connection's pages, PostgreSQL by pg_dump in its custom format, run with an
// argument list (never through a shell). Used by the exit backup, the backup
// window and the clearing window.

#include "platform/Database.h"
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
// of the SQLite file, pg_restore's listing), flushed to the disk and renamed. A
// SQLite backup that takes more than a second shows a progress bar.
// A backup stopped half-way (the program killed) leaves only unfinished
// files (and SQLite's journal beside them, of the same start); lists leave
// them out, and the next backup into the folder removes them once their
// writer is gone (removeAbandonedUnfinishedFiles). Throws DbError; nothing
// stays under either name then.
void backupDatabase(Database& db, const QString& file);
// The same; false when it failed.
bool tryBackupDatabase(Database& db, const QString& file);

}  // namespace axle
