#include "platform/BackgroundRow.h"
#include "support/SourceTree.h"
#include "purchasing/PurchaseIssue.h"
#include "schema/OpenRegistrations.h"
#include "schema/Procedures.h"
#include "support/Session.h"

#include "common/StockMatch.h"

#include <QProcess>
#include <QTemporaryDir>

#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// A PostgreSQL cluster of this test program's own, which the tests restart
// (the other test programs keep the shared one); every database of this
// program is made on it.
class OwnCluster {
public:
    OwnCluster()
    {
        // "export AXLE_PG_HOST=... AXLE_PG_PORT=... AXLE_PG_USER=..."
        const QStringList words = run(u"start"_s).trimmed().split(u' ', Qt::SkipEmptyParts);
        for (const QString& word : words.mid(1)) {
            const qsizetype equals = word.indexOf(u'=');
            qputenv(word.left(equals).toLatin1().constData(), word.mid(equals + 1).toUtf8());
        }
    }
    ~OwnCluster() { run(u"stop"_s); }
    // Stops the server, ending every connection, and starts it again.
    void restart() { run(u"restart"_s); }

private:
    QString run(const QString& command)
    {
        QProcess script;
        script.start(axle::test::sourcePath(QStringLiteral("scripts/pg-cluster")), {command, folder_});
        if (!script.waitForFinished(-1) || script.exitCode() != 0)
            throw DbError(u"pg-cluster "_s + command + u": "_s + QString::fromUtf8(script.readAllStandardError()));
        return QString::fromUtf8(script.readAllStandardOutput());
    }

    QTemporaryDir dir_;
    QString folder_ = dir_.path();  // given to the server's user by the script
};

OwnCluster* cluster = nullptr;

const QString kSupplier = u"华通配件"_s;

class ServerRestartTest : public SessionTest {
protected:
    static void SetUpTestSuite() { cluster = new OwnCluster; }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = u"JJRK"_s;
        p.rksfsh = u"2"_s;
    }

    // A parked receipt of that many lines, each of its own part, 2 at 5.00.
    vouchers::VoucherHeader receipt(const QString& ywdh, int lines)
    {
        const Binds key{{u"ywdh"_s, ywdh}, {u"tenant"_s, kTenantCode}};
        db().exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
                  "VALUES (:ywdh, '1', 0, :tenant, 'X', '别人')"_s,
                  key);
        Binds binds = key;
        binds.insert(u"lines"_s, lines);
        db().exec(u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, dw, ck, sl, jhdj, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
                  "SELECT :ywdh, 'P-' || n, '配件' || n, '个', 'A', 2, 5, '0', :tenant, 'X', '别人' "
                  "FROM generate_series(1, CAST(:lines AS INTEGER)) AS n"_s,
                  binds);
        vouchers::VoucherHeader h;
        h.ywdh = ywdh;
        h.ywrq = QDate(2024, 3, 14);
        h.partner = kSupplier;
        h.partnerPinyin = u"HTPJ"_s;
        h.paymentKind = u"现金"_s;
        h.paymentFlag = u"0"_s;
        h.invoiceKind = u"增值税发票"_s;
        h.taxRate = 17_money;
        h.clerk = context().CurrentUserName;
        h.total = Money::fromUnits(qint64(lines) * 100000);
        return h;
    }
    void issue(const vouchers::VoucherHeader& h)
    {
        purchasing::issuePurchaseVoucher(db(), context(), h, {}, purchasing::IssueMode::Direct, clockTime());
    }

    // "state lines posted, stock rows, stock quantity" of a receipt, read on a
    // connection of its own.
    QString booked(const QString& ywdh)
    {
        const auto other = scratch().connect();
        const Binds key{{u"ywdh"_s, ywdh}, {u"tenant"_s, kTenantCode}};
        return other->scalar(u"SELECT (SELECT rk_bs FROM JHGL001 WHERE ywdh = :ywdh AND SOFT_ZFDMC = :tenant) || ' ' || "
                             "(SELECT count(*) FROM JHGL002 WHERE ywdh = :ywdh AND SOFT_ZFDMC = :tenant AND rk_bs = '1') "
                             "|| ' ' || (SELECT count(*) FROM KCGL001) || ' ' || (SELECT CAST(COALESCE(sum(sl), 0) AS INTEGER) FROM KCGL001)"_s,
                             key)
            .toString();
    }
};

