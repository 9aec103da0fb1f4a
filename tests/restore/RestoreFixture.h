#pragma once

// A database of the engine with a marker row, its backup as AXLE writes it,
// and the restore server over the same server. Databases a test restores
// into are dropped again at the end.

#include "common/DatabaseBackup.h"
#include "restore/DatabaseRestore.h"
#include "platform/Transactions.h"
#include "schema/TemplateMaker.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace axle::test {

class RestoreTest : public WindowDbTest {
protected:
    void SetUp() override
    {
        WindowDbTest::SetUp();
        addVehicleModel(db(), QStringLiteral("捷达"));
        server_ = std::make_unique<restore::RestoreServer>(scratch().server());
    }

    void TearDown() override
    {
        server_.reset();
        for (const QString& name : made_) schema::dropDatabase(scratch().server(), name);
        WindowDbTest::TearDown();
    }

    restore::RestoreServer& server() { return *server_; }

    static void addVehicleModel(Database& db, const QString& name)
    {
        db.exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', :mc, 'TARNIK')"),
                {{QStringLiteral("mc"), name}});
    }

    static QStringList vehicleModels(Database& db)
    {
        QStringList names;
        for (const Row& row : db.rows(QStringLiteral("SELECT mc FROM JCDA002 WHERE lx = '车型' ORDER BY mc")))
            names << row.value(QStringLiteral("mc")).toString();
        return names;
    }

    QString file(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // The scratch database's backup, named as AXLE names it.
    QString backup()
    {
        const QString path = file(backupFileName(scratch().name(), QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
        backupDatabase(db(), path);
        return path;
    }

    // A database name for the test, dropped at the end; made from the
    // template (with a row of its own) when it is to exist already.
    QString targetName(bool existing)
    {
        const QString name = scratch().name() + QStringLiteral("_r") + QString::number(made_.size());
        made_ << name;
        if (existing) {
            schema::copyDatabase(scratch().server(), templateDatabase(engine()), name);
            addVehicleModel(*Database::open(scratch().server(), name), QStringLiteral("桑塔纳"));
        }
        return name;
    }

    bool exists(const QString& name) { return schema::databaseExists(scratch().server(), name); }

    // PostgreSQL: a reader of JCDA002 in the database, in its transaction for
    // the object's life; pg_restore's drop of the table waits for it.
    struct Reader {
        Reader(const ServerConfig& server, const QString& name) : db(Database::open(server, name)), reading(*db)
        {
            db->exec(QStringLiteral("LOCK TABLE JCDA002 IN ACCESS SHARE MODE"));
        }
        std::unique_ptr<Database> db;
        Transaction reading;
    };
    // Does a connection to the database wait for a lock (a restore, for the reader)?
    bool waitsForALock(const QString& name)
    {
        return db().scalar(
                       QStringLiteral(
                           "SELECT count(*) FROM pg_stat_activity WHERE datname = :name AND wait_event_type = 'Lock'"),
                       {{QStringLiteral("name"), name}})
                   .toInt()
            > 0;
    }
    QStringList modelsIn(const QString& name) { return vehicleModels(*Database::open(scratch().server(), name)); }

    // Backs up a fresh database that the statements make, as AXLE would, and
    // checks that it is no backup: refused over an existing database, which stays
    // as it was, and under a new name, which stays absent.
    void expectNoBackup(const QStringList& statements)
    {
        const QString other = targetName(false);
        schema::createEmptyDatabase(scratch().server(), other);
        QString otherBackup;
        {
            auto foreign = Database::open(scratch().server(), other);
            for (const QString& statement : statements) foreign->exec(statement);
            otherBackup = file(other + QStringLiteral("_2024-03-15 10.30.00"));
            backupDatabase(*foreign, otherBackup);
        }
        EXPECT_FALSE(restore::isRestorableBackup(scratch().server(), otherBackup));
        const QString existing = targetName(true);
        EXPECT_EQ(server().restore(otherBackup, existing).outcome, restore::RestoreOutcome::BadBackup);
        EXPECT_EQ(modelsIn(existing), QStringList{QStringLiteral("桑塔纳")});
        const QString fresh = targetName(false);
        EXPECT_EQ(server().restore(otherBackup, fresh).outcome, restore::RestoreOutcome::BadBackup);
        EXPECT_FALSE(exists(fresh));
    }

private:
    QTemporaryDir folder_;
    QStringList made_;
    std::unique_ptr<restore::RestoreServer> server_;
};

}  // namespace axle::test
