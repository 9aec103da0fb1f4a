#pragma once

// A signed-in session with the log on and the program in a folder of its own
// (with BackUp/), plus the voucher rows and backup checks the maintenance
// tests share.

#include "UsersFixture.h"

#include "admin/HistoryTransfer.h"
#include "common/Settings.h"
#include "schema/TemplateMaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace axle::test {

class MaintenanceSession : public UsersSession {
protected:
    void SetUp() override
    {
        UsersSession::SetUp();
        previousFolder_ = programFolder();
        setProgramFolder(home_.path());
        QDir(home_.path()).mkpath(QStringLiteral("BackUp"));
    }

    void TearDown() override
    {
        setProgramFolder(previousFolder_);
        UsersSession::TearDown();
    }

    QString home() const { return home_.path(); }
    QString backupDir() const { return QDir(home_.path()).filePath(QStringLiteral("BackUp")); }
    static QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // ---- vouchers -----------------------------------------------------------

    // A booked header, paid in full, and its lines, each line with its own
    // part code and quantity.
    void addVoucher(VoucherFamily group, const QString& number, const QString& date, int lines,
                    const QString& tenant = kTenantCode)
    {
        const FamilyDescription& t = voucherFamily(group);
        db().exec(QStringLiteral("INSERT INTO %1 (ywdh, ywrq, %2, zjje, %3, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
                                 "VALUES (:n, :d, :who, :total, :total, '2', :t, '0001', '操作员')")
                      .arg(t.header, t.partner, t.settledColumn),
                  {{"n", number},
                   {"d", date},
                   {"who", QString(QStringLiteral("往来单位") + number)},
                   {"total", QVariant(10.5 * lines)},
                   {"t", tenant}});
        for (int i = 1; i <= lines; ++i) {
            db().exec(QStringLiteral("INSERT INTO %1 (ywdh, pjbm, pjmc, sl, jhdj, rk_bs, SOFT_ZFDMC) "
                                     "VALUES (:n, :code, '刹车片', :sl, 3.25, '1', :t)")
                          .arg(t.lines),
                      {{"n", number}, {"code", QString(number + QStringLiteral("-P") + QString::number(i))}, {"sl", QVariant(i)}, {"t", tenant}});
        }
    }

    // Every column of a table's rows of one number, by id.
    std::vector<Row> rowsOf(const QString& table, const QString& number)
    {
        return db().rows(QStringLiteral("SELECT * FROM %1 WHERE ywdh = :n ORDER BY id").arg(table), {{"n", number}});
    }

    int count(const QString& table, const QString& where = QStringLiteral("1=1"), const Binds& binds = {})
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), binds).toInt();
    }

    // ---- backups ------------------------------------------------------------

    // The backup file restored into a new database of the name (SQLite: the
    // file becomes the database; PostgreSQL: pg_restore into an empty one).
    std::unique_ptr<Database> restore(const QString& file, const QString& name)
    {
        const ServerConfig& server = scratch().server();
        if (engine() == Engine::Sqlite) {
            if (!QFile::copy(file, server.sqliteFile(name))) return nullptr;
            return Database::open(server, name);
        }
        schema::createEmptyDatabase(server, name);
        QProcess restore;
        restore.start(QStandardPaths::findExecutable(QStringLiteral("pg_restore")),
                      {QStringLiteral("-h"), server.host, QStringLiteral("-p"), QString::number(server.port),
                       QStringLiteral("-U"), server.user, QStringLiteral("--no-password"), QStringLiteral("--no-owner"),
                       QStringLiteral("--exit-on-error"), QStringLiteral("-d"), name, file});
        restore.waitForFinished(-1);
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
        return Database::open(server, name);
    }

private:
    QTemporaryDir home_;
    QString previousFolder_;
};

}  // namespace axle::test
