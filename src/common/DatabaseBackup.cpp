#include "common/DatabaseBackup.h"

#include "common/Settings.h"

#include "platform/PgTools.h"

#include <QDir>
#include <QFile>

namespace axle {

namespace {

void dumpSqlite(Database& db, const QString& file)
{
    db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral("file"), file}});
}

void dumpPostgres(Database& db, const QString& file)
{
    runPgTool(QStringLiteral("pg_dump"), pgConnectionArguments(db.server())
                                             << QStringLiteral("-Fc") << QStringLiteral("-f") << file << db.databaseName());
}

}  // namespace

QString backupFileName(const QString& database, const QDateTime& at)
{
    return database + QLatin1Char('_') + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackUp")); }

void backupDatabase(Database& db, const QString& file)
{
    // The name comes from the account-set table; only a plain name reaches pg_dump.
    if (!isBackupableDatabaseName(db.databaseName()))
        throw DbError(QStringLiteral("数据库名称无效: ") + db.databaseName());
    if (QFile::exists(file)) throw DbError(QStringLiteral("备份文件已存在: ") + file);
    try {
        if (db.engine() == Engine::Sqlite) dumpSqlite(db, file);
        else dumpPostgres(db, file);
    } catch (const DbError&) {
        QFile::remove(file);
        throw;
    }
}

bool tryBackupDatabase(Database& db, const QString& file)
{
    try {
        backupDatabase(db, file);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace axle
