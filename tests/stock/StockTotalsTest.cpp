// The whole stock list's kept count and sums follow every kind of write to
// the stock rows on both engines, equal a scan of the rows, survive an
// upgrade and a fold, and never make two workstations wait for each other.

#include "schema/SearchIndexes.h"
#include "schema/StockTotals.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class StockTotalsTest : public DbTest {
protected:
    // count, sl, jhje, xsje, qcsl as texts with four places.
    static QString figures(const Row& row)
    {
        QStringList parts{QString::number(row.value(u"grid_count"_s).toLongLong())};
        for (const char* column : {"sl", "jhje", "xsje", "qcsl"})
            parts << QString::number(row.value(QLatin1String(column)).toDouble(), 'f', 4);
        return parts.join(u' ');
    }
    QString kept(Database& on) { return figures(on.rows(schema::stockTotalsQuery()).front()); }
    QString kept() { return kept(db()); }
    QString scanned()
    {
        return figures(db().rows(u"SELECT count(*) AS grid_count, COALESCE(sum(sl), 0) AS sl, COALESCE(sum(jhje), 0) AS jhje, "
                                 "COALESCE(sum(xsje), 0) AS xsje, COALESCE(sum(qcsl), 0) AS qcsl FROM KCGL001"_s)
                           .front());
    }
    void add(const QString& code, double sl, double jhdj, double xsdj, const QString& tenant = u"T1"_s)
    {
        db().exec(u"INSERT INTO KCGL001 (pjbm, pjmc, sl, qcsl, jhdj, xsdj, SOFT_ZFDMC) VALUES (:c, :c, :sl, :sl, :j, :x, :t)"_s,
                  {{u"c"_s, code}, {u"sl"_s, sl}, {u"j"_s, jhdj}, {u"x"_s, xsdj}, {u"t"_s, tenant}});
    }
};

TEST_P(StockTotalsTest, KeptFiguresFollowEveryWriteAsAScanWouldCountThem)
{
    EXPECT_EQ(kept(), u"0 0.0000 0.0000 0.0000 0.0000"_s);
    add(u"A"_s, 3, 2.5, 4);
    add(u"B"_s, 1.25, 10, 12, u"T2"_s);
    db().exec(u"INSERT INTO KCGL001 (pjbm) VALUES ('no figures')"_s);
    const struct {
        const char* what;
        QString statement;
    } writes[] = {
        {"several rows at once", u"INSERT INTO KCGL001 (pjbm, sl, jhdj, xsdj, qcsl, SOFT_ZFDMC) "
                                 "SELECT pjbm || '2', sl, jhdj, xsdj, qcsl, SOFT_ZFDMC FROM KCGL001"_s},
        {"quantity", u"UPDATE KCGL001 SET sl = sl + 2 WHERE pjbm = 'A'"_s},
        {"cost price", u"UPDATE KCGL001 SET jhdj = 3.75 WHERE pjbm LIKE 'B%'"_s},
        {"sale price to NULL", u"UPDATE KCGL001 SET xsdj = NULL WHERE pjbm = 'A2'"_s},
        {"opening quantity", u"UPDATE KCGL001 SET qcsl = 7 WHERE SOFT_ZFDMC = 'T2'"_s},
        {"name only", u"UPDATE KCGL001 SET pjmc = 'renamed'"_s},
        {"nothing matched", u"UPDATE KCGL001 SET sl = 9 WHERE pjbm = 'none'"_s},
        {"one tenant's rows go", u"DELETE FROM KCGL001 WHERE SOFT_ZFDMC = 'T2'"_s},
        {"quantity to zero", u"UPDATE KCGL001 SET sl = 0 WHERE pjbm = 'A2'"_s},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        db().exec(w.statement);
        EXPECT_EQ(kept(), scanned());
    }
    // Undone writes leave no trace.
    const QString before = kept();
    {
        Transaction tx(db());
        add(u"C"_s, 5, 5, 5);
        db().exec(u"UPDATE KCGL001 SET sl = 100"_s);
    }
    EXPECT_EQ(kept(), before);
    db().exec(u"DELETE FROM KCGL001"_s);
    EXPECT_EQ(kept(), u"0 0.0000 0.0000 0.0000 0.0000"_s);
}

TEST_P(StockTotalsTest, FoldingKeepsTheFiguresAndUpgradeCountsTheRowsThere)
{
    for (int i = 0; i < 300; ++i) add(u"P"_s + QString::number(i), i % 7, 1.5, 2);
    const QString before = kept();
    schema::foldStockTotals(db());
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(kept(), scanned());
    if (engine() == Engine::Postgres) {
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KCGL001_totals"_s).toInt(), 1);
    }

    // A database from before the kept figures.
    for (const char* trigger : {"KCGL001_totals_ai", "KCGL001_totals_ad", "KCGL001_totals_au"})
        db().exec(u"DROP TRIGGER "_s + QString::fromLatin1(trigger) + (engine() == Engine::Postgres ? u" ON KCGL001"_s : u""_s));
    db().exec(u"DROP TABLE KCGL001_totals"_s);
    add(u"late"_s, 4, 4, 4);
    EXPECT_FALSE(schema::searchIndexesPresent(db()));
    schema::buildSearchIndexes(db());
    EXPECT_TRUE(schema::searchIndexesPresent(db()));
    EXPECT_EQ(kept(), scanned());
    add(u"later"_s, 1, 1, 1);
    EXPECT_EQ(kept(), scanned());
}

// Two workstations post to different stock rows at once: neither waits for
// the other's transaction on the kept figures, and both count.
TEST_P(StockTotalsTest, ConcurrentPostingsDoNotWaitOnTheKeptFigures)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "SQLite has one writer at a time";
    add(u"A"_s, 1, 1, 1);
    add(u"B"_s, 1, 1, 1);
    const std::unique_ptr<Database> other = scratch().connect();
    other->exec(u"SET lock_timeout = '5s'"_s);
    Transaction first(db());
    db().exec(u"UPDATE KCGL001 SET sl = sl + 1 WHERE pjbm = 'A'"_s);
    // Would fail with a lock timeout if it had to wait for the first.
    {
        Transaction second(*other);
        other->exec(u"UPDATE KCGL001 SET sl = sl + 2 WHERE pjbm = 'B'"_s);
        other->exec(u"INSERT INTO KCGL001 (pjbm, sl) VALUES ('C', 1)"_s);
        second.commit();
    }
    first.commit();
    EXPECT_EQ(kept(*other), scanned());
    EXPECT_EQ(kept(), u"3 6.0000 5.0000 5.0000 2.0000"_s);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockTotalsTest);

}  // namespace axle::test
