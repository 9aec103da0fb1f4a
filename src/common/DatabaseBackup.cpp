#include "common/DatabaseBackup.h"

#include "common/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace axle {

namespace {

void dumpSqlite(Database& db, const QString& file)
{
    db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral("file"), file}});
}

void dumpPostgres(Database& db, const QString& file)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty()) throw DbError(QStringLiteral("找不到 pg_dump"));
    const ServerConfig& server = db.server();
    QStringList arguments{QStringLiteral("-Fc")};
    if (!server.host.isEmpty()) arguments << QStringLiteral("-h") << server.host;
    arguments << QStringLiteral("-p") << QString::number(server.port);
    if (!server.user.isEmpty()) arguments << QStringLiteral("-U") << server.user;
    arguments << QStringLiteral("--no-password") << QStringLiteral("-f") << file << db.databaseName();

    QProcess dump;
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.start(program, arguments);
    if (!dump.waitForStarted()) throw DbError(QStringLiteral("pg_dump 无法启动: ") + dump.errorString());
    dump.closeWriteChannel();
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        throw DbError(QStringLiteral("pg_dump 失败: ") + reason);
    }
}

}  // namespace

QString backupFileName(const QString& database, const QDateTime& at)
{
    return database + QLatin1Char('_') + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackUp")); }

bool isBackupableDatabaseName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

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
