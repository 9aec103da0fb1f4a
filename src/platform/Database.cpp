#include "platform/Database.h"

#include "platform/EngineHandles.h"
#include "platform/ExactDecimal.h"
#include "platform/PgDriver.h"
#include "platform/ReadBatch.h"
#include "platform/SqliteFunctions.h"
#include "platform/TableChanges.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>

namespace axle {

namespace {

QAtomicInteger<int> connectionCounter;

// SQLite prepares a statement on the schema its connection read last, and
// prepares it again as it runs when another connection has changed the
// schema since; Qt's driver has then made room for the columns of the first
// preparation only and writes past them. So before a statement is prepared
// or run again a change is looked for: the connection reads the schema anew
// and the kept statements are given up. The version last seen stays with the
// connection's driver.
void followSqliteSchema(const QSqlDatabase& connection, KeptStatements& kept)
{
    sqlite3* raw = sqliteHandle(connection);
    if (!raw) return;
    static constexpr char kSeen[] = "axle_schema_version";
    const QVariant version = sqliteSchemaVersion(raw);
    if (connection.driver()->property(kSeen) == version) return;
    connection.driver()->setProperty(kSeen, version);
    kept.clear();
    rereadSqliteSchema(raw);
}

// A NUL character ends a text in PostgreSQL's client library, which then
// refuses the whole statement; typed or imported text never means one, so it
// is left out of every bound text, alike on both engines.
QVariant boundValue(const QVariant& value, Engine engine)
{
    if (value.metaType() == QMetaType::fromType<ExactDecimal>()) {
        const QString text = value.value<ExactDecimal>().text;
        return engine == Engine::Postgres ? QVariant(text) : QVariant(text.toDouble());
    }
    if (value.typeId() != QMetaType::QString) return value;
    QString text = value.toString();
    if (!text.contains(QChar(u'\0'))) return value;
    return text.remove(QChar(u'\0'));
}

QString describe(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    return text.trimmed();
}

DbError errorOf(const QSqlError& error)
{
    return DbError(describe(error), error.nativeErrorCode().trimmed());
}

// What a statement meets after an earlier one of its transaction level failed.
const QString kAbortedText = QStringLiteral("数据库操作失败,本次操作已撤销!");

// CREATE, ALTER and DROP statements change tables.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

// A query on the connection that reads numbers as doubles, as every caller
// expects; a PostgreSQL NUMERIC from 10^11 on, where a double would lose its
// places, comes as its decimal text (PgDriver), and an SQLite REAL is a
// double as stored.
QSqlQuery newQuery(const QSqlDatabase& connection, bool forwardOnly)
{
    QSqlQuery query(connection);
    query.setForwardOnly(forwardOnly);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return query;
}

// A select outside a transaction writes nothing: met by a lost connection,
// it can run again on a new one.
bool isSelect(const QString& sql)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

// How long one connect waits for the server's answer: a server that takes
// the connection and never answers would hold the program for ever.
constexpr int kConnectSeconds = 5;

// How long a lost connection is asked for again: a restarted server is back
// within seconds. The last attempt may begin just before the end and take
// its kConnectSeconds.
constexpr int kReconnectMilliseconds = 10000;
constexpr int kReconnectPauseMilliseconds = 100;

// The server as the user knows it: host and port, or the socket folder.
QString serverText(const QString& host, int port)
{
    if (host.isEmpty()) return QStringLiteral("本机");
    if (host.startsWith(QLatin1Char('/'))) return host;
    return host + QLatin1Char(':') + QString::number(port);
}

// Not a loss that running the operation again cures: the code is not
// kConnectionLostCode.
DbError unreachable(const QString& text, const QString& host, int port)
{
    return DbError(text.arg(serverText(host, port)), QStringLiteral("08001"));
}

const QString kConnectFailedText = QStringLiteral("无法连接数据库服务器 %1,请检查服务器和网络后再试!");
const QString kReconnectFailedText =
    QStringLiteral("与数据库服务器 %1 的连接已断开,无法重新连接,本次操作未保存,请检查服务器和网络后再试!");

void bindAll(QSqlQuery& query, const Binds& binds, Engine engine)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        const QString key = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(key, boundValue(it.value(), engine));
    }
}

