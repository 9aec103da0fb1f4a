#pragma once

// One database connection over Qt SQL, on SQLite (a data folder, one file per
// database) or PostgreSQL (a server). Every statement takes its values as named
// bind parameters; failures throw DbError with the engine's text. Transactions
// over it are in platform/Transactions.h, included here.

#include "platform/KeptStatements.h"
#include "platform/Transactions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace axle {

enum class Engine { Sqlite, Postgres };

QString engineName(Engine engine);  // "sqlite" / "postgres"

// Where databases live. For SQLite the data folder, each database the file
// "<folder>/<name>.db"; for PostgreSQL a server reached by host (or socket
// folder), port and login user. The password never appears here: libpq reads
// it from its password file (PGPASSFILE).
struct ServerConfig {
    Engine engine = Engine::Sqlite;
    QString dataFolder;  // SQLite
    QString host;        // PostgreSQL: host name or socket folder
    int port = 5432;
    QString user;

    QString sqliteFile(const QString& database) const;
};

class DbError : public std::runtime_error {
public:
    // code: the engine's own error code when the engine raised it (a
    // PostgreSQL SQLSTATE such as "40P01", an SQLite result code such as "5").
    explicit DbError(const QString& message, const QString& code = QString());
    QString text() const { return text_; }
    QString code() const { return code_; }

private:
    QString text_;
    QString code_;
};

using Binds = QVariantMap;
using Row = QVariantMap;  // lower-case column name -> value (both engines alike)

class Database;

// The rows of a statement sent together with the next one (rowsWithNext):
// there once that statement ran, absent when it failed or its transaction
// ended without it.
class LaterRows {
public:
    bool ready() const { return rows_->has_value(); }
    // Asked for before the next statement, they go out now (with what waits
    // ahead of them). Throws DbError when they are not there.
    const std::vector<Row>& rows() const;

private:
    friend class Database;
    Database* db_ = nullptr;
    std::shared_ptr<std::optional<std::vector<Row>>> rows_ = std::make_shared<std::optional<std::vector<Row>>>();
};

class Database {
public:
    // Opens a connection to one database of the server; throws DbError.
    static std::unique_ptr<Database> open(const ServerConfig& server, const QString& database);
    // Opens an account-set connection string: "sqlite:NAME" or
    // "postgresql://host:port/NAME" (login and password from the server config).
    // NAME must be a plain database name (isPlainDatabaseName); else DbError.
    static std::unique_ptr<Database> openUrl(const ServerConfig& server, const QString& url);
    // The connection string of a database on this server, in the form openUrl reads.
    static QString urlFor(const ServerConfig& server, const QString& database);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return server_.engine; }
    const ServerConfig& server() const { return server_; }
    QString databaseName() const { return database_; }
    QSqlDatabase handle() const;

    // Runs one statement; returns the positioned-before-first query for selects.
    // execAffected, scalar and rows below read the whole answer at once, so a
    // bound statement of theirs (of a few values, not a VALUES list) is kept
    // prepared on the connection and run again with new values: one round
    // trip to the server instead of three.
    QSqlQuery exec(const QString& sql, const Binds& binds = {});
    // Runs a select whose rows can be visited in any order (a grid's model).
    QSqlQuery execScrollable(const QString& sql, const Binds& binds = {});
    // Rows affected by a write statement.
    int execAffected(const QString& sql, const Binds& binds = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Binds& binds = {});
    std::vector<Row> rows(const QString& sql, const Binds& binds = {});
    // Several statements separated by ";" (schema scripts); no bind values.
    void execScript(const QString& script);

    bool tableExists(const QString& table);
    // The table's columns in their order, lower case; the computed (generated)
    // ones only when asked for.
    QStringList columns(const QString& table, bool withComputed = false);

    // Runs a statement that sets up this connection's session (a setting, a
    // session lock) once: the same statement with the same values given again
    // runs no more, and every one runs again on the connection that replaces
    // a lost one.
    void keepForSession(const QString& sql, const Binds& binds = {});

    // Inside a transaction on PostgreSQL, a statement without values whose
    // answer nothing reads (a lock, a setting of the transaction) goes out
    // together with the next statement, ahead of it, at no round trip of its
    // own; a failure of it is the next statement's. Elsewhere it runs at once.
    void execWithNext(const QString& sql);
    // The same for a bound write whose answer nothing reads (its rows
    // affected): it goes out with the next statement of the transaction. A
    // savepoint level begun or committed after it waits for it, so that its
    // failure is that of its own level. Elsewhere it runs at once.
    void execWithNext(const QString& sql, const Binds& binds);
    // A statement whose rows are wanted but not at once (a read that the
    // next statement does not depend on, a write's RETURNING): inside a
    // transaction on PostgreSQL it goes out with the next statement, ahead of
    // it, and its rows are there once that one ran; a failure of it is the
    // next statement's. Elsewhere it runs at once and its rows are there now.
    LaterRows rowsWithNext(const QString& sql, const Binds& binds = {});

    // Transactions nest: the outermost one begins and commits, inner ones are
    // savepoints. Prefer the Transaction guard (platform/Transactions.h). On
    // PostgreSQL BEGIN, SAVEPOINT and RELEASE go out with the next statement,
    // a level in which nothing ran costs nothing, and a transaction in which
    // nothing ran sends no COMMIT.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

