#include "platform/PgDriver.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimeZone>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace axle {

namespace {

// The built-in types' numbers, fixed in every PostgreSQL version.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

const QString kDriverText = QStringLiteral("Unable to run the statement");

// Every driver's round trips and connects, for processTrips.
std::atomic<quint64> allRoundTrips{0};
std::atomic<quint64> allConnects{0};

QMetaType columnType(Oid type)
{
    switch (type) {
    case kBool: return QMetaType::fromType<bool>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    case kInt2:
    case kInt4: return QMetaType::fromType<int>();
    case kOid: return QMetaType::fromType<uint>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kFloat4:
    case kFloat8:
    case kNumeric: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz: return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz: return QMetaType::fromType<QDateTime>();
    default: return QMetaType::fromType<QString>();
    }
}

bool isNumber(Oid type) { return type == kNumeric || type == kFloat4 || type == kFloat8; }

// A number column's value type under the query's precision policy.
QMetaType valueType(Oid type, QSql::NumericalPrecisionPolicy policy)
{
    if (!isNumber(type)) return columnType(type);
    switch (policy) {
    case QSql::LowPrecisionInt32: return QMetaType::fromType<int>();
    case QSql::LowPrecisionInt64: return QMetaType::fromType<qlonglong>();
    case QSql::HighPrecision: return QMetaType::fromType<QString>();
    default: return QMetaType::fromType<double>();
    }
}

double doubleOf(QByteArrayView text)
{
    if (text == "NaN") return std::nan("");
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    return text.toByteArray().toDouble();
}

QVariant numberOf(QByteArrayView text, QSql::NumericalPrecisionPolicy policy)
{
    switch (policy) {
    case QSql::LowPrecisionInt32: return static_cast<int>(doubleOf(text));
    case QSql::LowPrecisionInt64: return static_cast<qlonglong>(doubleOf(text));
    case QSql::HighPrecision: return QString::fromLatin1(text);
    default: return doubleOf(text);
    }
}

// From 10^11 on a double no longer holds a NUMERIC's four places: such a
// NUMERIC comes as its decimal text where the policy would give a double,
// which Money reads on its digits and toDouble() still reads as a number.
QVariant numericOf(QByteArrayView text, QSql::NumericalPrecisionPolicy policy)
{
    QVariant number = numberOf(text, policy);
    if (number.typeId() == QMetaType::Double && std::isfinite(number.toDouble()) && std::abs(number.toDouble()) >= 1e11)
        return QString::fromLatin1(text);
    return number;
}

int digitsAt(QByteArrayView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "HH:MM:SS[.ffffff]", to the millisecond.
QTime timeOf(QByteArrayView text)
{
    int milliseconds = 0;
    if (text.size() > 8 && text[8] == '.') {
        int scale = 100;
        for (qsizetype i = 9; i < text.size() && i < 12 && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            milliseconds += (text[i] - '0') * scale;
    }
    return QTime(digitsAt(text, 0, 2), digitsAt(text, 3, 2), digitsAt(text, 6, 2), milliseconds);
}

// The offset "+HH[:MM[:SS]]" at the end of a time of day, in seconds; text
// keeps what comes before it.
int takeOffset(QByteArrayView& text)
{
    const qsizetype sign = std::max(text.lastIndexOf('+'), text.lastIndexOf('-'));
    if (sign < 0) return 0;
    const QByteArrayView zone = text.sliced(sign + 1);
    int seconds = digitsAt(zone, 0, 2) * 3600;
    if (zone.size() >= 5) seconds += digitsAt(zone, 3, 2) * 60;
    if (zone.size() >= 8) seconds += digitsAt(zone, 6, 2);
    const bool west = text[sign] == '-';
    text = text.first(sign);
    return west ? -seconds : seconds;
}

// "YYYY-MM-DD HH:MM:SS[.ffffff][+zz]" (DateStyle ISO); a value with a zone is
// handed over in local time.
QDateTime dateTimeOf(QByteArrayView text, bool withZone)
{
    const qsizetype space = text.indexOf(' ');
    if (space < 0) return {};
    const QDate date = QDate::fromString(QString::fromLatin1(text.first(space)), Qt::ISODate);
    QByteArrayView time = text.sliced(space + 1);
    if (!withZone) return QDateTime(date, timeOf(time));
    const int offset = takeOffset(time);
    return QDateTime(date, timeOf(time), QTimeZone(offset)).toLocalTime();
}

QVariant valueOf(const char* data, int length, Oid type, QSql::NumericalPrecisionPolicy policy)
{
    const QByteArrayView text(data, length);
    switch (type) {
    case kBool: return text == "t";
    case kInt2:
    case kInt4: return text.toByteArray().toInt();
    case kOid: return text.toByteArray().toUInt();
    case kInt8: return text.toByteArray().toLongLong();
    case kFloat4:
    case kFloat8: return numberOf(text, policy);
    case kNumeric: return numericOf(text, policy);
    case kDate: return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTime: return timeOf(text);
    case kTimeTz: {
        QByteArrayView time = text;
        takeOffset(time);
        return timeOf(time);
    }
    case kTimestamp: return dateTimeOf(text, false);
    case kTimestampTz: return dateTimeOf(text, true);
    case kBytea: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(data), &size);
        if (bytes == nullptr) return QByteArray();
        QByteArray result(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return result;
    }
    default: return QString::fromUtf8(text);
    }
}

// A null text, byte array, date or time binds as NULL, as an invalid variant does.
bool isNullValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    default: return false;
    }
}

