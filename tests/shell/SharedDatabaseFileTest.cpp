// The built-in SQLite database beside another program on the same file (the
// sqlite3 shell). After each way the program opens the file, its connections
// keep the engine's locks: the other program's write inside the program's
// transaction waits and is refused as locked, the program reads the rows the
// other program committed, and once both have closed the file holds every
// row and reads whole.

#include "ShellFixture.h"

#include "common/DatabaseBackup.h"
#include "common/DatabaseOpening.h"
#include "platform/Transactions.h"
#include "shell/Startup.h"
#include "shell/TForm_user.h"
#include "shell/TForm_user_change.h"
#include "shell/TForm_xtzt.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

struct ShellRun {
    int exitCode = -1;  // the shell exits with the engine's result code of a failed statement
    QString output;
    QString error;
};

// One run of the sqlite3 shell on the file, which waits at most 100 ms for a lock.
ShellRun otherProgram(const QString& file, const QString& sql)
{
    QProcess shell;
    shell.start(u"sqlite3"_s, {file, u".timeout 100"_s, sql});
    ShellRun run;
    if (!shell.waitForFinished(-1)) {
        run.error = shell.errorString();
        return run;
    }
    if (shell.exitStatus() == QProcess::NormalExit) run.exitCode = shell.exitCode();
    run.output = QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    run.error = QString::fromUtf8(shell.readAllStandardError()).trimmed();
    return run;
}

const QString kSecondSet = u"二号店"_s;
const QString kSecondDatabase = u"SHOP2"_s;

// A data folder of the built-in database and a second account set's, both
// copies of the scratch database with a table the other program writes too.
class SharedDatabaseFileTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
        db().exec(u"CREATE TABLE lock_probe (id INTEGER PRIMARY KEY, who TEXT)"_s);
        db().exec(u"INSERT INTO lock_probe (who) VALUES ('base')"_s);
        db().exec(
            u"INSERT INTO FZ001 (ztm, sjk, ljc, sj, bs, sfsy) VALUES (:ztm, :sjk, :ljc, '2026-01-01 08:00:00', "
            "'N', 'Y')"_s,
            {{u"ztm"_s, kSecondSet}, {u"sjk"_s, kSecondDatabase}, {u"ljc"_s, QString(u"sqlite:"_s + kSecondDatabase)}});
    }

    // A fresh data folder for one case.
    void makeDataFolder()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        server_ = scratch().server();
        server_.dataFolder = folder_->path();
        for (const QString& name : {kBuiltInDatabase, kSecondDatabase})
            ASSERT_TRUE(backupDatabase(db(), server_.sqliteFile(name)));
    }

    QString builtInFile() const { return server_.sqliteFile(kBuiltInDatabase); }

    void start() { ASSERT_EQ(openDataModule(server_).refusal, QString()); }

    // Through the chooser and the login window, as at the start.
    void signInToSecondSet()
    {
        platform().onModal<TForm_user>([](TForm_user& w) {
            w.yhmc->setEditText(u"Clerk"_s);
            w.yhmm->setText(u"pw-1"_s);
            QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
        });
        TForm_xtzt chooser;
        chooser.show();
        chooser.GridEh_zt->selectWhere([](const AccountSet& set) { return set.ztm == kSecondSet; });
        QTest::mouseClick(chooser.BtnOk, Qt::LeftButton);
        ASSERT_EQ(Data().Conn().databaseName(), kSecondDatabase);
    }

    // The change of operator with the built-in set highlighted by a click,
    // signed in there.
    void changeOperatorToBuiltInSet()
    {
        platform().onModal<TForm_user_change>([](TForm_user_change& w) {
            QTest::mouseClick(w.BtnSelect, Qt::LeftButton);
            for (int row = 0; row < w.GridEh_zt->rowCount(); ++row) {
                if (w.GridEh_zt->item(row, 0)->text() != u"系统内置帐套"_s) continue;
                QTest::mouseClick(w.GridEh_zt->viewport(), Qt::LeftButton, {},
                                  w.GridEh_zt->visualItemRect(w.GridEh_zt->item(row, 0)).center());
            }
            EXPECT_EQ(w.L_zt->text(), u"登录帐套：系统内置帐套"_s);
            w.yhmc->setEditText(u"Clerk"_s);
            w.yhmm->setText(u"pw-1"_s);
            QTest::mouseClick(w.BtnLogin, Qt::LeftButton);
        });
        TForm_user_change change;
        EXPECT_EQ(Platform::instance().execModal(&change), QDialog::Accepted);
        ASSERT_EQ(Data().Conn().databaseName(), kBuiltInDatabase);
    }

    // The other program beside the program's connection on the file.
    static void expectBothShareTheFile(Database& axle, const QString& file)
    {
        // The other program reads and closes: had the program's locks gone,
        // it would take itself for the file's last user and delete the log
        // and the index the program's connections go on writing into.
        const ShellRun read = otherProgram(file, u"SELECT count(*) FROM lock_probe"_s);
        EXPECT_EQ(read.exitCode, 0) << read.error.toStdString();
        {
            Transaction tx(axle);
            axle.exec(u"INSERT INTO lock_probe (who) VALUES ('axle')"_s);
            const ShellRun refused = otherProgram(file, u"INSERT INTO lock_probe (who) VALUES ('refused')"_s);
            EXPECT_EQ(refused.exitCode, 5);  // SQLITE_BUSY
            EXPECT_TRUE(refused.error.contains(u"database is locked"_s)) << refused.error.toStdString();
            tx.commit();
        }
        const ShellRun written = otherProgram(file, u"INSERT INTO lock_probe (who) VALUES ('other')"_s);
        EXPECT_EQ(written.exitCode, 0) << written.error.toStdString();
        EXPECT_EQ(axle.scalar(u"SELECT count(*) FROM lock_probe WHERE who = 'other'"_s).toInt(), 1);
    }

    std::unique_ptr<QTemporaryDir> folder_;
    ServerConfig server_;
    std::unique_ptr<Database> second_;
};

