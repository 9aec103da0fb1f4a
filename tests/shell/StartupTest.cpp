// The start on a built-in database that is not a whole AXLE database: it is
// refused with the program's message naming the file or the server, stays
// byte for byte as it was, and no data module is left open.

#include "shell/Startup.h"
#include "common/DatabaseOpening.h"
#include "common/TData.h"
#include "platform/SqliteFile.h"
#include "schema/TemplateMaker.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class StartupTest : public WindowDbTest {
protected:
    void TearDown() override
    {
        installData(nullptr);
        WindowDbTest::TearDown();
    }

    // The scratch database as one file, its write-ahead log folded in.
    QByteArray wholeFile()
    {
        db().exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        QFile file(scratch().server().sqliteFile(scratch().name()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

QString damagedFileText(const QString& file)
{
    return u"打开数据库失败！\n数据库文件 "_s + file + u" 已损坏或不是本系统的数据库，程序没有改动它，请从备份还原。"_s;
}

TEST_P(StartupTest, RefusesWhatIsNotAWholeAxleDatabaseAndLeavesItAsItWas)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
    QTemporaryDir folder;
    ServerConfig server = scratch().server();
    server.dataFolder = folder.path();
    const QString file = server.sqliteFile(kBuiltInDatabase);
    const QByteArray whole = wholeFile();
    const int pageSize = db().scalar(u"PRAGMA page_size"_s).toInt();
    const int usersPage = db().scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'SJWH004'"_s).toInt();
    ASSERT_GT(usersPage, 1);

    const struct {
        const char* what;
        std::function<QByteArray()> bytes;
        bool opens;
    } cases[] = {
        {"a whole AXLE database", [&] { return whole; }, true},
        {"an empty file", [] { return QByteArray(); }, false},
        {"a file cut short", [&] { return whole.left(whole.size() / 2); }, false},
        {"its header overwritten", [&]() -> QByteArray { return QByteArray(100, '\0') + whole.mid(100); }, false},
        {"a damaged page of the users' table",
         [&] {
             QByteArray damaged = whole;
             damaged.replace(qsizetype(usersPage - 1) * pageSize, pageSize, QByteArray(pageSize, '\xA5'));
             return damaged;
         },
         false},
        {"another program's database",
         [&] {
             const QString other = folder.filePath(u"other.db"_s);
             SqliteFile(other, QString()).values(u"CREATE TABLE notes (x TEXT)"_s);
             return readAll(other);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = c.bytes();
        write(file, before);
        const DataModuleStart start = openDataModule(server);
        if (c.opens) {
            EXPECT_EQ(start.refusal, QString());
            EXPECT_NO_THROW(Data());
        } else {
            EXPECT_EQ(start.refusal, damagedFileText(file));
            EXPECT_THROW(Data(), DbError);
            EXPECT_EQ(readAll(file), before);
        }
        installData(nullptr);
        for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s}) QFile::remove(file + suffix);
    }
}

// An account set's database is opened with the same checks; a missing file
// is not made.
TEST_P(StartupTest, AnAccountSetsMissingFileIsRefusedAndNotMade)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "files of SQLite";
    const ServerConfig& server = scratch().server();
    const QString missing = server.sqliteFile(u"NoSuchSet"_s);
    try {
        openAxleUrl(server, u"sqlite:NoSuchSet"_s);
        ADD_FAILURE() << "opened";
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), u"数据库文件 "_s + missing + u" 不存在。"_s);
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_NO_THROW(openAxleUrl(server, u"sqlite:"_s + scratch().name()));
}

// A PostgreSQL server that cannot be reached, one that refuses the login: the
// program's words naming the server, never the client library's. A database
// of the built-in name that is not AXLE's is refused and left empty.
TEST_P(StartupTest, NamesTheServerThatCannotBeReachedOrRefusesInChinese)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "a PostgreSQL server";
    ServerConfig unreachable = scratch().server();
    unreachable.host = u"127.0.0.1"_s;
    unreachable.port = 1;
    ServerConfig stranger = scratch().server();
    stranger.user = u"axle_no_such_login"_s;
    EXPECT_EQ(openDataModule(unreachable).refusal,
              u"打开数据库失败！\n无法连接数据库服务器 127.0.0.1:1,请检查服务器和网络后再试!"_s);
    const QString refused = openDataModule(stranger).refusal;
    EXPECT_TRUE(refused.startsWith(u"打开数据库失败！\n无法连接数据库服务器 "_s)) << refused.toStdString();
    EXPECT_FALSE(refused.contains(u"axle_no_such_login"_s)) << refused.toStdString();
    EXPECT_THROW(Data(), DbError);

    schema::dropDatabase(scratch().server(), kBuiltInDatabase);
    schema::createEmptyDatabase(scratch().server(), kBuiltInDatabase);
    EXPECT_EQ(openDataModule(scratch().server()).refusal,
              u"打开数据库失败！\n数据库服务器上的数据库 VAVIDO 不是本系统的数据库，程序没有改动它。"_s);
    EXPECT_THROW(Data(), DbError);
    {
        auto foreign = Database::open(scratch().server(), kBuiltInDatabase);
        EXPECT_EQ(foreign->scalar(u"SELECT count(*) FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
                                  "WHERE s.nspname = 'public'"_s)
                      .toInt(),
                  0);
    }
    schema::dropDatabase(scratch().server(), kBuiltInDatabase);
}

AXLE_ON_BOTH_ENGINES(StartupTest);

}  // namespace
}  // namespace axle::test