// A bound value in the text form the server reads for every type it may be
// inferred as.
std::optional<QByteArray> parameterText(const QVariant& value)
{
    if (isNullValue(value)) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QByteArray("true") : QByteArray("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char: return QByteArray::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: return QByteArray::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isnan(number)) return QByteArray("NaN");
        if (std::isinf(number)) return number > 0 ? QByteArray("Infinity") : QByteArray("-Infinity");
        return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime: {
        // The local wall-clock time with its offset: a column without a
        // zone keeps the wall-clock time, one with a zone the moment.
        const QDateTime local = value.toDateTime().toLocalTime();
        const int offset = local.offsetFromUtc();
        const int minutes = std::abs(offset) / 60;
        return (local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                + QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60))
            .toLatin1();
    }
    case QMetaType::QByteArray: return "\\x" + value.toByteArray().toHex();
    default: return value.toString().toUtf8();
    }
}

// The values of one run, as libpq takes them.
struct Parameters {
    explicit Parameters(const QVariantList& values)
    {
        texts.reserve(values.size());
        for (const QVariant& value : values) texts.push_back(parameterText(value));
        for (const auto& text : texts) pointers.push_back(text ? text->constData() : nullptr);
    }
    int count() const { return static_cast<int>(pointers.size()); }
    const char* const* values() const { return pointers.data(); }

    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char*> pointers;
};

// Qt hands a prepared statement over with "?" for each placeholder; the
// server numbers them. Quoted texts and names are left as they are.
QByteArray numberedPlaceholders(const QString& sql)
{
    QString result;
    result.reserve(sql.size() + 16);
    QChar quote;
    int number = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            result += u'$' + QString::number(++number);
            continue;
        }
        result += c;
    }
    return result.toUtf8();
}

QString errorText(const PGresult* result, PGconn* connection)
{
    if (result) {
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) return QString::fromUtf8(primary);
        const QString message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        if (!message.isEmpty()) return message;
    }
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

QSqlError errorOf(const PGresult* result, PGconn* connection)
{
    const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QSqlError::ErrorType type =
        PQstatus(connection) == CONNECTION_BAD ? QSqlError::ConnectionError : QSqlError::StatementError;
    return QSqlError(kDriverText, errorText(result, connection), type,
                     code ? QString::fromLatin1(code) : QString());
}

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return result && (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY);
}

