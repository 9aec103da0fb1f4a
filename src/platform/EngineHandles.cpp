#include "platform/EngineHandles.h"

#include "platform/PgDriver.h"

#include <QMetaType>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace axle {

namespace {

QVariant driverHandle(const QSqlDatabase& db) { return db.driver() ? db.driver()->handle() : QVariant(); }

}  // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = driverHandle(db);
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

PGconn* postgresHandle(const QSqlDatabase& db)
{
    const QVariant handle = driverHandle(db);
    if (handle.metaType() != QMetaType::fromType<PGconn*>()) return nullptr;
    return handle.value<PGconn*>();
}

}  // namespace axle
