#include "MaintenanceFixture.h"

#include "admin/Backups.h"
#include "admin/TForm_sjwh_backdata.h"
#include "admin/TForm_sjwh_backdata_list.h"
#include "common/DatabaseBackup.h"
#include "support/PressingCancel.h"

#include <QProcess>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::admin;

TEST(BackupPlaces, OnDemandFolderAndOwnFiles)
{
    EXPECT_EQ(onDemandBackupFolder(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(onDemandBackupFolder(QStringLiteral("/opt/axle")), QStringLiteral("/opt/axle/BackUp"));
    const struct {
        const char* file;
        bool own;
    } cases[] = {{"VAVIDO_2024-03-15 10.30.00", true}, {"vavido1_2024-01-02 08.00.00", true}, {"x-VaViDo", true},
                 {"notes.txt", false},                 {"VAVID_2024", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(isOwnBackupFile(QString::fromUtf8(c.file), QStringLiteral("VAVIDO")), c.own);
    }
}

class BackupWindowsTest : public MaintenanceSession {
protected:
    QString expectedName() { return scratch().name() + QStringLiteral("_2024-03-15 10.30.00"); }
};

// What stopped backups left: the unfinished files of a program of this host
// that has ended go with the next backup into the folder; those of a running
// program and of another host stay.
TEST_P(BackupWindowsTest, TheNextBackupRemovesWhatEndedBackupsLeft)
{
    const QString folder = QDir(home()).filePath(QStringLiteral("leftovers"));
    QDir().mkpath(folder);
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const QString endedPid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const QString running = QFileInfo(unfinishedFile(QDir(folder).filePath(QStringLiteral("VAVIDO_2024-03-14 09.00.00")))).fileName();
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    QString gone = running;
    gone.replace(QLatin1Char('+') + ownPid + QLatin1Char('-'), QLatin1Char('+') + endedPid + QLatin1Char('-'));
    const QString otherHost = QStringLiteral(".unfinished-another-host+") + endedPid + QStringLiteral("-VAVIDO_2024-03-14 09.00.00");
    for (const QString& name : QStringList{running, gone, gone + QStringLiteral("-journal"), otherHost}) {
        QFile leftover(QDir(folder).filePath(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    ASSERT_EQ(backUpInto(db(), folder, expectedName()), BackupOutcome::Written);
    QStringList kept = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    kept.sort();
    QStringList expected{running, otherHost, expectedName()};
    expected.sort();
    EXPECT_EQ(kept, expected);
}

TEST_P(BackupWindowsTest, ABackupIsTakenListedRestorableAndDeleted)
{
    db().exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '捷达', 'TARNIK')"));
    const QString chosen = QDir(home()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(chosen);

    TForm_sjwh_backdata w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("数据库备份"));
    EXPECT_EQ(w.Edit_lj->text(), backupDir());
    EXPECT_EQ(w.Edit_wjm->text(), expectedName());
    EXPECT_TRUE(w.Edit_lj->isReadOnly() && w.Edit_wjm->isReadOnly());
    platform().answerFile(chosen);
    QTest::mouseClick(w.BtnLj, Qt::LeftButton);
    EXPECT_EQ(platform().fileDialogs().back().request.caption, QStringLiteral("请选择数据库要备份到的文件夹!"));
    EXPECT_EQ(w.Edit_lj->text(), chosen);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));  // F1 is a shortcut of the active window
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(platform().messageTexts(), QStringList{"恭喜你，数据库备份成功！"});
    const QString file = QDir(chosen).filePath(expectedName());
    ASSERT_TRUE(QFile::exists(file));

    // The file restores into a database with the same rows.
    const QString restoredName = scratch().name() + QStringLiteral("_restored");
    {
        auto restored = restore(file, restoredName);
        ASSERT_TRUE(restored);
        for (const QString& table : {QStringLiteral("SJWH004"), QStringLiteral("JCDA002"), QStringLiteral("FZ001")}) {
            const QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
            EXPECT_EQ(restored->scalar(sql).toInt(), db().scalar(sql).toInt()) << table.toStdString();
        }
        EXPECT_EQ(restored->scalar(QStringLiteral("SELECT mc FROM JCDA002 WHERE lx = '车型'")).toString(), QStringLiteral("捷达"));
    }
    schema::dropDatabase(scratch().server(), restoredName);

    // The list offers every file of the folder but a backup stopped half-way,
    // and deletes only backups of this system.
    {
        QFile other(QDir(chosen).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        QFile unfinished(unfinishedFile(QDir(chosen).filePath(scratch().name() + QStringLiteral("_2024-03-15 10.31.00"))));
        ASSERT_TRUE(unfinished.open(QIODevice::WriteOnly));
        QFile hidden(QDir(chosen).filePath(QStringLiteral(".") + scratch().name().toUpper() + QStringLiteral("_old")));
        ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
        QDir(chosen).mkpath(scratch().name() + QStringLiteral("_folder"));
    }
    TForm_sjwh_backdata_list list;
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("数据库备份列表"));
    EXPECT_EQ(list.Edit_lj->text(), backupDir());
    EXPECT_EQ(list.ListBox_wj->count(), 0);
    platform().answerFile(chosen);
    QTest::mouseClick(list.BtnLj, Qt::LeftButton);
    EXPECT_EQ(platform().fileDialogs().back().request.caption, QStringLiteral("请选择数据库备份的文件夹!"));
    QTest::mouseClick(list.BtnRead, Qt::LeftButton);
    const auto listed = [&] {
        QStringList names;
        for (int i = 0; i < list.ListBox_wj->count(); ++i) names << list.ListBox_wj->item(i)->text();
        return names;
    };
    const QString hiddenName = QStringLiteral(".") + scratch().name().toUpper() + QStringLiteral("_old");
    EXPECT_EQ(listed(), (QStringList{hiddenName, expectedName(), QStringLiteral("notes.txt")}));

    list.ListBox_wj->setCurrentRow(listed().indexOf(QStringLiteral("notes.txt")));
    QTest::mouseClick(list.BtnDel, Qt::LeftButton);
    list.ListBox_wj->setCurrentRow(listed().indexOf(expectedName()));
    platform().answer(MessageAnswer::No, QStringLiteral("你是否要删除备份的数据库文件？"));
    QTest::mouseClick(list.BtnDel, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file));
    for (const QString& name : {expectedName(), hiddenName}) {
        list.ListBox_wj->setCurrentRow(listed().indexOf(name));
        platform().answer(MessageAnswer::Yes, QStringLiteral("你是否要删除备份的数据库文件？"));
        QTest::mouseClick(list.BtnDel, Qt::LeftButton);
    }
    EXPECT_EQ(listed(), QStringList{QStringLiteral("notes.txt")});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(platform().messageTexts().mid(1),
              (QStringList{"对不起,你选择的不是本软件的数据库,不能删除！", "你是否要删除备份的数据库文件？",
                           "你是否要删除备份的数据库文件？", "你是否要删除备份的数据库文件？"}));
}

// The list on the data folder: the database the program is on keeps its
// file, its log and its index, and goes on working.
TEST_P(BackupWindowsTest, TheListKeepsTheFilesOfADatabaseInUse)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
    const QString database = scratch().server().sqliteFile(scratch().name());
    TForm_sjwh_backdata_list list;
    list.show();
    platform().answerFile(scratch().server().dataFolder);
    QTest::mouseClick(list.BtnLj, Qt::LeftButton);
    QTest::mouseClick(list.BtnRead, Qt::LeftButton);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString name = QFileInfo(database + suffix).fileName();
        const auto found = list.ListBox_wj->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list.ListBox_wj->setCurrentItem(found.front());
        platform().answer(MessageAnswer::Yes, QStringLiteral("你是否要删除备份的数据库文件？"));
        QTest::mouseClick(list.BtnDel, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("数据库正在使用: ") + database);
        EXPECT_TRUE(QFile::exists(database + suffix));
    }
    db().exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '宝来', 'TARNIK')"));
    EXPECT_EQ(scratch().connect()->scalar(QStringLiteral("SELECT count(*) FROM JCDA002 WHERE mc = '宝来'")).toInt(), 1);
}