// Reads every result of what was sent: the last one, or the first that
// failed. A server that ends the connection sends its reason first (an
// administrator's shutdown, with its code); the client library then finds
// the connection closed and adds a failure of its own that has no code, which
// must not hide the server's answer.
PGresult* answerOf(PGconn* connection)
{
    PGresult* answer = nullptr;
    while (PGresult* result = PQgetResult(connection)) {
        if (answer != nullptr && !succeeded(answer)) {
            PQclear(result);
        } else {
            PQclear(answer);
            answer = result;
        }
        if (PQstatus(connection) == CONNECTION_BAD) break;
    }
    return answer;
}

// What a statement sends: the text, and the name it is kept under (none for
// the unnamed statement), prepared now with this run or before.
struct Statement {
    const QByteArray& sql;
    const QByteArray& name;
    bool parse = false;
};

// Whether the run went out.
bool sendRun(PGconn* connection, const Statement& statement, const Parameters& parameters)
{
    if (statement.parse) PQsendPrepare(connection, statement.name.constData(), statement.sql.constData(), parameters.count(), nullptr);
    if (statement.name.isEmpty())
        return PQsendQueryParams(connection, statement.sql.constData(), parameters.count(), nullptr,
                                 parameters.values(), nullptr, nullptr, 0);
    return PQsendQueryPrepared(connection, statement.name.constData(), parameters.count(), parameters.values(), nullptr,
                               nullptr, 0);
}

// Sends the commands alone (releases, a LISTEN), each in a pipeline segment
// of its own (so that one refused cannot touch the statement), and the
// statements ahead and the statement after them in one segment, all at
// once; reads every answer.
// Returns the first failure of the statement's segment (a statement ahead
// or the parse refused aborts what follows it) or the statement's result;
// null when the connection failed without a word. The answers of the
// statements ahead that are to be kept go to kept when the whole segment
// succeeded.
PGresult* runPipelined(PgDriver& driver, const QList<QByteArray>& alone, const QList<PgDriver::Ahead>& ahead,
                       const Statement& statement, const Parameters& parameters, std::vector<PGresult*>& kept)
{
    PGconn* connection = driver.connection();
    if (!PQenterPipelineMode(connection)) return nullptr;
    for (const QByteArray& command : alone) {
        PQsendQueryParams(connection, command.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(connection);
    }
    for (const PgDriver::Ahead& before : ahead) {
        const Parameters values(before.values);
        PQsendQueryParams(connection, before.sql.constData(), values.count(), nullptr, values.values(), nullptr,
                          nullptr, 0);
    }
    sendRun(connection, statement, parameters);
    PQpipelineSync(connection);
    driver.countRoundTrip();  // every segment goes out at once

    const int segments = static_cast<int>(alone.size()) + 1;
    std::vector<PGresult*> last;  // the statement's segment
    PGresult* failedRelease = nullptr;  // what a connection that failed on the way said
    int syncs = 0;
    int nulls = 0;
    while (syncs < segments) {
        PGresult* result = PQgetResult(connection);
        if (result == nullptr) {
            // Between two commands one null; more means nothing comes.
            if (PQstatus(connection) == CONNECTION_BAD || ++nulls > 1) break;
            continue;
        }
        nulls = 0;
        if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
            ++syncs;
            PQclear(result);
        } else if (syncs == segments - 1) {
            last.push_back(result);
        } else if (failedRelease == nullptr && !succeeded(result)) {
            failedRelease = result;
        } else {
            PQclear(result);
        }
    }
    PQexitPipelineMode(connection);

    PGresult* answer = nullptr;
    const std::size_t expected = static_cast<std::size_t>(ahead.size()) + (statement.parse ? 2 : 1);
    const auto failed = std::find_if(last.begin(), last.end(), [](const PGresult* result) { return !succeeded(result); });
    if (failed != last.end()) {
        answer = *failed;
    } else if (syncs == segments && last.size() == expected) {
        answer = last.back();
        for (qsizetype i = 0; i < ahead.size(); ++i) {
            if (!ahead.at(i).keep) continue;
            kept.push_back(last.at(static_cast<std::size_t>(i)));
            last.at(static_cast<std::size_t>(i)) = nullptr;
        }
    } else if (last.empty() && failedRelease != nullptr) {
        // The connection failed before the statement: the server's word on it.
        std::swap(answer, failedRelease);
    }
    for (PGresult* result : last)
        if (result != answer) PQclear(result);
    PQclear(failedRelease);
    return answer;
}