// Lets go of the statements waiting to go with the next one (the
// transaction they were for is done without them): a session statement
// among them runs when it is next asked for.
template <typename Ahead>
void dropUnsent(std::vector<Ahead>& ahead, std::vector<std::pair<QString, Binds>>& sessionStatements)
{
    for (const Ahead& statement : std::exchange(ahead, {})) {
        if (statement.bound()) continue;
        std::erase_if(sessionStatements,
                      [&](const auto& kept) { return kept.first == statement.sql && kept.second.isEmpty(); });
    }
}

// A statement's named values as the server numbers them ($1, $2... in the
// order they appear, one per appearance, as Qt binds them): quoted texts and
// names are left as they are, and "::" is a cast.
std::pair<QByteArray, QVariantList> numberedValues(const QString& sql, const Binds& binds, Engine engine)
{
    const auto isNameChar = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    };
    QString text;
    text.reserve(sql.size());
    QVariantList values;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && (i == 0 || sql.at(i - 1) != u':') && i + 1 < sql.size() && isNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql.at(end))) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            QVariant value = binds.value(name);
            if (!binds.contains(name)) value = binds.value(u':' + name);
            values.append(boundValue(value, engine));
            text += u'$' + QString::number(values.size());
            i = end - 1;
            continue;
        }
        text += c;
    }
    return {text.toUtf8(), values};
}

// Every row of an answer, by lower-case column name.
std::vector<Row> rowsOf(QSqlQuery& query)
{
    std::vector<Row> result;
    // The names once per answer (a record's field name is a copy of the
    // field), shared by every row.
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toLower();
    while (query.next()) {
        Row row;
        for (int i = 0; i < names.size(); ++i) row.insert(names.at(i), query.value(i));
        result.push_back(std::move(row));
    }
    return result;
}

// The rows of an answer the driver kept (a statement sent ahead of another).
std::vector<Row> keptRowsOf(QSqlResult* kept)
{
    QSqlQuery answer(kept);  // owns the result
    answer.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return rowsOf(answer);
}

constexpr std::size_t kKeptStatements = 64;
constexpr qsizetype kKeptBindsAtMost = 32;

}  // namespace

QString engineName(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

QString ServerConfig::sqliteFile(const QString& database) const
{
    return QDir(dataFolder).filePath(database + QStringLiteral(".db"));
}

DbError::DbError(const QString& message, const QString& code)
    : std::runtime_error(message.toStdString()), text_(message), code_(code)
{
}

// PostgreSQL by its SQLSTATE (its texts follow the server's language);
// SQLite's texts are never translated.
bool isUniqueViolation(const DbError& error)
{
    return error.code() == QLatin1String("23505")
        || error.text().contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive);
}

bool isConnectionLost(const DbError& error) { return error.code() == kConnectionLostCode; }

