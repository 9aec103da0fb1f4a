#include "platform/Transactions.h"

#include "platform/Database.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace axle {

Transaction::Transaction(Database& db) : db_(db) { db_.begin(); }

Transaction::~Transaction()
{
    if (!open_) return;
    try {
        db_.rollback();
    } catch (...) {
        // The connection is gone; nothing was committed.
    }
}

void Transaction::commit()
{
    open_ = false;
    db_.commit();
}

bool isTransientConflict(const DbError& error)
{
    const QString& code = error.code();
    if (code == QLatin1String("40P01") || code == QLatin1String("40001")) return true;  // deadlock, serialisation
    // SQLite's result codes are numbers of up to four digits; PostgreSQL's
    // codes always have five characters.
    bool numeric = false;
    const int sqliteCode = code.toInt(&numeric) & 0xff;  // primary code of an extended one
    if (numeric && code.size() < 5 && (sqliteCode == SQLITE_BUSY || sqliteCode == SQLITE_LOCKED)) return true;
    if (error.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive)) return true;
    // Another workstation changed a table under a statement this connection
    // keeps prepared: the failed statement is prepared afresh when run again.
    return error.text().contains(QLatin1String("cached plan must not change result type"), Qt::CaseInsensitive);
}

void runInTransaction(Database& db, const std::function<void()>& body)
{
    runInTransactionIf(db, [&] {
        body();
        return true;
    });
}

bool runInTransactionIf(Database& db, const std::function<bool()>& body)
{
    const bool outermost = db.transactionDepth() == 0;
    bool lostOnce = false;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(db);
            if (!body()) return false;
            transaction.commit();
            return true;
        } catch (const DbError& error) {
            if (!outermost) throw;
            if (isConnectionLost(error)) {
                // The server undid the attempt with the connection.
                if (lostOnce) throw;
                lostOnce = true;
                continue;
            }
            if (!isTransientConflict(error)) throw;
            if (attempt >= kConflictAttempts) throw DbError(kConflictRetriesText);
        }
        // A short wait of random length, so that the programs that met do not
        // meet again at once.
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 10u * static_cast<unsigned>(attempt) + 2u));
    }
}

void runInOpenTransaction(Database& db, const std::function<void()>& body)
{
    if (db.transactionDepth() > 0) body();
    else runInTransaction(db, body);
}

qint64 advisoryKey(const QString& key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    quint64 number = 0;
    for (int i = 0; i < 8; ++i) number = (number << 8) | static_cast<unsigned char>(digest.at(i));
    return static_cast<qint64>(number);
}

void serialiseOnKeys(Database& db, const QStringList& keys)
{
    if (db.engine() != Engine::Postgres || keys.isEmpty()) return;
    std::vector<qint64> numbers;
    for (const QString& key : keys) numbers.push_back(advisoryKey(key));
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // The keys are numbers of our own making, so they travel in the text: a
    // bound value would cost the server a prepare and a release on top.
    QStringList texts;
    for (qint64 number : numbers) texts << QString::number(number);
    // The locks go out with the next statement of the transaction, before it.
    if (numbers.size() == 1) {
        db.execWithNext(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(%1 AS BIGINT))").arg(texts.front()));
        return;
    }
    // One statement for all keys: unnest hands the numbers over in the
    // array's (ascending) order, and each lock is taken as its row is read.
    db.execWithNext(QStringLiteral("SELECT pg_advisory_xact_lock(k) FROM unnest(CAST(ARRAY[%1] AS BIGINT[])) AS t(k)")
                .arg(texts.join(QLatin1Char(','))));
}

}  // namespace axle