class PgResult : public QSqlResult {
public:
    explicit PgResult(PgDriver* driver) : QSqlResult(driver), driver_(driver) {}
    // An answer read already (a statement sent ahead of another) as this result's.
    void adopt(PGresult* answer) { takeAnswer(answer, driver_->connection()); }
    ~PgResult() override
    {
        clearAnswer();
        forgetStatement();
    }

protected:
    bool reset(const QString& sql) override
    {
        forgetStatement();
        clearAnswer();
        PGconn* connection = openConnection();
        if (connection == nullptr) return false;
        const QList<PgDriver::Ahead> ahead = driver_->takeAhead();
        if (ahead.isEmpty() && !driver_->commandsWaiting()) {
            if (PQsendQuery(connection, sql.toUtf8().constData())) driver_->countRoundTrip();
            return takeAnswer(answerOf(connection), connection);
        }
        // One statement as the unnamed statement, behind what goes ahead of it.
        const QByteArray text = sql.toUtf8();
        const QByteArray unnamed;
        std::vector<PGresult*> kept;
        PGresult* answer = runPipelined(*driver_, driver_->takeAlone(), ahead, Statement{text, unnamed}, Parameters({}),
                                        kept);
        driver_->keep(std::move(kept));
        return takeAnswer(answer, connection);
    }

    bool prepare(const QString& sql) override
    {
        forgetStatement();
        clearAnswer();
        sql_ = numberedPlaceholders(sql);
        return true;
    }

    bool exec() override
    {
        clearAnswer();
        PGconn* connection = openConnection();
        if (connection == nullptr) return false;
        if (session_ != driver_->session()) {
            // Prepared on a connection since closed.
            name_.clear();
            session_ = driver_->session();
        }
        const Parameters parameters(boundValues());
        // The second run keeps the statement prepared under a name; the
        // first runs as the unnamed statement, which asks nothing released.
        Statement statement{sql_, name_};
        if (name_.isEmpty() && runs_ > 0) {
            name_ = driver_->newStatementName().toLatin1();
            statement.parse = true;
        }
        ++runs_;
        const QList<QByteArray> alone = driver_->takeAlone();
        const QList<PgDriver::Ahead> ahead = driver_->takeAhead();
        PGresult* answer = nullptr;
        if (!alone.isEmpty() || !ahead.isEmpty() || statement.parse) {
            std::vector<PGresult*> kept;
            answer = runPipelined(*driver_, alone, ahead, statement, parameters, kept);
            driver_->keep(std::move(kept));
            // A parse refused leaves no statement of that name.
            if (statement.parse && (answer == nullptr || !succeeded(answer))) name_.clear();
        } else {
            if (sendRun(connection, statement, parameters)) driver_->countRoundTrip();
            answer = answerOf(connection);
        }
        return takeAnswer(answer, connection);
    }

    QVariant data(int column) override
    {
        if (!validCell(column)) return {};
        const Oid type = PQftype(answer_, column);
        if (PQgetisnull(answer_, at(), column))
            return QVariant(valueType(type, numericalPrecisionPolicy()));
        return valueOf(PQgetvalue(answer_, at(), column), PQgetlength(answer_, at(), column), type,
                       numericalPrecisionPolicy());
    }

    bool isNull(int column) override { return !validCell(column) || PQgetisnull(answer_, at(), column); }

    bool fetch(int row) override
    {
        if (answer_ == nullptr || row < 0 || row >= PQntuples(answer_)) return false;
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return answer_ != nullptr && fetch(PQntuples(answer_) - 1); }

