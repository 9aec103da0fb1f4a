/*
 * Sets a fresh database back to an older shape by hand and checks that upgradeOpenedDatabase
 * brings it up to date and keeps the rows put in before. Each test removes or replaces one part of
 * the schema, runs the upgrade twice and then looks at the result. The second run has to notice
 * that the work is done, since adding a column or an index under an existing name would fail.
 */
#include "shell/DatabaseUpgrade.h"
#include "schema/NumberIndexes.h"
#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using DatabaseUpgradeTest = DbTest;

// A database made before the open-lock named its program gets the columns
// once; its registrations are kept.
TEST_P(DatabaseUpgradeTest, AddsTheOpenLockProgramColumnsOnce)
{
    // The row goes in before the columns are dropped, so the upgrade has to add them to a table
    // that already holds data.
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

// A database whose wage year and month were texts gets them as numbers once,
// its payments kept; a month range then compares numbers ("9" before "10").
TEST_P(DatabaseUpgradeTest, MakesTheWageYearAndMonthNumbersOnce)
{
    const QString script = schema::schemaScript(db().engine());
    const qsizetype start = script.indexOf(QLatin1String("CREATE TABLE ZYGL002 ("));
    // Cuts one statement out of the script, with its closing bracket but without the semicolon.
    // With start at 100 and ");" found at 400, mid takes 301 characters, 100 to 400.
    QString create = script.mid(start, script.indexOf(QLatin1String(");"), start) + 1 - start);
    // QString::replace leaves a text without a match as it is, so this check makes sure there is
    // an integer column to turn into text.
    ASSERT_TRUE(create.contains(QLatin1String("nf INTEGER")));
    create.replace(QLatin1String("nf INTEGER"), QLatin1String("nf TEXT")).replace(QLatin1String("yf INTEGER"), QLatin1String("yf TEXT"));
    db().exec(QStringLiteral("DROP TABLE ZYGL002"));
    db().exec(create);
    // Texts compare character by character: '9' is above '12' because 9 comes after 1, and '10' is
    // below '9' for the same reason. The empty month has no number to become and is expected as
    // NULL.
    db().exec(QStringLiteral("INSERT INTO ZYGL002 (nf, yf, ygxm, yfje, sfje, SOFT_ZFDMC) VALUES "
                             "('2024', '9', '张三', 3000, 1000, '0001'), ('2024', '10', '李四', 2000, 0, '0001'), "
                             "('2024', '', '王五', 100, 0, '0001')"));
    // As texts "9" and "10" both fall outside "9" to "12".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ZYGL002 WHERE yf >= '9' AND yf <= '12'")).toInt(), 0);
    upgradeOpenedDatabase(db());
    upgradeOpenedDatabase(db());
    // Now 9 and 10 are both in the range, while a NULL month matches no comparison, so two of the
    // three rows count.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ZYGL002 WHERE yf >= :a AND yf <= :b"),
                          {{QStringLiteral("a"), 9}, {QStringLiteral("b"), 12}})
                  .toInt(),
              2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ZYGL002 WHERE yf IS NULL AND nf = 2024")).toInt(), 1);
    // The insert named no sqje, yet the kept row must show 2000, which is 3000 less 1000.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sqje FROM ZYGL002 WHERE ygxm = '张三'")).toDouble(), 2000);
    db().exec(QStringLiteral("INSERT INTO ZYGL002 (nf, yf, ygxm, SOFT_ZFDMC) VALUES (2025, 1, '赵六', '0001')"));
    // The three kept rows hold ids 1 to 3, so a row inserted without an id must get 4: numbering
    // goes on where it stood.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT max(id) FROM ZYGL002")).toInt(), 4);
}

// A database made before the business-number indexes gets them once.
TEST_P(DatabaseUpgradeTest, BuildsTheNumberIndexesOnce)
{
    // Without this starting point, the false after the drops could not be put down to the drops.
    ASSERT_TRUE(schema::numberIndexesPresent(db()));
    for (const char* table : {"JHGL001", "JHGL004", "XSGL001", "XSGL006", "KCGL004"})
        for (const char* kind : {"prefix", "order"})
            db().exec(QStringLiteral("DROP INDEX ix_%1_ywdh_%2").arg(QLatin1String(table), QLatin1String(kind)));
    EXPECT_FALSE(schema::numberIndexesPresent(db()));
    upgradeOpenedDatabase(db());
    upgradeOpenedDatabase(db());
    EXPECT_TRUE(schema::numberIndexesPresent(db()));
}

AXLE_ON_BOTH_ENGINES(DatabaseUpgradeTest);

}  // namespace
}  // namespace axle::test
