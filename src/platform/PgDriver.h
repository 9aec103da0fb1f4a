#pragma once

// A Qt SQL driver for PostgreSQL over libpq that costs one round trip to the
// server per statement. A bound statement runs as the extended protocol's
// unnamed statement (parse, bind and execute sent at once); a query that runs
// its prepared statement again keeps it prepared on the connection under a
// name of its own (its parse sent together with that run), and a statement
// no longer wanted is released together with the next bound statement, and
// statements whose answer nothing reads can go ahead of the next one.
// Values are exchanged as text; the server infers each parameter's type from
// the statement, as it would for a literal written in its place.

#include "platform/RoundTrips.h"

#include <QMetaType>
#include <QSqlDriver>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// The driver hands out its connection under this type (see EngineHandles).
Q_DECLARE_OPAQUE_POINTER(PGconn*)

namespace axle {

class PgDriver : public QSqlDriver {
public:
    explicit PgDriver(QObject* parent = nullptr);
    ~PgDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    // The password is never used: libpq reads it from its password file.
    // Options are "key=value" pairs separated by ";" (libpq's own keys, such
    // as the connect_timeout every connect of the program sets); "options"
    // holds the server settings of the session ("-c name=value ...").
    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    QVariant handle() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    // Internal to the driver's results.
    PGconn* connection() const { return connection_; }
    // Counts the connections opened on this driver, so that a name prepared
    // on one is never released on the next.
    quint64 session() const { return session_; }
    QString newStatementName();
    // A prepared statement of the session that is no longer wanted: released
    // together with the next bound statement.
    void release(quint64 session, const QString& name);
    // A command of the session whose answer nothing reads (a LISTEN): it
    // goes out with the next statement, as a release does, in a pipeline
    // segment of its own ahead of it: it costs no round trip of its own, and
    // a failure of it touches nothing else. It is gone with the connection.
    void sendAlone(const QByteArray& command);
    bool commandsWaiting() const { return !commands_.isEmpty(); }
    // Takes the releases and commands waiting to be sent, as the commands
    // to send (none inside a failed transaction, where the server would
    // refuse them).
    QList<QByteArray> takeAlone();
    // A statement that goes out ahead of the next statement, in its pipeline
    // segment (a transaction's BEGIN and savepoints, a lock or a write whose
    // answer nothing reads, a read whose answer is wanted afterwards): it
    // costs no round trip of its own. Its text numbers its values ($1, $2...).
    // The first of them the server refuses is the next statement's failure,
    // and what follows it in the segment does not run. The answers of those
    // sent with keep are taken by takeKept once that statement succeeded.
    struct Ahead {
        QByteArray sql;
        QVariantList values;
        bool keep = false;
    };
    void sendAhead(const QByteArray& sql, const QVariantList& values = {}, bool keep = false);
    QList<Ahead> takeAhead();
    // The kept answers of the last statement's segment, in the order sent
    // (each a query's result, positioned before its first row); none when
    // that statement failed.
    QList<QSqlResult*> takeKept();
    void keep(std::vector<PGresult*> answers);

    // What this driver asked of the server (RoundTrips.h): a round trip is
    // counted each time it sent and waited for the answer.
    RoundTripCount trips() const;
    static RoundTripCount processTrips();
    void countRoundTrip();

private:
    bool runCommand(const char* command);

    PGconn* connection_ = nullptr;
    quint64 session_ = 0;
    quint64 statements_ = 0;
    QStringList releases_;
    QList<QByteArray> commands_;
    QList<Ahead> ahead_;
    std::vector<PGresult*> kept_;
    std::atomic<quint64> roundTrips_{0};
    std::atomic<quint64> connects_{0};
};

// The connection string for libpq: each value quoted, so that no value can
// add a key of its own.
QByteArray pgConnectString(const QString& db, const QString& user, const QString& host, int port,
                           const QString& options);

}  // namespace axle
