#include "platform/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace axle::test {
namespace {

// An account set's connection string is read from a stored row: only a plain
// database name is opened, so it never reaches a file outside the data folder.
TEST(DatabaseUrl, OpensOnlyPlainDatabaseNames)
{
    QTemporaryDir root;
    const QString data = QDir(root.path()).filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    ServerConfig server;
    server.engine = Engine::Sqlite;
    server.dataFolder = data;

    for (const char* url : {"sqlite:../outside", "sqlite:a/b", "sqlite:", "sqlite:x y", "sqlite:1abc",
                            "postgresql://localhost:5432/../x", "postgresql://localhost:5432/a;b",
                            "postgresql://localhost:5432/"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(Database::openUrl(server, QString::fromLatin1(url)), DbError);
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 0);

    const auto opened = Database::openUrl(server, Database::urlFor(server, QStringLiteral("VAVIDO1")));
    EXPECT_EQ(opened->databaseName(), QStringLiteral("VAVIDO1"));
}

}  // namespace
}  // namespace axle::test
