#include "platform/TableChanges.h"

#include "platform/EngineHandles.h"
#include "platform/PgDriver.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace axle {

namespace {

struct Watch {
    QStringList tables;  // lower case
    QHash<QString, quint64> written;  // by table, this process's writes
    // By connection name: what that connection has heard from other programs.
    struct Heard {
        int backend = 0;         // PostgreSQL: the server process it spoke to
        qint64 fileVersion = -1;  // SQLite: PRAGMA data_version
        quint64 all = 0;          // moves for every table (a new connection, another program's commit)
        QHash<QString, quint64> byTable;
    };
    QHash<QString, Heard> heard;
};

QMutex mutex;

Watch& watch()
{
    static Watch instance;
    return instance;
}

bool writes(const QString& sql)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH\\s+\\w+\\s+AS\\s*\\(\\s*SELECT)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return !read.match(sql).hasMatch();
}

// A notice names its table in lower case.
void hearPostgres(Database& db, Watch::Heard& heard)
{
    PGconn* connection = postgresHandle(db.handle());
    if (connection == nullptr) return;
    const int backend = PQbackendPID(connection);
    if (backend != heard.backend) {
        // A new connection (a lost one opened anew among them) listens from
        // now on, its LISTEN going out with the read that follows; it has
        // heard nothing of what happened before.
        heard.backend = backend;
        ++heard.all;
        static_cast<PgDriver*>(db.handle().driver())->sendAlone("LISTEN " + kChangeChannel.toUtf8());
    }
    PQconsumeInput(connection);
    const QByteArray channel = kChangeChannel.toUtf8();
    while (PGnotify* notice = PQnotifies(connection)) {
        if (channel == notice->relname) ++heard.byTable[QString::fromUtf8(notice->extra).toLower()];
        PQfreemem(notice);
    }
}

void hearSqlite(Database& db, Watch::Heard& heard)
{
    const qint64 version = db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    if (version != heard.fileVersion) {
        heard.fileVersion = version;
        ++heard.all;
    }
}

}  // namespace

void watchTableChanges(const QStringList& tables)
{
    QMutexLocker lock(&mutex);
    for (const QString& table : tables)
        if (!watch().tables.contains(table.toLower())) watch().tables << table.toLower();
}

void noteStatement(const QString& sql)
{
    QMutexLocker lock(&mutex);
    Watch& w = watch();
    if (w.tables.isEmpty() || !writes(sql)) return;
    for (const QString& table : w.tables)
        if (sql.contains(table, Qt::CaseInsensitive)) ++w.written[table];
}

quint64 changeStamp(Database& db, const QString& table) { return changeStamp(db, QStringList{table}); }

quint64 changeStamp(Database& db, const QStringList& tables)
{
    const QString key = db.handle().connectionName();
    Watch::Heard heard;
    {
        QMutexLocker lock(&mutex);
        heard = watch().heard.value(key);
    }
    // Asked of the engine without the lock: the connection is this thread's own.
    if (db.engine() == Engine::Postgres) hearPostgres(db, heard);
    else hearSqlite(db, heard);
    QMutexLocker lock(&mutex);
    Watch& w = watch();
    w.heard.insert(key, heard);
    // Each count only grows: their sum moves whenever one of them does.
    quint64 stamp = heard.all;
    for (const QString& table : tables) {
        const QString name = table.toLower();
        stamp += w.written.value(name) + heard.byTable.value(name);
    }
    return stamp;
}

}  // namespace axle