QString numberParameter(const Database& db, const QString& name)
{
    return db.engine() == Engine::Postgres ? QStringLiteral("CAST(:%1 AS NUMERIC)").arg(name) : QLatin1Char(':') + name;
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

bool isPlainDatabaseName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

Database::Database(ServerConfig server, QString database, QString connectionName)
    : server_(std::move(server)),
      database_(std::move(database)),
      connectionName_(std::move(connectionName)),
      kept_(kKeptStatements)
{
}

Database::~Database()
{
    kept_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const ServerConfig& server, const QString& database)
{
    const QString name = QStringLiteral("axle-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Database> result(new Database(server, database, name));
    QSqlDatabase db;
    if (server.engine == Engine::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(server.sqliteFile(database));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db = QSqlDatabase::addDatabase(new PgDriver, name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setDatabaseName(database);
        // Kept statements are planned for each run's own values, as a fresh
        // statement would be: a plan for any value could not use, say, the
        // prefix index of a LIKE pattern. A scan of a whole table starts at
        // its first row, not where another session's scan has come to, so a
        // statement that reads "the first rows the table holds" (the lookup
        // lists' walk) reads the same rows each time. The settings come with
        // the connect, at no round trip of their own.
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;options=-c client_min_messages=warning "
                                            "-c plan_cache_mode=force_custom_plan -c synchronize_seqscans=off")
                                 .arg(kConnectSeconds));
    }
    if (!db.open()) {
        if (server.engine == Engine::Sqlite) throw errorOf(db.lastError());
        qWarning("connect: %s", qPrintable(describe(db.lastError())));
        throw unreachable(kConnectFailedText, server.host, server.port);
    }
    if (server.engine == Engine::Sqlite) result->configureSqlite();
    return result;
}

void Database::keepForSession(const QString& sql, const Binds& binds)
{
    for (const auto& [keptSql, keptBinds] : sessionStatements_)
        if (keptSql == sql && keptBinds == binds) return;
    // Inside a transaction one without values goes with the next statement.
    if (binds.isEmpty()) execWithNext(sql);
    else exec(sql, binds);
    sessionStatements_.emplace_back(sql, binds);
}

bool Database::connectionLost(const QSqlError& error)
{
    if (engine() != Engine::Postgres) return false;
    const QString code = error.nativeErrorCode().trimmed();
    // Connection exceptions, and the server shutting down or not yet up.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03"))
        return true;
    if (!code.isEmpty()) return false;
    // Without a code the client library refused the statement: because the
    // connection is gone, or for a fault of the statement itself.
    QSqlQuery probe(handle());
    return !probe.exec(QStringLiteral("SELECT 1")) && probe.lastError().nativeErrorCode().trimmed().isEmpty();
}

void Database::loseConnection(bool answered)
{
    lost_ = true;
    lossAnswered_ = answered;
    // The transaction went with the connection: nothing more runs in it
    // until it is rolled back.
    if (depth_ > 0) failedDepth_ = 1;
    ahead_.clear();
    kept_.clear();
    handle().close();
    throw DbError(kConnectionLostText, kConnectionLostCode);
}

void Database::reopen()
{
    QSqlDatabase connection = handle();
    const QDeadlineTimer deadline(kReconnectMilliseconds);
    for (;;) {
        connection.close();
        if (connection.open()) break;
        if (deadline.hasExpired()) throw unreachable(kReconnectFailedText, connection.hostName(), connection.port());
        QThread::msleep(kReconnectPauseMilliseconds);
    }
    // The session is set up directly: a loss here leaves the connection lost.
    for (const auto& [sql, binds] : sessionStatements_) {
        QSqlQuery query = newQuery(connection, true);
        if (!query.prepare(sql) || (bindAll(query, binds, engine()), !query.exec())) {
            connection.close();
            throw DbError(kConnectionLostText, kConnectionLostCode);
        }
    }
    lost_ = false;
}

template <typename Run>
auto Database::repeatedOnLoss(const QString& sql, Run run)
{
    if (depth_ > 0) return run();
    // Once only, and not when the server could not be reached again; a
    // statement that writes only when the server said it undid it.
    const bool wasLost = lost_;
    try {
        return run();
    } catch (const DbError& error) {
        if (!isConnectionLost(error) || wasLost || (!isSelect(sql) && !lossAnswered_)) throw;
    }
    return run();
}

void Database::configureSqlite()
{
    if (sqlite3* raw = sqliteHandle(handle())) addSqliteFunctions(raw);
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
}

std::unique_ptr<Database> Database::openUrl(const ServerConfig& server, const QString& url)
{
    // The name comes from a stored row: a plain name only, so that it cannot
    // reach a file outside the data folder or another server's database.
    const auto plain = [&](const QString& name) {
        if (!isPlainDatabaseName(name)) throw DbError(QStringLiteral("账套数据库名称无效: %1").arg(name));
        return name;
    };
    if (url.startsWith(QLatin1String("sqlite:"))) {
        ServerConfig s = server;
        s.engine = Engine::Sqlite;
        return open(s, plain(url.mid(7)));
    }
    const QUrl parsed(url);
    if (parsed.scheme() == QLatin1String("postgresql")) {
        ServerConfig s = server;
        s.engine = Engine::Postgres;
        if (!parsed.host().isEmpty()) s.host = parsed.host();
        if (parsed.port() > 0) s.port = parsed.port();
        QString name = parsed.path();
        if (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
        return open(s, plain(name));
    }
    throw DbError(QStringLiteral("无法识别的连接字符串: %1").arg(url));
}

QString Database::urlFor(const ServerConfig& server, const QString& database)
{
    if (server.engine == Engine::Sqlite) return QStringLiteral("sqlite:") + database;
    QString host = server.host;
    // A socket folder cannot travel in a URL host; such a set connects
    // through the configured server.
    if (host.startsWith(QLatin1Char('/'))) host.clear();
    return QStringLiteral("postgresql://%1:%2/%3").arg(host).arg(server.port).arg(database);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::exec(const QString& sql, const Binds& binds)
{
    return run(sql, binds, true);
}

QSqlQuery Database::execScrollable(const QString& sql, const Binds& binds)
{
    return run(sql, binds, false);
}

QSqlQuery Database::run(const QString& sql, const Binds& binds, bool forwardOnly)
{
    noteStatement(sql);
    return repeatedOnLoss(sql, [&] {
        refuseWhenAborted();
        if (engine() == Engine::Sqlite) followSqliteSchema(handle(), kept_);
        QSqlQuery query = newQuery(handle(), forwardOnly);
        if (binds.isEmpty()) {
            // A statement that changes tables may change what a kept statement
            // answers (its columns): they are prepared afresh afterwards.
            if (changesSchema(sql)) kept_.clear();
            if (!send(query, &sql)) fail(query);
            return query;
        }
        if (!query.prepare(sql)) fail(query);
        bindAndExec(query, binds);
        return query;
    });
}

void Database::fail(const QSqlQuery& query)
{
    const QSqlError sqlError = query.lastError();
    if (connectionLost(sqlError)) loseConnection(!sqlError.nativeErrorCode().trimmed().isEmpty());
    const DbError error = errorOf(sqlError);
    undoFailedStatement();
    throw error;
}

void Database::bindAndExec(QSqlQuery& query, const Binds& binds)
{
    bindAll(query, binds, engine());
    if (!send(query)) fail(query);
}

bool Database::send(QSqlQuery& query, const QString* sql)
{
    if (ahead_.empty()) return sql ? query.exec(*sql) : query.exec();
    auto* driver = static_cast<PgDriver*>(handle().driver());
    std::vector<std::shared_ptr<std::optional<std::vector<Row>>>> wanted;
    for (const Ahead& statement : std::exchange(ahead_, {})) {
        if (!statement.bound()) {
            driver->sendAhead(statement.sql.toUtf8());
            continue;
        }
        auto [text, values] = numberedValues(statement.sql, statement.binds, engine());
        driver->sendAhead(text, values, statement.rows != nullptr);
        if (statement.rows) wanted.push_back(statement.rows);
    }
    const bool ok = sql ? query.exec(*sql) : query.exec();
    if (wanted.empty()) return ok;
    const QList<QSqlResult*> kept = driver->takeKept();
    if (!ok || kept.size() != static_cast<qsizetype>(wanted.size())) {
        qDeleteAll(kept);
        return ok;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) *wanted[i] = keptRowsOf(kept.at(static_cast<qsizetype>(i)));
    return ok;
}

bool Database::beginUnsent() const { return !ahead_.empty() && ahead_.front().sql == QLatin1String("BEGIN"); }

bool Database::withdraw(const QString& savepoint)
{
    if (ahead_.empty() || ahead_.back().bound() || ahead_.back().sql != QLatin1String("SAVEPOINT ") + savepoint)
        return false;
    ahead_.pop_back();
    return true;
}

bool Database::boundAhead(int depth) const
{
    return std::any_of(ahead_.begin(), ahead_.end(),
                       [&](const Ahead& statement) { return statement.bound() && statement.depth >= depth; });
}

void Database::queueAhead(const QString& sql, const Binds& binds, std::shared_ptr<std::optional<std::vector<Row>>> rows)
{
    if (failedDepth_ != 0 && depth_ >= failedDepth_) throw abortedError();
    noteStatement(sql);
    ahead_.push_back(Ahead{sql, binds, depth_, std::move(rows)});
}

void Database::execWithNext(const QString& sql)
{
    if (engine() != Engine::Postgres || depth_ == 0) {
        exec(sql);
        return;
    }
    queueAhead(sql, {}, nullptr);
}

void Database::execWithNext(const QString& sql, const Binds& binds)
{
    if (binds.isEmpty()) return execWithNext(sql);
    if (engine() != Engine::Postgres || depth_ == 0) {
        execAffected(sql, binds);
        return;
    }
    queueAhead(sql, binds, nullptr);
}

const std::vector<Row>& LaterRows::rows() const
{
    if (!ready() && db_ != nullptr) db_->sendWaiting(rows_);
    if (!ready()) throw DbError(kAbortedText, QStringLiteral("25P02"));
    return **rows_;
}

bool Database::sendWaiting(const std::shared_ptr<std::optional<std::vector<Row>>>& rows)
{
    if (std::none_of(ahead_.begin(), ahead_.end(), [&](const Ahead& statement) { return statement.rows == rows; }))
        return false;
    const Ahead last = ahead_.back();
    ahead_.pop_back();
    QSqlQuery query = exec(last.sql, last.binds);
    if (last.rows) *last.rows = rowsOf(query);
    return true;
}

std::optional<std::vector<std::vector<Row>>> rowsAheadOf(Database& db, const std::vector<ReadBatch::Read>& reads,
                                                         const std::function<void()>& next)
{
    auto* driver = dynamic_cast<PgDriver*>(db.handle().driver());
    if (driver == nullptr || db.transactionDepth() > 0) {
        next();
        return std::nullopt;
    }
    qDeleteAll(driver->takeKept());
    for (const ReadBatch::Read& read : reads) {
        auto [text, values] = numberedValues(read.sql, read.binds, Engine::Postgres);
        driver->sendAhead(text, values, true);
    }
    try {
        next();
    } catch (...) {
        driver->takeAhead();  // refused before it went out
        throw;
    }
    driver->takeAhead();
    const QList<QSqlResult*> kept = driver->takeKept();
    if (static_cast<std::size_t>(kept.size()) != reads.size()) {
        qDeleteAll(kept);
        return std::nullopt;
    }
    std::vector<std::vector<Row>> result;
    for (QSqlResult* answer : kept) result.push_back(keptRowsOf(answer));
    return result;
}

// Outside a transaction the reads but the last go to the driver ahead of the
// last one, which runs as any select does (run once more on a new connection
// after a loss, when what went ahead is gone with the old one).
std::optional<std::vector<std::vector<Row>>> rowsInOneRoundTrip(Database& db, const std::vector<ReadBatch::Read>& reads)
{
    if (dynamic_cast<PgDriver*>(db.handle().driver()) == nullptr || reads.empty() || db.transactionDepth() > 0)
        return std::nullopt;
    std::vector<Row> last;
    auto result = rowsAheadOf(db, {reads.begin(), reads.end() - 1},
                              [&] { last = db.rows(reads.back().sql, reads.back().binds); });
    if (result) result->push_back(std::move(last));
    return result;
}

LaterRows Database::rowsWithNext(const QString& sql, const Binds& binds)
{
    LaterRows later;
    later.db_ = this;
    if (engine() != Engine::Postgres || depth_ == 0) *later.rows_ = rows(sql, binds);
    else queueAhead(sql, binds, later.rows_);
    return later;
}

QSqlQuery& Database::keptQuery(const QString& sql)
{
    if (QSqlQuery* kept = kept_.find(sql)) return *kept;
    QSqlQuery query = newQuery(handle(), true);
    if (!query.prepare(sql)) fail(query);
    return kept_.keep(sql, std::move(query));
}

template <typename Read>
auto Database::runKept(const QString& sql, const Binds& binds, Read read)
{
    // A statement with many values is made for one list of rows (a VALUES
    // list of a posting): it hardly comes again, and kept it would only hold
    // the server's memory.
    if (binds.isEmpty() || binds.size() > kKeptBindsAtMost) {
        QSqlQuery query = exec(sql, binds);
        return read(query);
    }
    noteStatement(sql);
    return repeatedOnLoss(sql, [&] {
        refuseWhenAborted();
        if (engine() == Engine::Sqlite) followSqliteSchema(handle(), kept_);
        QSqlQuery& query = keptQuery(sql);
        try {
            bindAndExec(query, binds);
        } catch (const DbError&) {
            kept_.forget(sql);
            throw;
        }
        auto result = read(query);
        // Releases the answer: SQLite would otherwise keep its read snapshot open.
        query.finish();
        return result;
    });
}

// A failed statement leaves a PostgreSQL transaction aborted: every later
// statement, and the release of each prepared statement when its query goes
// away, would be refused ("Unable to free statement"). So the failed level is
// rolled back to its savepoint at once, and the program itself refuses what
// follows at that level until the caller rolls it back.
void Database::undoFailedStatement()
{
    if (engine() != Engine::Postgres || depth_ == 0 || failedDepth_ != 0) return;
    failedDepth_ = depth_;
    QSqlQuery undo(handle());
    undo.exec(QStringLiteral("ROLLBACK TO SAVEPOINT axle_sp%1").arg(depth_ - 1));
}

void Database::refuseWhenAborted()
{
    if (failedDepth_ != 0 && depth_ >= failedDepth_) throw abortedError();
    if (!lost_ && (depth_ == 0 || beginUnsent()) && idleConnectionEnded()) lost_ = true;
    if (lost_) reopen();
}

// A server that ends an idle connection (a restart, a dropped session) sends
// its last words and closes: they wait unread on the socket, where an idle
// connection otherwise has nothing. Seen before a statement is sent, the loss
// is certain to have written nothing of it, so the connection is opened anew
// first. Anything else waiting is read by a probe that must succeed.
bool Database::idleConnectionEnded()
{
    if (engine() != Engine::Postgres) return false;
    PGconn* connection = postgresHandle(handle());
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) return true;
    pollfd socket{PQsocket(connection), POLLIN, 0};
    if (socket.fd < 0) return true;
    if (poll(&socket, 1, 0) <= 0) return false;
    QSqlQuery probe(handle());
    if (probe.exec(QStringLiteral("SELECT 1"))) return false;
    kept_.clear();
    return true;
}

DbError Database::abortedError() const
{
    return lost_ ? DbError(kConnectionLostText, kConnectionLostCode) : DbError(kAbortedText, QStringLiteral("25P02"));
}

int Database::execAffected(const QString& sql, const Binds& binds)
{
    return runKept(sql, binds, [](QSqlQuery& query) { return query.numRowsAffected(); });
}

QVariant Database::scalar(const QString& sql, const Binds& binds)
{
    return runKept(sql, binds, [](QSqlQuery& query) { return query.next() ? query.value(0) : QVariant(); });
}

std::vector<Row> Database::rows(const QString& sql, const Binds& binds)
{
    return runKept(sql, binds, [](QSqlQuery& query) { return rowsOf(query); });
}

void Database::execScript(const QString& script)
{
    // Statements end with ";" at the end of a line; "--" starts a comment line.
    QString statement;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty()) continue;
        statement += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            exec(statement.trimmed().chopped(1));
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty()) exec(statement.trimmed());
}