// Restarted between two operations: the next one works, no raw engine text
// reaches the user, this program's open vouchers stay its own, and the
// connections opened before (a second one, the footer's) work on.
TEST_P(ServerRestartTest, TheOperationAfterARestartWorks)
{
    ASSERT_EQ(schema::PR_TempTable_Out(db(), u"RK-OPEN"_s, kTenantCode, context().WorkstationIP), 0);
    issue(receipt(u"RK-1"_s, 2));
    const auto second = scratch().connect();
    ASSERT_EQ(second->scalar(u"SELECT count(*) FROM JHGL001"_s).toInt(), 1);

    cluster->restart();

    EXPECT_NO_THROW(issue(receipt(u"RK-2"_s, 3)));
    EXPECT_EQ(booked(u"RK-2"_s), u"2 3 3 10"_s);
    const auto elsewhere = scratch().connect();
    EXPECT_EQ(schema::registerOpenVoucher(*elsewhere, u"RK-OPEN"_s, kTenantCode,
                                          {u"10.0.0.99"_s, u"elsewhere"_s, 1, u"another program"_s}),
              1);
    EXPECT_EQ(second->scalar(u"SELECT count(*) FROM JHGL001"_s).toInt(), 2);
    BackgroundRow footer(db(), u"SELECT count(*) FROM KCGL001"_s, {});
    ASSERT_EQ(footer.row().size(), 1);
    EXPECT_EQ(footer.row().at(0).toInt(), 3);
}

// A connection of its own that holds a lock the posting of a receipt waits
// for half-way (the supplier's registration, after the stock), in a prepared
// transaction, which a restart keeps: the posting meets the restart every
// time it runs until the lock is let go.
class PostingBlocker {
public:
    explicit PostingBlocker(ScratchDatabase& scratch) : scratch_(scratch) {}

    // In a thread of its own: restarts the server while the posting waits,
    // that many times, then lets the posting go (through, when it runs again
    // after the last restart).
    void restartUnderThePosting(int restarts, bool runsAgain)
    {
        thread_ = std::thread([this, restarts, runsAgain] {
            try {
                const auto db = scratch_.connect();
                db->exec(u"BEGIN"_s);
                db->exec(u"SELECT pg_advisory_xact_lock(CAST(:key AS BIGINT))"_s,
                         {{u"key"_s, advisoryKey(u"KHGL002\n"_s + kTenantCode + u"\n"_s + kSupplier)}});
                db->exec(u"PREPARE TRANSACTION 'blocker'"_s);
                for (int i = 0; i < restarts; ++i) {
                    waitForThePosting(*db);
                    cluster->restart();
                }
                if (runsAgain) waitForThePosting(*db);
                db->exec(u"ROLLBACK PREPARED 'blocker'"_s);
            } catch (const DbError& error) {
                failure_ = error.text();
            }
        });
    }
    // After the posting ended: what went wrong in the thread, if anything.
    QString finish()
    {
        thread_.join();
        return failure_;
    }

private:
    static void waitForThePosting(Database& db)
    {
        while (db.scalar(u"SELECT count(*) FROM pg_locks WHERE NOT granted"_s).toInt() == 0) {
        }
    }

    ScratchDatabase& scratch_;
    std::thread thread_;
    QString failure_;
};

// Restarted in the middle of a 20,000-line posting: the posting, undone by
// the server, runs once more and stands once; met by a second restart, it is
// refused with the program's message and nothing of it is written; the next
// posting works on the same workstation.
TEST_P(ServerRestartTest, APostingCutHalfWayStandsOnceOrNotAtAll)
{
    constexpr int kLines = 20000;
    {
        SCOPED_TRACE("restarted once");
        PostingBlocker blocker(scratch());
        const auto h = receipt(u"RK-1"_s, kLines);
        blocker.restartUnderThePosting(1, true);
        EXPECT_NO_THROW(issue(h));
        EXPECT_EQ(blocker.finish(), QString());
        EXPECT_EQ(booked(u"RK-1"_s), u"2 20000 20000 40000"_s);
    }
    {
        SCOPED_TRACE("restarted twice");
        PostingBlocker blocker(scratch());
        const auto h = receipt(u"RK-2"_s, kLines);
        blocker.restartUnderThePosting(2, false);
        try {
            issue(h);
            ADD_FAILURE() << "posted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), kConnectionLostText);
        }
        EXPECT_EQ(blocker.finish(), QString());
        EXPECT_EQ(booked(u"RK-2"_s), u"1 0 20000 40000"_s);

        issue(h);
        EXPECT_EQ(booked(u"RK-2"_s), u"2 20000 20000 80000"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(, ServerRestartTest, ::testing::Values(Engine::Postgres), engineParamName);

}  // namespace
}  // namespace axle::test