TEST_P(BackupWindowsTest, RefusalsAndFailures)
{
    const QString failed = QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在！");
    const QString bad[] = {QStringLiteral("../../tmp/x"), QStringLiteral("a b"), QStringLiteral("x;rm -rf")};
    for (const QString& name : bad) {
        // A database name that is no plain name gets no file name, and no backup.
        SCOPED_TRACE(name.toStdString());
        context().CurrentDatabase = name;
        TForm_sjwh_backdata w;
        w.show();
        EXPECT_TRUE(w.Edit_wjm->text().isEmpty());
        QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    }
    context().CurrentDatabase = scratch().name();
    TForm_sjwh_backdata w;
    w.show();
    w.Edit_lj->setText(QString());
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    w.Edit_lj->setText(QDir(home()).filePath(QStringLiteral("missing")));
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    w.Edit_lj->setText(backupDir());
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    // The same moment again: the file there is kept, the backup fails.
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"[备份文件名称]不能为空！", "[备份文件名称]不能为空！", "[备份文件名称]不能为空！",
                           "请选择数据库要备份的路径！", failed, "恭喜你，数据库备份成功！", failed}));
    EXPECT_EQ(filesIn(backupDir()), QStringList{expectedName()});
    EXPECT_TRUE(filesIn(home()).isEmpty());
}

// "取消" pressed at the backup's first step: no file is written, the older
// backup beside it stays, and the window says so.
TEST_P(BackupWindowsTest, AStoppedBackupWritesNoFileAndSaysSo)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "a small SQLite database is copied in one step";
    ASSERT_TRUE(QDir().mkpath(backupDir()));
    const QString older = scratch().name() + QStringLiteral("_2024-03-14 09.00.00");
    QFile olderFile(QDir(backupDir()).filePath(older));
    ASSERT_TRUE(olderFile.open(QIODevice::WriteOnly));
    olderFile.write("older backup");
    olderFile.close();
    PressingCancel press([](qint64, qint64) { return true; });
    TForm_sjwh_backdata w;
    w.show();
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{kBackupStoppedText});
    EXPECT_EQ(filesIn(backupDir()), QStringList{older});
    ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(olderFile.readAll(), QByteArray("older backup"));
}

AXLE_ON_BOTH_ENGINES(BackupWindowsTest);

}  // namespace
}  // namespace axle::test
