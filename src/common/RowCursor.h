#pragma once

// The rows of a select read once, from the first to the last, without
// holding them all: SQLite steps the statement, PostgreSQL reads a cursor of
// the statement in sets of rows inside a transaction of its own (a savepoint
// in an open one), so that a list of any length costs one run of its
// statement and the memory of a few sets.
//
// On PostgreSQL outside a transaction the cursor is read on a connection of
// its own, by a thread of its own that keeps a few sets ahead of the reader:
// the server makes the next set while the values of the last ones are read,
// each set on a thread beside it. It sees what has been committed, as a
// statement of the connection outside a transaction would, and leaves the
// connection free meanwhile (a footer, a timer's statement). Inside a
// transaction the cursor is the transaction's, so that it sees what the
// transaction wrote. Work given with the statement is done on each set's
// thread and comes with its rows.
//
//     RowCursor rows(db, u"SELECT pjbm, pjmc FROM JCDA001 WHERE SOFT_ZFDMC = :t ORDER BY id"_s, {{u"t"_s, tenant}});
//     while (rows.next()) write(rows.value(0), rows.value(1));

#include "platform/Database.h"
#include "platform/Transactions.h"

#include <QSqlQuery>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace axle {

class RowCursor {
public:
    // Runs the statement; throws DbError.
    RowCursor(Database& db, const QString& sql, const Binds& binds = {});
    // What is made of a set of rows read ahead, given its values (row after
    // row, names().size() values to a row) and its count of rows. It may run
    // on several threads at once: it reads nothing but the values and what
    // it holds itself.
    using SetWork = std::function<std::any(const std::vector<QVariant>& values, qsizetype rows)>;
    // The same, the work done on each set where the rows are read ahead; an
    // exception of it is thrown by next() at that set's first row.
    RowCursor(Database& db, const QString& sql, const Binds& binds, SetWork work);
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

    // What the work made of the set of the row moved to, and the row's place
    // in that set; empty where no work was done (no rows read ahead).
    const std::any& made() const { return set_.made; }
    qsizetype rowInSet() const { return rowInSet_; }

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
    // Read ahead on a connection of its own: the set being gone through,
    // each row's values one after the other, and what the work made of it.
    struct Set {
        std::vector<QVariant> values;
        qsizetype rows = 0;
        std::any made;
    };
    class ReadAhead;
    std::unique_ptr<ReadAhead> ahead_;
    Set set_;
    qsizetype rowInSet_ = -1;
};

}  // namespace axle
