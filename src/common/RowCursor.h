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
    // A value of the row moved to, by the column's position.
    QVariant value(int column) const { return query_.value(column); }

private:
    void fetchSet();

    Database& db_;
    std::optional<Transaction> transaction_;  // PostgreSQL's cursor lives in it
    QSqlQuery query_;
    QStringList names_;
    int rowsInSet_ = 0;
};

}  // namespace axle
