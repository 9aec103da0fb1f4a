#include "platform/ServerSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace axle {
namespace {

// DBREST reaches the server that the [database] section of axle.ini names,
// as AXLE does.
TEST(RestoreSettings, TheServerComesFromTheIniBesideTheProgram)
{
    QTemporaryDir folder;
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("axle.ini"));
    const struct {
        const char* text;
        Engine engine;
        QString dataFolder, host, user;
        int port;
    } cases[] = {
        {"", Engine::Sqlite, QDir(folder.path()).filePath(QStringLiteral("Data")), {}, {}, 5432},
        {"[database]\nengine=sqlite\ndataFolder=/srv/axle\n", Engine::Sqlite, QStringLiteral("/srv/axle"), {}, {}, 5432},
        {"[database]\nengine=Postgres\nhost=db-server\nport=6543\nuser=axle\n", Engine::Postgres,
         QDir(folder.path()).filePath(QStringLiteral("Data")), QStringLiteral("db-server"), QStringLiteral("axle"), 6543},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const ServerConfig server = serverFromIni(ini, folder.path());
        EXPECT_EQ(server.engine, c.engine);
        EXPECT_EQ(server.dataFolder, c.dataFolder);
        EXPECT_EQ(server.host, c.host);
        EXPECT_EQ(server.user, c.user);
        EXPECT_EQ(server.port, c.port);
    }
}

}  // namespace
}  // namespace axle