bool Database::tableExists(const QString& table)
{
    if (engine() == Engine::Sqlite) {
        return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND name = :n"),
                      {{QStringLiteral("n"), table}})
                   .toInt()
            > 0;
    }
    // The catalogue itself: information_schema costs a fresh connection
    // several milliseconds more.
    return scalar(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
                                 "WHERE s.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                                 "AND lower(c.relname) = lower(:n)"),
                  {{QStringLiteral("n"), table}})
               .toInt()
        > 0;
}

QStringList Database::columns(const QString& table, bool withComputed)
{
    QStringList result;
    if (engine() == Engine::Sqlite) {
        // table_xinfo's "hidden" is 2 or 3 for generated columns.
        QSqlQuery q = exec(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(:t) ORDER BY cid"),
                           {{QStringLiteral("t"), table}});
        while (q.next()) {
            if (!withComputed && q.value(1).toInt() >= 2) continue;
            result << q.value(0).toString().toLower();
        }
    } else {
        QSqlQuery q = exec(QStringLiteral("SELECT a.attname, a.attgenerated <> '' FROM pg_attribute a JOIN pg_class c "
                                          "ON c.oid = a.attrelid JOIN pg_namespace s ON s.oid = c.relnamespace "
                                          "WHERE s.nspname = 'public' AND c.relname = lower(:t) AND a.attnum > 0 "
                                          "AND NOT a.attisdropped ORDER BY a.attnum"),
                           {{QStringLiteral("t"), table}});
        while (q.next()) {
            if (!withComputed && q.value(1).toBool()) continue;
            result << q.value(0).toString().toLower();
        }
    }
    return result;
}