    int size() override { return isSelect() && answer_ ? PQntuples(answer_) : -1; }

    int numRowsAffected() override { return answer_ ? QByteArray(PQcmdTuples(answer_)).toInt() : -1; }

    QSqlRecord record() const override
    {
        QSqlRecord result;
        if (!isActive() || !isSelect() || answer_ == nullptr) return result;
        for (int column = 0; column < PQnfields(answer_); ++column)
            result.append(QSqlField(QString::fromUtf8(PQfname(answer_, column)), columnType(PQftype(answer_, column))));
        return result;
    }

    void detachFromResultSet() override { clearAnswer(); }

private:
    PGconn* openConnection()
    {
        PGconn* connection = driver_ ? driver_->connection() : nullptr;
        if (connection == nullptr && driver_) driver_->takeAhead();
        if (connection == nullptr)
            setLastError(QSqlError(kDriverText, QStringLiteral("no connection to the server"),
                                   QSqlError::ConnectionError));
        return connection;
    }

    bool takeAnswer(PGresult* answer, PGconn* connection)
    {
        if (!succeeded(answer)) {
            setLastError(errorOf(answer, connection));
            PQclear(answer);
            setActive(false);
            return false;
        }
        answer_ = answer;
        setSelect(PQresultStatus(answer) == PGRES_TUPLES_OK);
        setActive(true);
        return true;
    }

    bool validCell(int column) const
    {
        return answer_ != nullptr && at() >= 0 && at() < PQntuples(answer_) && column >= 0
            && column < PQnfields(answer_);
    }

    // Before each run as well: the run's answer is read from before its first row.
    void clearAnswer()
    {
        if (answer_) PQclear(answer_);
        answer_ = nullptr;
        setAt(QSql::BeforeFirstRow);
        setActive(false);
    }

    // The statement kept under a name is released; the next run starts afresh.
    void forgetStatement()
    {
        if (!name_.isEmpty() && driver_) driver_->release(session_, QString::fromLatin1(name_));
        name_.clear();
        runs_ = 0;
    }

    QPointer<PgDriver> driver_;
    QByteArray sql_;
    QByteArray name_;
    quint64 session_ = 0;
    int runs_ = 0;
    PGresult* answer_ = nullptr;
};

QByteArray quotedValue(const QString& value)
{
    QString text = value;
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\'', QStringLiteral("\\'"));
    return '\'' + text.toUtf8() + '\'';
}

}  // namespace

QByteArray pgConnectString(const QString& db, const QString& user, const QString& host, int port,
                           const QString& options)
{
    QList<std::pair<QByteArray, QString>> pairs;
    if (!host.isEmpty()) pairs.append({"host", host});
    if (port > 0) pairs.append({"port", QString::number(port)});
    if (!user.isEmpty()) pairs.append({"user", user});
    if (!db.isEmpty()) pairs.append({"dbname", db});
    pairs.append({"client_encoding", QStringLiteral("UTF8")});
    // Dates and times come as ISO texts, which valueOf reads. The settings
    // given as "options" travel beside it, in the connect itself.
    QString settings = QStringLiteral("-c DateStyle=ISO");
    static const QRegularExpression key(QStringLiteral("^[a-z_]+$"));
    for (const QString& option : options.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = option.indexOf(u'=');
        const QString name = option.left(equals).trimmed();
        if (equals < 0 || !key.match(name).hasMatch()) continue;
        if (name == u"options") settings += u' ' + option.mid(equals + 1).trimmed();
        else pairs.append({name.toLatin1(), option.mid(equals + 1).trimmed()});
    }
    pairs.append({"options", settings});
    QByteArray result;
    for (const auto& [name, value] : pairs) {
        if (!result.isEmpty()) result += ' ';
        result += name + '=' + quotedValue(value);
    }
    return result;
}

PgDriver::PgDriver(QObject* parent) : QSqlDriver(parent) {}

