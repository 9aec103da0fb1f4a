#pragma once

// The rows of a select read once, from the first to the last, without
// holding them all: SQLite steps the statement, PostgreSQL reads a cursor of
// the statement in sets of rows inside a transaction of its own (a savepoint
// in an open one), so that a list of any length costs one run of its
// statement and the memory of one set.
//
//     RowCursor rows(db, u"SELECT pjbm, pjmc FROM JCDA001 WHERE SOFT_ZFDMC = :t ORDER BY id"_s, {{u"t"_s, tenant}});
//     while (rows.next()) write(rows.value(0), rows.value(1));

#include "platform/Database.h"
#include "platform/Transactions.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace axle {

class RowCursor {
public:
    // Runs the statement; throws DbError.
    RowCursor(Database& db, const QString& sql, const Binds& binds = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // The statement's columns, as the engine names them.
    const QStringList& names() const { return names_; }
    // Moves to the next row (the first at the first call); false after the
    // last. Throws DbError.
    bool next();
    // A value of the row moved to, by the column's position, as Qt's driver
    // of the engine gives it.
    QVariant value(int column) const;

    // What a value of the row moved to is where the engine's own values are
    // read straight (SQLite): a null, an integer, a floating-point number
    // or a text, read by integer(), real() and text() without a variant.
    // Other: any value of any other kind or engine, read by value().
    enum class Kind { Null, Integer, Real, Text, Other };
    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    void fetchSet();
    QString text16(int column) const;

    Database& db_;
    std::optional<Transaction> transaction_;  // PostgreSQL's cursor lives in it
    QSqlQuery query_;
    QStringList names_;
    int rowsInSet_ = 0;
    // SQLite: the query's own statement, stepped here past the first row,
    // which running it has stepped to; null on PostgreSQL.
    sqlite3_stmt* statement_ = nullptr;
    bool first_ = true;
    bool onRow_ = false;
    // Each column's last text read and its UTF-8 bytes: a list's column
    // often holds the same text row after row.
    struct LastText {
        bool read = false;
        QByteArray utf8;
        QString text;
    };
    mutable std::vector<LastText> lastTexts_;
};

}  // namespace axle