void Database::begin()
{
    if (depth_ == 0 && engine() == Engine::Sqlite) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else if (depth_ == 0) {
        // A connection the server ended meanwhile is opened anew now; BEGIN
        // and the outermost level's savepoint (for undoFailedStatement) go
        // with the first statement.
        refuseWhenAborted();
        ahead_ = {Ahead{QStringLiteral("BEGIN")}, Ahead{QStringLiteral("SAVEPOINT axle_sp0")}};
    } else if (engine() == Engine::Postgres && !boundAhead(0)) {
        ahead_.push_back(Ahead{QStringLiteral("SAVEPOINT axle_sp%1").arg(depth_)});
    } else {
        // (PostgreSQL) what waits to go out is the enclosing level's: it
        // goes out before the level begins, its failure that level's.
        exec(QStringLiteral("SAVEPOINT axle_sp%1").arg(depth_));
    }
    ++depth_;
}

void Database::commit()
{
    if (depth_ == 0) throw DbError(QStringLiteral("commit without a transaction"));
    if (failedDepth_ != 0 && depth_ >= failedDepth_) {
        const DbError error = abortedError();
        rollback();
        throw error;
    }
    if (depth_ > 1) {
        const QString release = QStringLiteral("RELEASE SAVEPOINT axle_sp%1").arg(depth_ - 1);
        if (engine() == Engine::Postgres && boundAhead(depth_)) {
            // What this level sent ahead fails here, where the level can
            // still be undone alone.
            try {
                exec(release);
            } catch (const DbError&) {
                rollback();
                throw;
            }
            --depth_;
            return;
        }
        --depth_;
        const QString savepoint = QStringLiteral("axle_sp%1").arg(depth_);
        if (engine() == Engine::Sqlite) exec(release);
        else if (!withdraw(savepoint)) ahead_.push_back(Ahead{release});
        return;
    }
    try {
        endOutermost(QStringLiteral("COMMIT"));
    } catch (const DbError& error) {
        // A server that answered the commit with the loss did not make it.
        if (isConnectionLost(error) && !lossAnswered_) throw DbError(kCommitUnknownText);
        throw;
    }
}

