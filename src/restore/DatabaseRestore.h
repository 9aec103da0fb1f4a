#pragma once

// Restoring a backup file of AXLE into a database of a chosen name, without
// widgets. A backup is a SQLite database file (VACUUM INTO) or a PostgreSQL
// custom-format archive (pg_dump -Fc). The file is checked before anything on
// the server changes, and a restore is whole or nothing, even when the
// program is killed half-way:
// - SQLite: the file is copied over the database's file through an
//   unfinished file in the data folder (UnfinishedFiles.h) and one rename, so
//   a failure leaves the old file; the engine's check of the backup runs
//   beside the copy and the rename waits for it; a database another
//   connection is on, in WAL or rollback-journal mode, is refused before the
//   copy and held for this program alone from the last check to the rename
//   (ExclusiveSqliteFile), a journal a stopped writer left rolled back;
// - PostgreSQL: over an existing database pg_restore drops and recreates the
//   archive's objects in one transaction. A new database is made under a
//   restoring name ("axle-restoring-" and the server process id of the
//   program's connection), restored there and renamed at the end, so a
//   database under the chosen name is whole or absent; a restore that fails
//   drops it again, and what a killed restore left is dropped by the next.
//   A restore the user stops has the server cancel pg_restore's statement,
//   and pg_restore's own end tells whether the transaction was rolled back
//   (stopped: nothing changed) or had committed before the cancel came
//   (restored).

#include "platform/Database.h"
#include "platform/SqliteFile.h"

#include <QString>

#include <memory>

namespace axle::restore {

// The database a backup file proposes: the file name up to its first "_", or
// the whole file name (extension and all) when it holds none.
QString proposedDatabaseName(const QString& fileName);

// Is the file a whole backup of AXLE for the server's engine? SQLite: a
// database file that reads whole (isWholeSqliteFile),
// opened read only; PostgreSQL: a custom-format archive ("PGDMP") that
// pg_restore lists. Either holds AXLE's key tables with their key columns:
// another program's database is no backup.
bool isRestorableBackup(const ServerConfig& server, const QString& file);

enum class RestoreOutcome {
    Restored,
    InvalidName,    // the database name is not a plain name: nothing ran
    BadBackup,      // the file is no whole backup: nothing changed
    ServerError,    // looking up or creating the database failed (serverText: the program's message for it)
    RestoreFailed,  // the restore itself failed; the database is as before (or gone again)
    Stopped,        // the progress stopped the restore: the database is as before
};

struct RestoreResult {
    RestoreOutcome outcome;
    QString serverText;  // the engine's or tool's text of a failed restore
};

// The server databases are restored on: for SQLite its data folder (which
// must exist), for PostgreSQL a connection to its maintenance database
// "postgres", open for the object's life.
class RestoreServer {
public:
    // Reaches the server; throws DbError with the engine's text.
    explicit RestoreServer(const ServerConfig& server);
    ~RestoreServer();
    RestoreServer(const RestoreServer&) = delete;
    RestoreServer& operator=(const RestoreServer&) = delete;

    const ServerConfig& server() const { return server_; }

    // Restores the backup file into the database of the name, creating it
    // when it does not exist. The name is used as given; only a plain name
    // (isPlainDatabaseName) is taken. progress: the copy of a SQLite file,
    // the archive entries pg_restore has started on (and, once it has ended
    // well, the whole, when stopping is too late); false stops the restore.
    RestoreResult restore(const QString& file, const QString& database, const CopyProgress& progress = {});

private:
    RestoreResult restoreSqlite(const QString& file, const QString& database, const CopyProgress& progress);
    RestoreResult restorePostgres(const QString& file, const QString& database, const CopyProgress& progress);
    // pg_restore of the file into the database in one transaction; false
    // when the progress stopped it and it rolled back. Throws DbError.
    bool runPgRestore(const QString& file, const QString& into, const CopyProgress& progress);
    // Has the server cancel the statement of the connection of that name.
    void cancelStatement(const QString& applicationName);
    // The name this object restores a new database under.
    QString restoringName() const;
    // Drops the databases under a restoring name whose restoring connection is gone.
    void dropLeftovers();

    ServerConfig server_;
    std::unique_ptr<Database> maintenance_;  // PostgreSQL only
};

}  // namespace axle::restore
