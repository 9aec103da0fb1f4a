#pragma once

// SQLite database files outside Database (which would switch a file to WAL
// mode): a connection of its own to one file, for checking or adjusting a
// file that is no open database of the program (a backup just written, a
// backup to restore, a database file about to be replaced), removed again
// with the object; the checks of a file's header; a file held for the
// program alone; and the engine's own copy of an open database into a new
// file.
//
//     SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
//     const QStringList tables = file.values(QStringLiteral("SELECT name FROM sqlite_master"));
//
// The rule for the files of a database (the .db and its -wal, -shm and
// -journal): the program's own code never opens and closes a descriptor of
// one (QFile, std::ifstream, open(), QFile::copy...) while a connection of
// this process may be on that database. On Linux a process's POSIX locks on
// a file belong to the process, not to a descriptor: closing any descriptor
// of the file drops every lock the process's connections hold on it, without
// a word. Other programs then take themselves for the file's only users,
// delete the log the connections go on writing into and overwrite their
// pages: rows are lost and the file is corrupted. The engine itself keeps
// its descriptors of a file open until its last connection of the file
// closes (the engine of the whole process: Qt's driver uses the same
// library). So:
// - a file is read as a file only while no connection of the process is on
//   it (a backup's copy, written by a connection of its own that has
//   closed), or through a descriptor opened before the process's first
//   connection to it and closed after its last (a backup to restore, copied
//   beside the engine's check of it);
// - a check of a file a connection may be on goes through the engine: the
//   header checks below read through the file handle of an engine
//   connection of their own, which reads no page; a SqliteFile is such a
//   connection too;
// - a database's files are replaced, renamed or removed only under an
//   ExclusiveSqliteFile, which the engine grants only while no other
//   connection, of this process or another, is on the file.

#include "platform/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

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

// Does the file start as a SQLite database does ("SQLite format 3")? Read
// through the engine: safe beside the program's connections to the file.
bool hasSqliteHeader(const QString& path);

// Does the file start as a SQLite database does and hold every page its
// header counts? Reads the header only, through the engine: an empty or
// cut-short file, or one whose header was overwritten, fails.
bool holdsWholeSqlitePages(const QString& path);

// A database file held for the program alone while the object lives, for
// replacing or removing its files: a connection of its own takes it out of
// WAL mode (which folds its log in) and opens an exclusive transaction, once,
// without waiting. The engine grants both only while no other connection,
// of this process or another, is on the file: one in WAL mode is on it from
// its first read until it closes, one in rollback-journal mode while it reads
// or writes (an idle one holds no lock, and nothing can tell it is there). A
// journal a stopped writer left is rolled back first. Not taken: another
// connection is on the file. A file that is missing, or that the engine
// cannot read as a database, is taken when no log lies beside it (a log
// would be replayed into the file that takes its name).
class ExclusiveSqliteFile {
public:
    explicit ExclusiveSqliteFile(const QString& path);
    ~ExclusiveSqliteFile();
    ExclusiveSqliteFile(const ExclusiveSqliteFile&) = delete;
    ExclusiveSqliteFile& operator=(const ExclusiveSqliteFile&) = delete;

    bool taken() const { return taken_; }

private:
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
    bool taken_ = false;
};

// The refusal of a database file another connection is on.
inline QString sqliteFileInUseText(const QString& path) { return QStringLiteral("数据库正在使用: ") + path; }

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