void Database::rollback()
{
    if (depth_ == 0) return;
    // A lost connection took its transaction with it.
    if (depth_ == 1 && !lost_) {
        endOutermost(QStringLiteral("ROLLBACK"));
        return;
    }
    // What the level sent ahead is undone with it: it need not go out.
    std::erase_if(ahead_, [&](const Ahead& statement) { return statement.bound() && statement.depth >= depth_; });
    --depth_;
    if (depth_ < failedDepth_) failedDepth_ = 0;
    if (lost_) return;
    const QString savepoint = QStringLiteral("axle_sp%1").arg(depth_);
    if (engine() == Engine::Sqlite) exec(QLatin1String("ROLLBACK TO SAVEPOINT ") + savepoint);
    else if (!withdraw(savepoint)) ahead_.push_back(Ahead{QLatin1String("ROLLBACK TO SAVEPOINT ") + savepoint});
}

// The statement is sent with its transaction still counted, so that a loss
// it meets is never taken for one outside a transaction and the statement
// sent again on a new connection, where a COMMIT would end nothing and succeed.
void Database::endOutermost(const QString& sql)
{
    failedDepth_ = 0;  // a ROLLBACK ends a failed transaction
    // Nothing ran in it: the server knows of no transaction. A COMMIT takes
    // the writes still waiting along.
    const bool nothingSent = beginUnsent() && (sql == QLatin1String("ROLLBACK") || !boundAhead(0));
    if (nothingSent || sql == QLatin1String("ROLLBACK")) dropUnsent(ahead_, sessionStatements_);
    if (nothingSent) {
        depth_ = 0;
        return;
    }
    try {
        exec(sql);
    } catch (const DbError&) {
        depth_ = 0;
        failedDepth_ = 0;
        dropUnsent(ahead_, sessionStatements_);
        // SQLite keeps a transaction whose COMMIT failed open; PostgreSQL has
        // ended it, unless a statement sent ahead of the COMMIT failed.
        PGconn* connection = postgresHandle(handle());
        if (engine() == Engine::Sqlite
            || (connection != nullptr && PQstatus(connection) == CONNECTION_OK
                && PQtransactionStatus(connection) != PQTRANS_IDLE))
            QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    depth_ = 0;
}

}  // namespace axle
