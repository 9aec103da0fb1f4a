#include "schema/Rows.h"
#include "schema/SearchIndexes.h"
#include "shell/DatabaseUpgrade.h"
#include "shell/PendingWork.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// The navigation panel's counts read partial indexes; they must count what
// the tables hold, and a database made before the indexes gets them.
class PendingWorkIndexTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = kTenantCode;
        const struct {
            const char* number;
            const char* state;
            const char* due;  // empty: none
            const char* credit;
            double amount, paid;
            const char* tenant;
        } sales[] = {
            {"XS-1", "2", "2024-03-01", "1", 100, 0, "TARNIK"},       // chased
            {"TH-1", "4", "2024-03-15", "1", -50, 0, "TARNIK"},       // chased, due today
            {"XS-2", "2", "2024-03-01", "1", 100, 100, "TARNIK"},     // settled
            {"XS-3", "2", "2024-03-01", "1", 100, 99.996, "TARNIK"},  // settled to the cent
            {"XS-4", "2", "2024-03-16", "1", 100, 0, "TARNIK"},       // not due yet
            {"XS-5", "2", "2024-03-01", "0", 100, 0, "TARNIK"},       // not on credit
            {"BJ-1", "4", "2024-03-01", "1", 80, 0, "TARNIK"},        // a quotation
            {"XS-6", "3", "2024-03-01", "1", 100, 0, "TARNIK"},       // awaiting audit, not chased
            {"XS-7", "3", "", "0", 10, 0, "TARNIK"},
            {"DB-1", "3", "", "0", 10, 0, "TARNIK"},
            {"TH-2", "1", "", "0", 10, 0, "TARNIK"},                  // parked
            {"XS-8", "3", "2024-03-01", "1", 100, 0, "OTHER"},
            {"XS-9", "2", "2024-03-01", "1", 100, 0, "OTHER"},
        };
        for (const auto& s : sales) {
            Binds row{{u"ywdh"_s, QString::fromLatin1(s.number)}, {u"rk_bs"_s, QString::fromLatin1(s.state)},
                      {u"hkbs"_s, QString::fromLatin1(s.credit)}, {u"zjje"_s, s.amount}, {u"yisje"_s, s.paid},
                      {u"SOFT_ZFDMC"_s, QString::fromLatin1(s.tenant)}};
            if (*s.due) row.insert(u"hkrq"_s, QString::fromLatin1(s.due));
            schema::insertRow(db(), u"XSGL001"_s, row);
        }
        const char* receipts[][3] = {{"RK-1", "3", "TARNIK"}, {"RK-2", "3", "TARNIK"}, {"RT-1", "3", "TARNIK"},
                                     {"DH-1", "2", "TARNIK"}, {"RD-1", "4", "TARNIK"}, {"RD-2", "3", "OTHER"}};
        for (const auto& r : receipts)
            schema::insertRow(db(), u"JHGL001"_s,
                              {{u"ywdh"_s, QString::fromLatin1(r[0])}, {u"rk_bs"_s, QString::fromLatin1(r[1])},
                               {u"SOFT_ZFDMC"_s, QString::fromLatin1(r[2])}});
        const char* stock[][3] = {{"10", "9", ""}, {"2", "", "10"}, {"5", "abc", "x"}, {"5", " 5", "5.0"}};
        for (const auto& s : stock)
            schema::insertRow(db(), u"KCGL001"_s,
                              {{u"pjmc"_s, u"刹车片"_s}, {u"sl"_s, QString::fromLatin1(s[0]).toDouble()},
                               {u"kcsx"_s, QString::fromLatin1(s[1])}, {u"kcxx"_s, QString::fromLatin1(s[2])},
                               {u"SOFT_ZFDMC"_s, kTenantCode}});
    }

    QList<int> counts()
    {
        QList<int> list;
        for (const PendingWorkItem& item : pendingWorkItems())
            list << countPendingWork(db(), context_, item.kind, kToday);
        return list;
    }

    // The engine's plan of a count, told to prefer indexes (a table of a few
    // rows is otherwise read whole on PostgreSQL). PostgreSQL prepares no
    // EXPLAIN: the test's own values go in as literals.
    QString plan(PendingWork kind)
    {
        const BoundCondition query = pendingWorkQuery(engine(), context_, kind, kToday);
        QString text = query.text;
        for (auto bind = query.binds.cbegin(); bind != query.binds.cend(); ++bind)
            text.replace(u':' + bind.key(), u'\'' + bind.value().toString() + u'\'');
        const bool sqlite = engine() == Engine::Sqlite;
        if (!sqlite) db().exec(u"SET enable_seqscan = off"_s);
        QStringList lines;
        for (const Row& row : db().rows((sqlite ? u"EXPLAIN QUERY PLAN "_s : u"EXPLAIN "_s) + text))
            lines << row.value(sqlite ? u"detail"_s : u"query plan"_s).toString();
        if (!sqlite) db().exec(u"RESET enable_seqscan"_s);
        return lines.join(u'\n');
    }

    static inline const QDate kToday{2024, 3, 15};
    UserContext context_;
};

// In the order of pendingWorkItems: chase, overstock, shortage, then the audits.
const QList<int> kExpected = {2, 1, 1, 2, 1, 0, 0, 2, 0, 0, 1};

TEST_P(PendingWorkIndexTest, CountsReadTheirIndexesAndCountWhatTheTablesHold)
{
    const struct {
        PendingWork kind;
        const char* index;
    } planned[] = {
        {PendingWork::SalesChase, "ix_XSGL001_chase"},      {PendingWork::Overstock, "ix_KCGL001_over"},
        {PendingWork::Shortage, "ix_KCGL001_short"},        {PendingWork::SalesAudit, "ix_XSGL001_audit"},
        {PendingWork::ReturnAudit, "ix_XSGL001_audit"},     {PendingWork::ReceiptAudit, "ix_JHGL001_audit"},
        {PendingWork::PurchaseReturnAudit, "ix_JHGL001_audit"},
    };
    for (const auto& p : planned) {
        const QString text = plan(p.kind);
        EXPECT_TRUE(text.contains(QLatin1String(p.index), Qt::CaseInsensitive)) << p.index << "\n" << text.toStdString();
    }
    EXPECT_EQ(counts(), kExpected);

    // Without the indexes, as a database made before them: the same counts;
    // opening it builds them once, and they count the same.
    for (const char* index : {"ix_XSGL001_chase", "ix_XSGL001_audit", "ix_JHGL001_audit", "ix_KCGL001_over", "ix_KCGL001_short"})
        db().exec(u"DROP INDEX "_s + QString::fromLatin1(index));
    EXPECT_FALSE(schema::searchIndexesPresent(db()));
    EXPECT_EQ(counts(), kExpected);
    upgradeOpenedDatabase(db());
    EXPECT_TRUE(schema::searchIndexesPresent(db()));
    EXPECT_TRUE(plan(PendingWork::SalesChase).contains(u"ix_XSGL001_chase"_s, Qt::CaseInsensitive));
    EXPECT_EQ(counts(), kExpected);

    // The indexes follow the rows: an audit passed, a sale settled.
    db().exec(u"UPDATE XSGL001 SET rk_bs = '4' WHERE ywdh = 'XS-7'"_s);
    db().exec(u"UPDATE XSGL001 SET yisje = 100 WHERE ywdh = 'XS-1'"_s);
    EXPECT_EQ(countPendingWork(db(), context_, PendingWork::SalesAudit, kToday), 1);
    EXPECT_EQ(countPendingWork(db(), context_, PendingWork::SalesChase, kToday), 1);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(PendingWorkIndexTest);

}  // namespace axle::test