private:
    friend class LaterRows;
    Database(ServerConfig server, QString database, QString connectionName);
    QSqlQuery run(const QString& sql, const Binds& binds, bool forwardOnly);
    // Runs a bound statement through its kept prepared query, hands the query
    // to read and releases its answer afterwards.
    template <typename Read>
    auto runKept(const QString& sql, const Binds& binds, Read read);
    QSqlQuery& keptQuery(const QString& sql);
    [[noreturn]] void fail(const QSqlQuery& query);
    // Runs the query (its text given when it is not prepared), the statements
    // waiting to go with the next one ahead of it.
    bool send(QSqlQuery& query, const QString* sql = nullptr);
    // Whether the open transaction's BEGIN still waits to go out.
    bool beginUnsent() const;
    // Takes a savepoint back from the statements waiting, when nothing was
    // sent after it; false when it went out.
    bool withdraw(const QString& savepoint);
    void bindAndExec(QSqlQuery& query, const Binds& binds);
    void configureSqlite();
    void refuseWhenAborted();
    DbError abortedError() const;
    void undoFailedStatement();
    // Ends the outermost transaction with COMMIT or ROLLBACK, sent once on the
    // connection that holds it; no transaction is open afterwards.
    void endOutermost(const QString& sql);
    // A lost PostgreSQL connection: the server's code for it, or no answer at
    // all with a probe that gets none either.
    bool connectionLost(const QSqlError& error);
    [[noreturn]] void loseConnection(bool answered);
    // Whether the server ended this idle connection since its last statement.
    bool idleConnectionEnded();
    // Opens the connection anew after a loss (the server may still be coming
    // back: it is asked again for a few seconds) and sets its session up.
    void reopen();
    // Runs a statement; a select outside a transaction that met a lost
    // connection runs once more on a new one.
    template <typename Run>
    auto repeatedOnLoss(const QString& sql, Run run);

    ServerConfig server_;
    QString database_;
    QString connectionName_;
    int depth_ = 0;
    // The transaction level a failed statement undid (PostgreSQL), 0 when none:
    // nothing more runs at that level until it is rolled back.
    int failedDepth_ = 0;
    // The connection was lost: the transaction it had is gone, and the next
    // statement outside a transaction opens a new one.
    bool lost_ = false;
    // Whether the server said so when it was lost (else a commit that met
    // the loss may have been made).
    bool lossAnswered_ = false;
    std::vector<std::pair<QString, Binds>> sessionStatements_;
    // PostgreSQL: the statements that go out ahead of the next one, with the
    // transaction level that sent each and where its rows go (when wanted).
    struct Ahead {
        QString sql;
        Binds binds;
        int depth = 0;
        std::shared_ptr<std::optional<std::vector<Row>>> rows;
        bool bound() const { return !binds.isEmpty() || rows != nullptr; }
    };
    std::vector<Ahead> ahead_;
    void queueAhead(const QString& sql, const Binds& binds, std::shared_ptr<std::optional<std::vector<Row>>> rows);
    // Whether a bound statement of this level or a deeper one waits to go out.
    bool boundAhead(int depth) const;
    // Sends the statements waiting to go out when the rows are among them
    // (the last one runs as the statement they go with); false when not.
    bool sendWaiting(const std::shared_ptr<std::optional<std::vector<Row>>>& rows);
    KeptStatements kept_;  // for runKept
};

// Is the error a refused duplicate of a unique key?
bool isUniqueViolation(const DbError& error);

// What the user reads when the connection to the server was lost and what the
// operation wrote was undone with it (after it was run once more on a new
// connection and met the loss again); the code is the engine's own for it.
inline const QString kConnectionLostText =
    QStringLiteral("与数据库服务器的连接已断开,本次操作未保存,请重试!");
inline const QString kConnectionLostCode = QStringLiteral("08006");
// What the user reads when the connection was lost while a commit was on its
// way, without an answer: the operation may have been saved or not.
inline const QString kCommitUnknownText =
    QStringLiteral("与数据库服务器的连接已断开,无法确认本次操作是否已保存,请查看后再试!");
bool isConnectionLost(const DbError& error);

// A bound number where nothing around it gives its type (a VALUES list):
// ":name" on SQLite, which keeps the bound value's own type, and a cast to
// NUMERIC on PostgreSQL, which would take an untyped parameter there for text
// (the stock columns compute in NUMERIC, as their parameters do elsewhere).
QString numberParameter(const Database& db, const QString& name);

// A table or column name that may be spliced into a statement: letters,
// digits and "_", not starting with a digit.
bool isPlainIdentifier(const QString& name);

// A database name that may reach CREATE/DROP DATABASE (as a quoted
// identifier), a file name or a client program's argument: letters, digits
// and "_", not starting with a digit, at most 63 characters.
bool isPlainDatabaseName(const QString& name);

}  // namespace axle
