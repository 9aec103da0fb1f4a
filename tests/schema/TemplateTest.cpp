#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

#include <QFileInfo>

namespace axle::test {
namespace {

class TemplateTest : public DbTest {};

TEST_P(TemplateTest, ArchiveTablesRepeatTheirSourceColumns)
{
    for (const auto& pair : schema::archivePairs()) {
        EXPECT_EQ(db().columns(pair.source, true), db().columns(pair.archive, true)) << pair.archive.toStdString();
    }
}

// A SQLite database a connection is on keeps its files: removed under it,
// its log would go with them while the connection writes on.
TEST_P(TemplateTest, ADatabaseAConnectionIsOnIsNotDropped)
{
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "PostgreSQL drops a database with its connections";
    const QString name = scratch().name() + QStringLiteral("_drop");
    schema::copyDatabase(scratch().server(), templateDatabase(engine()), name);
    const QString file = scratch().server().sqliteFile(name);
    {
        auto open = Database::open(scratch().server(), name);
        open->exec(QStringLiteral("CREATE TABLE kept (x INTEGER)"));
        try {
            schema::dropDatabase(scratch().server(), name);
            ADD_FAILURE() << "dropped";
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("数据库正在使用: ") + file);
        }
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
        open->exec(QStringLiteral("INSERT INTO kept (x) VALUES (1)"));
        EXPECT_EQ(open->scalar(QStringLiteral("SELECT count(*) FROM kept")).toInt(), 1);
    }
    schema::dropDatabase(scratch().server(), name);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        EXPECT_FALSE(QFileInfo::exists(file + suffix)) << suffix.toStdString();
}

TEST_P(TemplateTest, CharindexGivesTheCharacterPositionOnBothEngines)
{
    struct Case {
        const char* needle;
        const char* haystack;
        QVariant position;
    };
    const Case cases[] = {
        {"XS", "XS-20071122-001", 1},
        {"BJ", "XS-20071122-001", 0},
        {"001", "XS-20071122-001", 13},
        {"刹车", "前刹车片", 2},
        {"片", "前刹车片", 4},
        {"TH", "红旗TH-01", 3},
        {"后", "前刹车片", 0},
        {"", "XS", 1},
        {"XS", "", 0},
    };
    for (const Case& c : cases) {
        const QVariant found = db().scalar(QStringLiteral("SELECT charindex(:needle, :haystack)"),
                                           {{QStringLiteral("needle"), QString::fromUtf8(c.needle)},
                                            {QStringLiteral("haystack"), QString::fromUtf8(c.haystack)}});
        EXPECT_EQ(found.toInt(), c.position.toInt()) << c.needle << " in " << c.haystack;
    }
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT charindex('XS', NULL)")).isNull());
}

AXLE_ON_BOTH_ENGINES(TemplateTest);

}  // namespace
}  // namespace axle::test
