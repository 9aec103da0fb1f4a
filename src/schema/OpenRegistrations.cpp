#include "schema/OpenRegistrations.h"

#include "platform/JsonRows.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <optional>

namespace axle::schema {

using namespace Qt::StringLiterals;

namespace {

// A session lock outlives the transaction: it goes with the connection, and
// is taken again on the connection that replaces a lost one.
void holdSessionLock(Database& db, const QString& session)
{
    if (db.engine() != Engine::Postgres) return;
    // The key is a number of our own making: in the text, the lock goes out
    // with the registration's next statement.
    db.keepForSession(u"SELECT pg_advisory_lock_shared(CAST(%1 AS BIGINT))"_s.arg(openLockSessionKey(session)));
}

bool processRuns(qint64 pid)
{
    if (pid <= 0) return true;  // unknown: counted as running
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Is the registration's program gone? Only when that can be known: its
// session lock free (PostgreSQL), its process not running on this computer
// (SQLite). A registration without a session (made before registrations
// named one) is never taken for gone.
bool programGone(Database& db, const OpenRegistration& registration, const OpenLockHolder& asking)
{
    if (registration.session.isEmpty() || registration.session == asking.session) return false;
    if (db.engine() == Engine::Postgres) {
        const Binds key{{u"session_key"_s, openLockSessionKey(registration.session)}};
        if (!db.scalar(u"SELECT pg_try_advisory_lock(CAST(:session_key AS BIGINT))"_s, key).toBool()) return false;
        db.exec(u"SELECT pg_advisory_unlock(CAST(:session_key AS BIGINT))"_s, key);
        return true;
    }
    return registration.host == asking.host && !processRuns(registration.pid);
}

OpenRegistration registrationOf(const Row& row)
{
    return {row.value(u"ywdh"_s).toString(),     row.value(u"myip"_s).toString(),
            row.value(u"myhost"_s).toString(),   row.value(u"mypid"_s).toLongLong(),
            row.value(u"mysession"_s).toString(), true};
}

const QString kColumns = u"ywdh, myip, myhost, mypid, mysession"_s;

std::optional<OpenRegistration> registrationOfNumber(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC)
{
    const auto rows = db.rows(u"SELECT "_s + kColumns + u" FROM TempTable WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                              {{u"ywdh"_s, ywdh}, {u"tenant"_s, SOFT_ZFDMC}});
    if (rows.empty()) return std::nullopt;
    return registrationOf(rows.front());
}

// Mine: this workstation, and this program (or a registration that names no
// program, as before).
bool heldByHolder(const OpenRegistration& registration, const OpenLockHolder& holder)
{
    return registration.ip == holder.ip && (registration.session.isEmpty() || registration.session == holder.session);
}

bool heldByAnotherLiveProgram(Database& db, const OpenRegistration& registration, const OpenLockHolder& holder)
{
    return !heldByHolder(registration, holder) && !programGone(db, registration, holder);
}

}  // namespace

qint64 openLockSessionKey(const QString& session) { return advisoryKey(u"TempTable session\n"_s + session); }

OpenLockHolder thisProgram(const QString& ip)
{
    static const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return {ip, QSysInfo::machineHostName(), QCoreApplication::applicationPid(), session};
}

namespace {

// The key registrations of one number run one after the other on.
QString registrationKey(const QString& ywdh, const QString& SOFT_ZFDMC) { return u"TempTable\n"_s + SOFT_ZFDMC + u"\n"_s + ywdh; }

}  // namespace

int registerOpenVoucher(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const OpenLockHolder& holder)
{
    const Binds binds{{u"ywdh"_s, ywdh},          {u"tenant"_s, SOFT_ZFDMC}, {u"myip"_s, holder.ip},
                      {u"myhost"_s, holder.host}, {u"mypid"_s, holder.pid},  {u"mysession"_s, holder.session}};
    // The unique key makes the first registration win; a refused one changes nothing.
    const QString insert =
        u"INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip, myhost, mypid, mysession) "
        "VALUES (:ywdh, :tenant, :myip, :myhost, :mypid, :mysession) "
        "ON CONFLICT (SOFT_ZFDMC, ywdh) DO NOTHING"_s;
    // PostgreSQL: the registration and the one that stands, in one statement:
    // the new row, or the row that refused it (committed before the key's
    // lock was had, so within the statement's view).
    const QString standing = u"WITH inserted AS ("_s + insert + u" RETURNING "_s + kColumns + u") SELECT "_s + kColumns
        + u" FROM inserted UNION ALL SELECT "_s + kColumns
        + u" FROM TempTable WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND NOT EXISTS (SELECT 1 FROM inserted)"_s;
    const auto begin = [&] {
        holdSessionLock(db, holder.session);
        serialiseOnKeys(db, {registrationKey(ywdh, SOFT_ZFDMC)});
    };
    if (db.engine() == Engine::Postgres) {
        // Mostly the number is free or this program's already: the
        // registration goes with its commit, one round trip. Another's is
        // decided below, in a transaction of its own.
        std::optional<LaterRows> registered;
        runInTransaction(db, [&] {
            begin();
            registered = db.rowsWithNext(standing, binds);
        });
        const std::vector<Row>& rows = registered->rows();
        if (!rows.empty() && heldByHolder(registrationOf(rows.front()), holder)) return 0;
    }
    int answer = 1;
    runInTransaction(db, [&] {
        begin();
        std::optional<OpenRegistration> current;
        if (db.engine() == Engine::Postgres) {
            const auto rows = db.rows(standing, binds);
            if (!rows.empty()) current = registrationOf(rows.front());
        } else {
            db.exec(insert, binds);
            current = registrationOfNumber(db, ywdh, SOFT_ZFDMC);
        }
        if (!current || heldByAnotherLiveProgram(db, *current, holder)) return;
        // A dead program's registration is taken over.
        if (!heldByHolder(*current, holder))
            db.exec(u"UPDATE TempTable SET myip = :myip, myhost = :myhost, mypid = :mypid, mysession = :mysession "
                    "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                    binds);
        answer = 0;
    });
    return answer;
}

bool heldOpenByAnotherProgram(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const OpenLockHolder& holder)
{
    const std::optional<OpenRegistration> current = registrationOfNumber(db, ywdh, SOFT_ZFDMC);
    return current && heldByAnotherLiveProgram(db, *current, holder);
}

std::set<QString> numbersHeldOpenByOthers(Database& db, const QStringList& numbers, const QString& SOFT_ZFDMC,
                                          const OpenLockHolder& holder)
{
    std::set<QString> held;
    if (numbers.isEmpty()) return held;
    QStringList keys;
    JsonRows values;
    for (const QString& number : numbers) {
        keys << registrationKey(number, SOFT_ZFDMC);
        values.row().text(number);
    }
    serialiseOnKeys(db, keys);
    // The numbers as one bound value: one kept statement for any number of them.
    const auto rows = db.rows(u"SELECT "_s + kColumns + u" FROM TempTable WHERE SOFT_ZFDMC = :tenant AND ywdh IN (SELECT "
                                                       "number FROM ("_s
                                  + jsonRowsSelect(db.engine(), u"numbers"_s, {{u"number"_s, JsonType::Text}})
                                  + u") AS asked)"_s,
                              {{u"tenant"_s, SOFT_ZFDMC}, {u"numbers"_s, values.value()}});
    for (const Row& row : rows) {
        const OpenRegistration registration = registrationOf(row);
        if (heldByAnotherLiveProgram(db, registration, holder)) held.insert(registration.ywdh);
    }
    return held;
}

std::vector<OpenRegistration> openRegistrations(Database& db, const QString& SOFT_ZFDMC)
{
    std::vector<OpenRegistration> result;
    const OpenLockHolder me = thisProgram(QString());
    for (const Row& row : db.rows(u"SELECT "_s + kColumns + u" FROM TempTable WHERE SOFT_ZFDMC = :tenant ORDER BY ywdh"_s,
                                  {{u"tenant"_s, SOFT_ZFDMC}})) {
        OpenRegistration registration = registrationOf(row);
        registration.live = !programGone(db, registration, me);
        result.push_back(registration);
    }
    return result;
}

}  // namespace axle::schema
