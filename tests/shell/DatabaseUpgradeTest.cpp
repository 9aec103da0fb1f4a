#include "shell/DatabaseUpgrade.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using DatabaseUpgradeTest = DbTest;

// A database made before the open-lock named its program gets the columns
// once; its registrations are kept.
TEST_P(DatabaseUpgradeTest, AddsTheOpenLockProgramColumnsOnce)
{
    db().exec(QStringLiteral("INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip) VALUES ('RK-1', '0001', '10.0.0.9')"));
    for (const char* column : {"myhost", "mypid", "mysession"})
        db().exec(QStringLiteral("ALTER TABLE TempTable DROP COLUMN %1").arg(QLatin1String(column)));
    upgradeOpenedDatabase(db());
    upgradeOpenedDatabase(db());
    const QStringList columns = db().columns(QStringLiteral("TempTable"));
    for (const char* column : {"myhost", "mypid", "mysession"})
        EXPECT_TRUE(columns.contains(QLatin1String(column), Qt::CaseInsensitive)) << column;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT myip FROM TempTable WHERE ywdh = 'RK-1'")).toString(),
              QStringLiteral("10.0.0.9"));
}

AXLE_ON_BOTH_ENGINES(DatabaseUpgradeTest);

}  // namespace
}  // namespace axle::test
