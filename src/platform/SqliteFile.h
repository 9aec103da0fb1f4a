#pragma once

// A connection of its own to one SQLite file, outside Database (which would
// switch the file to WAL mode), for checking or adjusting a file that is no
// open database of the program: a backup just written, a backup to restore,
// a database file about to be replaced. Removed again with the object. And
// the engine's own copy of an open database into a new file.
//
//     SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
//     const QStringList tables = file.values(QStringLiteral("SELECT name FROM sqlite_master"));

#include "platform/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace axle {

class SqliteFile {
public:
    // Opens the file with Qt's QSQLITE connect options.
    SqliteFile(const QString& path, const QString& options);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // The first column of every row of a statement; throws DbError.
    QStringList values(const QString& sql);

private:
    QString name_;
    QString error_;
};

// Does the file start as a SQLite database does ("SQLite format 3")?
bool hasSqliteHeader(const QString& path);

// Does the file start as a SQLite database does and hold every page its
// header counts? Reads the header only: an empty or cut-short file, or one
// whose header was overwritten, fails.
bool holdsWholeSqlitePages(const QString& path);

// Is the file a whole SQLite database, opened read only? Its header
// ("SQLite format 3") counts no more pages than the file holds, and every
// table and every index of all its table's rows reads through, page by page
// of its b-tree, without a fault: a truncated file, a damaged page or junk
// fail. The engine's quick check, which checks every cell of every page as
// well, takes three to five times as long as copying the file.
bool isWholeSqliteFile(const QString& path);

// The progress of a long copy: done of total; false stops the copy.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

// Copies the whole database of a SQLite connection into a new file with the
// engine's online backup, page by page (progress after each step of pages);
// the copy is in rollback-journal mode, as a database file the program has
// not opened is. False when the progress stopped it. Throws DbError; what
// was written, whole or stopped, stays for the caller to remove.
bool backupSqliteDatabase(const QSqlDatabase& source, const QString& file, const CopyProgress& progress = {});

}  // namespace axle