PgDriver::~PgDriver() { close(); }

bool PgDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
    case FinishQuery: return true;
    default: return false;
    }
}

bool PgDriver::open(const QString& db, const QString& user, const QString&, const QString& host, int port,
                    const QString& options)
{
    close();
    connects_.fetch_add(1, std::memory_order_relaxed);
    allConnects.fetch_add(1, std::memory_order_relaxed);
    connection_ = PQconnectdb(pgConnectString(db, user, host, port, options).constData());
    if (PQstatus(connection_) != CONNECTION_OK) {
        setLastError(QSqlError(QStringLiteral("Unable to connect"), QString::fromUtf8(PQerrorMessage(connection_)).trimmed(),
                               QSqlError::ConnectionError));
        PQfinish(connection_);
        connection_ = nullptr;
        setOpenError(true);
        return false;
    }
    ++session_;
    setOpen(true);
    setOpenError(false);
    return true;
}

void PgDriver::close()
{
    if (connection_) PQfinish(connection_);
    connection_ = nullptr;
    releases_.clear();
    commands_.clear();
    ahead_.clear();
    keep({});
    setOpen(false);
    setOpenError(false);
}

QSqlResult* PgDriver::createResult() const { return new PgResult(const_cast<PgDriver*>(this)); }

QVariant PgDriver::handle() const { return QVariant::fromValue(connection_); }

bool PgDriver::runCommand(const char* command)
{
    if (connection_ == nullptr) return false;
    if (PQsendQuery(connection_, command)) countRoundTrip();
    PGresult* result = answerOf(connection_);
    const bool ok = succeeded(result);
    if (!ok) setLastError(errorOf(result, connection_));
    PQclear(result);
    return ok;
}

bool PgDriver::beginTransaction() { return runCommand("BEGIN"); }
bool PgDriver::commitTransaction() { return runCommand("COMMIT"); }
bool PgDriver::rollbackTransaction() { return runCommand("ROLLBACK"); }

RoundTripCount PgDriver::trips() const
{
    return {roundTrips_.load(std::memory_order_relaxed), connects_.load(std::memory_order_relaxed)};
}

RoundTripCount PgDriver::processTrips()
{
    return {allRoundTrips.load(std::memory_order_relaxed), allConnects.load(std::memory_order_relaxed)};
}

void PgDriver::countRoundTrip()
{
    roundTrips_.fetch_add(1, std::memory_order_relaxed);
    allRoundTrips.fetch_add(1, std::memory_order_relaxed);
}

QString PgDriver::newStatementName() { return QStringLiteral("axle_%1").arg(++statements_); }

void PgDriver::release(quint64 session, const QString& name)
{
    if (connection_ && session == session_) releases_.append(name);
}

void PgDriver::sendAhead(const QByteArray& sql, const QVariantList& values, bool keep)
{
    ahead_.append(Ahead{sql, values, keep});
}

QList<PgDriver::Ahead> PgDriver::takeAhead() { return std::exchange(ahead_, {}); }

void PgDriver::keep(std::vector<PGresult*> answers)
{
    for (PGresult* answer : kept_) PQclear(answer);
    kept_ = std::move(answers);
}

QList<QSqlResult*> PgDriver::takeKept()
{
    QList<QSqlResult*> results;
    for (PGresult* answer : std::exchange(kept_, {})) {
        auto* result = new PgResult(this);
        result->adopt(answer);
        results.append(result);
    }
    return results;
}

void PgDriver::sendAlone(const QByteArray& command)
{
    if (connection_) commands_.append(command);
}

QList<QByteArray> PgDriver::takeAlone()
{
    if (connection_ == nullptr || PQtransactionStatus(connection_) == PQTRANS_INERROR) return {};
    QList<QByteArray> alone = std::exchange(commands_, {});
    for (const QString& name : std::exchange(releases_, {})) alone.append("DEALLOCATE \"" + name.toLatin1() + '"');
    return alone;
}

}  // namespace axle
