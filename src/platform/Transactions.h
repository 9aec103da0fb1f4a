#pragma once

// Transactions on a Database connection: the guard, the operation that runs
// again after a transient conflict or a lost connection, and the advisory
// keys that make transactions on the same data take turns.
//
// When a function opens a savepoint of its own: only when its caller goes on
// after the function failed (a refusal it catches and passes over), so that
// what the function wrote before it failed is undone alone. A function whose
// failure ends its caller's operation anyway writes in the caller's
// transaction (runInOpenTransaction, which opens one only when none is open):
// each savepoint costs two more statements on the server.

#include <QString>
#include <QStringList>

#include <functional>

namespace axle {

class Database;
class DbError;

// Runs a block in one transaction: commit() makes it stand, leaving the scope
// without commit() undoes it.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

// Is the error one that running the whole operation again can cure: a
// deadlock or serialisation failure (PostgreSQL), a busy database (SQLite),
// a kept statement whose table another connection changed (PostgreSQL)?
bool isTransientConflict(const DbError& error);

// What the user reads when an operation still meets other workstations after
// its retries.
inline const QString kConflictRetriesText =
    QStringLiteral("其他工作站正在修改相同的数据,本次操作未能完成,数据没有改变,请稍后再试!");

// Runs an operation in one transaction and commits it. A transient conflict
// undoes the attempt; in the outermost transaction the operation then runs
// again from the start, at most kConflictAttempts times in all, and after the
// last one DbError(kConflictRetriesText) is thrown. A lost connection undoes
// the attempt too: the operation runs once more on a new connection, and a
// second loss goes up as DbError(kConnectionLostText). Inside a transaction that
// is already open the conflict goes up to that outer operation, which is the
// one that can start over. The body must write nothing but the database.
inline constexpr int kConflictAttempts = 8;
void runInTransaction(Database& db, const std::function<void()>& body);
// The same for a body that decides whether its work stands: true commits,
// false rolls back (a refusal found on the way). Returns the body's answer.
bool runInTransactionIf(Database& db, const std::function<bool()>& body);
// Runs body in the transaction already open on the connection, without a
// savepoint of its own, or as runInTransaction when none is open.
void runInOpenTransaction(Database& db, const std::function<void()>& body);

// Makes transactions that name one of the same keys run one after the
// other: on PostgreSQL a transaction-scoped advisory lock per key, taken in
// one fixed order (so two transactions locking the same keys cannot
// deadlock); SQLite transactions already are (they begin IMMEDIATE). Keys
// are free texts; each caller prefixes its own (a table name).
void serialiseOnKeys(Database& db, const QStringList& keys);

// The 64-bit advisory lock number of a key, the same in every process.
qint64 advisoryKey(const QString& key);

}  // namespace axle
