#include "RestoreFixture.h"

#include "restore/TForm_Data.h"
#include "support/PressingCancel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace axle::test {
namespace {

using namespace axle::restore;

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The window on a SQLite data folder of its own.
class RestoreWindowTest : public WindowTest {
protected:
    RestoreWindowTest() { server_.dataFolder = folder_.path(); }
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    QTemporaryDir folder_;
    ServerConfig server_;
};

TEST_F(RestoreWindowTest, ChoosingAFileFillsTheFields)
{
    const QString backupFile = path(QStringLiteral("VAVIDO_2024-03-15 10.30.00"));
    ASSERT_TRUE(QFile(backupFile).open(QIODevice::WriteOnly));
    RestoreServer connection(server_);
    TForm_Data w(connection);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("【鼎川汽配】数据库还原工具"));
    EXPECT_TRUE(w.data_1->isReadOnly() && w.data_2->isReadOnly());
    EXPECT_FALSE(w.data_3->isReadOnly());

    platform().answerFile(backupFile);
    click(w.But_1);
    EXPECT_EQ(w.data_1->text(), backupFile);
    EXPECT_EQ(w.data_2->text(), QStringLiteral("VAVIDO_2024-03-15 10.30.00"));
    EXPECT_EQ(w.data_3->text(), QStringLiteral("VAVIDO"));
    EXPECT_TRUE(platform().fileDialogs().back().request.filters.isEmpty());

    // A name of no file, or no choice, changes nothing.
    platform().answerFile(path(QStringLiteral("gone_2024")));
    click(w.But_1);
    platform().cancelFile();
    click(w.But_1);
    EXPECT_EQ(w.data_1->text(), backupFile);
    EXPECT_EQ(w.data_3->text(), QStringLiteral("VAVIDO"));
    EXPECT_TRUE(platform().messages().empty());
}

TEST_F(RestoreWindowTest, EmptyFieldsAreNamedInOrder)
{
    RestoreServer connection(server_);
    const struct {
        const char* file;
        const char* fileName;
        const char* database;
        QString message;
        int focus;  // data_1, data_2 or data_3
    } cases[] = {{"", "", "", kChooseFileText, 1},
                 {"/x/a_1", " ", "", kFileNameEmptyText, 2},
                 {"/x/a_1", "a_1", "  ", kDatabaseNameEmptyText, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        TForm_Data w(connection);
        w.show();
        w.data_1->setText(QString::fromUtf8(c.file));
        w.data_2->setText(QString::fromUtf8(c.fileName));
        w.data_3->setText(QString::fromUtf8(c.database));
        const size_t before = platform().messages().size();
        click(w.Btn_1);
        ASSERT_EQ(platform().messages().size(), before + 1);
        const Message& shown = platform().messages().back();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.caption, restore::kMessageCaption);
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        QLineEdit* fields[] = {w.data_1, w.data_2, w.data_3};
        EXPECT_EQ(w.focusWidget(), fields[c.focus - 1]);
    }
}

TEST_F(RestoreWindowTest, TheProgramEndsWithTheWindowOrWhenNoServerIsThere)
{
    platform().onModal<TForm_Data>([](TForm_Data& w) { click(w.Btn_2); });
    EXPECT_EQ(runRestoreTool(server_), 0);
    ASSERT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_TRUE(platform().messages().empty());

    server_.dataFolder = path(QStringLiteral("missing"));
    EXPECT_EQ(runRestoreTool(server_), 1);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

TEST_P(RestoreTest, TheWindowRestoresAndSaysHowItWent)
{
    const QString backupFile = backup();
    TForm_Data w(server());
    w.show();
    platform().answerFile(backupFile);
    click(w.But_1);
    const QString name = targetName(false);
    w.data_3->setText(name);
    click(w.Btn_1);
    EXPECT_EQ(platform().messageTexts(), QStringList{kRestoredText});
    EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("捷达")});

    // A file that is no backup, then a name that is no plain name.
    const QString notABackup = file(QStringLiteral("notes.txt"));
    {
        QFile out(notABackup);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("备忘");
    }
    platform().answerFile(notABackup);
    click(w.But_1);
    w.data_3->setText(name);
    click(w.Btn_1);
    w.data_3->setText(QStringLiteral("名字"));
    click(w.Btn_1);
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{kRestoredText, kRestoreFailedText, kInvalidNameText + QStringLiteral("名字")}));
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
    EXPECT_EQ(w.focusWidget(), w.data_3);
    EXPECT_EQ(modelsIn(name), QStringList{QStringLiteral("捷达")});
}

// "取消" pressed during a PostgreSQL restore: pressed while pg_restore waits
// for a reader of the target, the restore rolls back and the window says
// the database is unchanged; pressed once pg_restore has ended well, it is
// too late and the window says the restore is done.
TEST_P(RestoreTest, TheWindowSaysWhetherAStoppedRestoreChangedTheDatabase)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "on SQLite the last step of the copy still stops it";
    const QString backupFile = backup();
    const struct {
        const char* label;
        bool read;  // a reader holds JCDA002, and "取消" is pressed while the restore waits for it
        QString message;
        QString model;
    } cases[] = {{"while it waits", true, kRestoreStoppedText, QStringLiteral("桑塔纳")},
                 {"after its end", false, kRestoredText, QStringLiteral("捷达")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString name = targetName(true);
        std::optional<Reader> reader;
        if (c.read) reader.emplace(scratch().server(), name);
        PressingCancel press([&](qint64 done, qint64 total) { return c.read ? waitsForALock(name) : done == total; });
        TForm_Data w(server());
        w.show();
        platform().answerFile(backupFile);
        click(w.But_1);
        w.data_3->setText(name);
        const size_t shown = platform().messages().size();
        click(w.Btn_1);
        reader.reset();
        ASSERT_EQ(platform().messages().size(), shown + 1);
        EXPECT_EQ(platform().messages().back().text, c.message);
        EXPECT_EQ(modelsIn(name), QStringList{c.model});
    }
}

QStringList logged;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) logged << text;
}

// A restore that fails on the server (SQLite refuses to replace a database
// in use, pg_restore stops in a damaged archive) shows the program's own
// text only; the server's or tool's words, with paths, go to the log.
TEST_P(RestoreTest, AFailedRestoreShowsTheProgramsTextAndLogsTheServers)
{
    const QString backupFile = backup();
    QString chosen = backupFile;
    QString target = scratch().name();  // open in this program
    QString serverWords = QStringLiteral("数据库正在使用: ") + scratch().server().sqliteFile(scratch().name());
    if (engine() == Engine::Postgres) {
        // The start of the archive lists whole; pg_restore stops half-way.
        QFile whole(backupFile);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        chosen = file(QStringLiteral("half_2024"));
        QFile half(chosen);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(whole.readAll().chopped(int(whole.size() / 3)));
        half.close();
        target = targetName(false);
        serverWords = QStringLiteral("pg_restore");
    }
    TForm_Data w(server());
    w.show();
    platform().answerFile(chosen);
    click(w.But_1);
    w.data_3->setText(target);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    click(w.Btn_1);
    qInstallMessageHandler(previous);
    EXPECT_EQ(platform().messageTexts(), QStringList{kRestoreFailedText});
    ASSERT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged[0].contains(serverWords)) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(target)) << logged[0].toStdString();
}

}  // namespace
}  // namespace axle::test