TEST_P(SharedDatabaseFileTest, EveryWayOfOpeningTheFileKeepsItsLocks)
{
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"the start", [&] { start(); }},
        {"a reconnect to the built-in database",
         [&] {
             start();
             Data().reconnect(Database::urlFor(server_, kSecondDatabase));
             Data().reconnect(Database::urlFor(server_, kBuiltInDatabase));
         }},
        {"the change of operator to the built-in set",
         [&] {
             start();
             signInToSecondSet();
             if (!::testing::Test::HasFatalFailure()) changeOperatorToBuiltInSet();
         }},
        {"a connection opened beside it with the file's checks",
         [&] {
             start();
             second_ = openAxleDatabase(server_, kBuiltInDatabase);
         }},
        {"a backup",
         [&] {
             start();
             EXPECT_TRUE(backupDatabase(Data().Conn(), QDir(folder_->path()).filePath(u"backup"_s)));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        makeDataFolder();
        w.open();
        if (HasFatalFailure()) return;
        expectBothShareTheFile(Data().Conn(), builtInFile());
        mainWindow().hide();
        resetProgramEnd();
        second_.reset();
        installData(nullptr);
        // Both closed: the file holds every row.
        const QString rows = otherProgram(
                                 builtInFile(),
                                 u"SELECT group_concat(who, ',') FROM (SELECT who FROM lock_probe ORDER BY id)"_s)
                                 .output;
        EXPECT_EQ(rows.toStdString(), "base,axle,other");
        EXPECT_EQ(otherProgram(builtInFile(), u"PRAGMA integrity_check"_s).output.toStdString(), "ok");
    }
}

AXLE_ON_BOTH_ENGINES(SharedDatabaseFileTest);

}  // namespace
}  // namespace axle::test
