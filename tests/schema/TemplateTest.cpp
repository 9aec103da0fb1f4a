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

TEST_P(TemplateTest, CharindexFindsTheKindPrefix)
{
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT charindex('XS', 'XS-20071122-001')")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT charindex('BJ', 'XS-20071122-001')")).toInt(), 0);
}

AXLE_ON_BOTH_ENGINES(TemplateTest);

}  // namespace
}  // namespace axle::test
