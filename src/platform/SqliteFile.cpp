#include "platform/SqliteFile.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace axle {

namespace {

QAtomicInteger<int> connectionCounter;

}  // namespace

SqliteFile::SqliteFile(const QString& path, const QString& options)
    : name_(QStringLiteral("sqlite-file-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setConnectOptions(options);
    db.setDatabaseName(path);
    if (!db.open()) error_ = db.lastError().text();
}

SqliteFile::~SqliteFile()
{
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QStringList SqliteFile::values(const QString& sql)
{
    if (!error_.isEmpty()) throw DbError(error_);
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(sql)) throw DbError(query.lastError().text());
    QStringList result;
    while (query.next()) result << query.value(0).toString();
    return result;
}

bool isWholeSqliteFile(const QString& path)
{
    {
        QFile in(path);
        const QByteArray magic("SQLite format 3", 16);  // with its closing zero byte
        if (!in.open(QIODevice::ReadOnly) || in.read(magic.size()) != magic) return false;
    }
    try {
        SqliteFile file(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return file.values(QStringLiteral("PRAGMA integrity_check")) == QStringList{QStringLiteral("ok")};
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace axle
