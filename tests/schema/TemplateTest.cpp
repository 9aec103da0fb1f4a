#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

namespace axle::test {
namespace {

class TemplateTest : public DbTest {};

TEST_P(TemplateTest, ArchiveTablesRepeatTheirSourceColumns)
{
    for (const auto& pair : schema::archivePairs()) {
        EXPECT_EQ(db().columns(pair.source, true), db().columns(pair.archive, true)) << pair.archive.toStdString();
    }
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
