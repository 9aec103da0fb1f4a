#pragma once

// A connection of its own to one SQLite file, outside Database (which would
// switch the file to WAL mode), for checking or adjusting a file that is no
// open database of the program: a backup just written, a backup to restore,
// a database file about to be replaced. Removed again with the object.
//
//     SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
//     const QStringList tables = file.values(QStringLiteral("SELECT name FROM sqlite_master"));

#include "platform/Database.h"

#include <QString>
#include <QStringList>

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

// Is the file a SQLite database (header "SQLite format 3") that passes the
// integrity check, opened read only?
bool isWholeSqliteFile(const QString& path);

}  // namespace axle
