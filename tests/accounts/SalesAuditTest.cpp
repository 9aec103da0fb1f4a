#include "sales/SalesVoucherFixture.h"

#include "accounts/AuditCommands.h"
#include "accounts/TForm_zwgl_xscwsh.h"
#include "accounts/VoucherAudit.h"
#include "schema/OpenRegistrations.h"
#include "vouchers/VoucherIssue.h"
#include "shell/MenuCommands.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// Sales-side vouchers waiting for audit: a sale, a transfer, a quotation and
// a sales return, each of two lines on one stock row of 20, rate 13 on the header.
class SalesAuditTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        stockRow = stock(20);
        for (const QString& ywdh : {kSale, kTransfer, kQuotation, kReturn}) voucher(ywdh);
    }

    void voucher(const QString& ywdh)
    {
        header(ywdh, u"3"_s, {{"khmc", u"华通汽修"_s}, {"sl", 13}, {"zjje", 30}});
        line(ywdh, 2, 10, {{"glkc_id", stockRow}, {"ck_dd", u"0"_s}});
        line(ywdh, 1, 10, {{"glkc_id", stockRow}, {"ck_dd", u"0"_s}});
    }

    QString lineStates(const QString& ywdh)
    {
        QStringList states;
        for (const Row& r : db().rows(u"SELECT rk_bs, sl_1, zzsl FROM XSGL002 WHERE ywdh = :n ORDER BY id"_s, {{"n", ywdh}}))
            states << r.value("rk_bs").toString() + u'/' + QString::number(r.value("sl_1").toDouble()) + u'/'
                          + QString::number(r.value("zzsl").toDouble());
        return states.join(u' ');
    }

    QString listed(const QString& filter)
    {
        const AuditListQuery q = auditListQuery(context(), auditSide(VoucherFamily::Sales), filter, AuditSearch{});
        QStringList found;
        for (const Row& r : db().rows(q.sql, q.binds)) found << r.value("ywdh").toString() + u':' + r.value("djlx").toString();
        return found.join(u' ');
    }

    const AuditStamp stamp{u"财务"_s, QDate(2024, 3, 15), u"已核"_s};
    const QString kSale = u"XS-240314-0001"_s;
    const QString kTransfer = u"DB-240314-0001"_s;
    const QString kQuotation = u"BJ-240314-0001"_s;
    const QString kReturn = u"TH-240314-0001"_s;
    qint64 stockRow = 0;
};

TEST_P(SalesAuditTest, ListShowsTheKindsItCanAudit)
{
    EXPECT_EQ(listed(u"1=1"_s),
              u"XS-240314-0001:销售 DB-240314-0001:调拨 BJ-240314-0001:报价 TH-240314-0001:退货"_s);
    EXPECT_EQ(listed(u"charindex('TH',ywdh)>0"_s), u"TH-240314-0001:退货"_s);
}

TEST_P(SalesAuditTest, EachKindIsBookedOnceWithItsPosting)
{
    const struct {
        QString ywdh;
        bool audited;
        double stockAfter;
        QString lines;
    } cases[] = {
        {kSale, true, 17, u"1/2/13 1/1/13"_s},       // the deduction with the header's rate
        {kTransfer, true, 14, u"1/2/13 1/1/13"_s},   // the same deduction
        {kQuotation, true, 14, u"1/0/13 1/0/13"_s},  // lines marked, no stock
        {kReturn, true, 17, u"1/0/13 1/0/13"_s},     // the stock-back posting with the header's rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ywdh.toStdString());
        EXPECT_EQ(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), c.ywdh, stamp), c.audited);
        EXPECT_DOUBLE_EQ(stockOf(stockRow), c.stockAfter);
        EXPECT_EQ(lineStates(c.ywdh), c.lines);
        const Row h = headerRow(c.ywdh);
        EXPECT_EQ(h.value("rk_bs").toString(), c.audited ? u"4"_s : u"3"_s);
        if (!c.audited) continue;
        EXPECT_EQ(h.value("shy").toString(), u"财务"_s);
        EXPECT_EQ(h.value("shbz").toString(), u"已核"_s);
        // A second audit finds it booked and takes nothing more.
        EXPECT_FALSE(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), c.ywdh, {u"别人"_s, QDate(2024, 3, 16), {}}));
        EXPECT_DOUBLE_EQ(stockOf(stockRow), c.stockAfter);
        EXPECT_EQ(headerRow(c.ywdh).value("shy").toString(), u"财务"_s);
    }
}

// A return's audit lowers what its sold line can still take back; one that
// would take more than the line allows is refused whole and stays waiting.
TEST_P(SalesAuditTest, AuditedReturnsLowerTheSoldLine)
{
    ASSERT_TRUE(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), kSale, stamp));
    const qint64 sold = db().scalar(u"SELECT id FROM XSGL002 WHERE ywdh = :n ORDER BY id LIMIT 1"_s, {{"n", kSale}})
                            .toLongLong();
    db().exec(u"UPDATE XSGL002 SET sl_kt = 2 WHERE id = :id"_s, {{"id", sold}});
    const auto returnOf = [&](const QString& ywdh, double sl) {
        header(ywdh, u"3"_s, {{"khmc", u"华通汽修"_s}, {"sl", 13}});
        line(ywdh, sl, 10, {{"glkc_id", stockRow}, {"ck_dd", u"0"_s}, {"glth_id", sold}, {"ywdh_bj", kSale}});
    };
    returnOf(u"TH-240315-0001"_s, 2);
    returnOf(u"TH-240315-0002"_s, 1);
    EXPECT_TRUE(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), u"TH-240315-0001"_s, stamp));
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", sold}}).toDouble(), 0);
    EXPECT_THROW(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), u"TH-240315-0002"_s, stamp), vouchers::IssueRefused);
    EXPECT_EQ(headerRow(u"TH-240315-0002"_s).value("rk_bs").toString(), u"3"_s);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 17 + 2);
}

// A voucher another workstation has open is refused and nothing moves.
TEST_P(SalesAuditTest, RefusesAVoucherHeldOpenElsewhere)
{
    lockElsewhere(kSale);
    try {
        auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), kSale, stamp);
        ADD_FAILURE() << "not refused";
    } catch (const AuditRefused& refused) {
        EXPECT_EQ(refused.text(), heldOpenText(kSale));
    }
    EXPECT_EQ(headerRow(kSale).value("rk_bs").toString(), u"3"_s);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 20);
}

// The audit asks the open-lock's own question: a voucher that another running
// program holds open is refused, even a program behind this workstation's
// address (a terminal server); this program's own registration and one of a
// program that is gone are not.
TEST_P(SalesAuditTest, HeldOpenIsTheOpenLocksOwnTest)
{
    QProcess ended;  // a process that has ended: its id runs no more
    ended.start(u"true"_s, {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString host = schema::thisProgram(QString()).host;
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QString here = context().WorkstationIP;

    enum Holder { ThisProgram, AnotherProgramHere, AnotherWorkstation, GoneProgramHere };
    const struct {
        const char* what;
        Holder holder;
        bool audited;
    } cases[] = {
        {"this program", ThisProgram, true},
        {"another program at this address", AnotherProgramHere, false},
        {"a program of another workstation", AnotherWorkstation, false},
        {"a program at this address that is gone", GoneProgramHere, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ywdh = u"XS-240316-%1"_s.arg(++n);
        voucher(ywdh);
        const double stockBefore = stockOf(stockRow);
        // The other program holds its registration on a connection of its own.
        auto other = scratch().connect();
        switch (c.holder) {
        case ThisProgram: lockHere(ywdh); break;
        case AnotherProgramHere:
        case AnotherWorkstation:
            ASSERT_EQ(schema::registerOpenVoucher(*other, ywdh, context().TenantCode,
                                                  {c.holder == AnotherProgramHere ? here : u"10.0.0.99"_s, host, ownPid,
                                                   u"another program"_s}),
                      0);
            break;
        case GoneProgramHere:
            db().exec(u"INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip, myhost, mypid, mysession) "
                      "VALUES (:n, :t, :ip, :host, :pid, 'a program that is gone')"_s,
                      {{"n", ywdh}, {"t", context().TenantCode}, {"ip", here}, {"host", host}, {"pid", endedPid}});
            break;
        }
        if (c.audited) {
            EXPECT_TRUE(auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), ywdh, stamp));
            EXPECT_DOUBLE_EQ(stockOf(stockRow), stockBefore - 3);
            EXPECT_EQ(headerRow(ywdh).value("rk_bs").toString(), u"4"_s);
            continue;
        }
        try {
            auditVoucher(db(), context(), auditSide(VoucherFamily::Sales), ywdh, stamp);
            ADD_FAILURE() << "not refused";
        } catch (const AuditRefused& refused) {
            EXPECT_EQ(refused.text(), heldOpenText(ywdh));
        }
        EXPECT_EQ(headerRow(ywdh).value("rk_bs").toString(), u"3"_s);
        EXPECT_DOUBLE_EQ(stockOf(stockRow), stockBefore);
        EXPECT_EQ(lineStates(ywdh), u"0/0/0 0/0/0"_s);
    }
}

// A return or a quotation booked by another workstation after the list was
// read, or while the question is up, is refused as the sale is; nothing moves.
TEST_P(SalesAuditTest, AVoucherBookedMeanwhileIsRefusedWhateverItsKind)
{
    const auto bookElsewhere = [&](const QString& ywdh) {
        db().exec(u"UPDATE XSGL001 SET rk_bs = '4' WHERE ywdh = :n"_s, {{"n", ywdh}});
    };
    const struct {
        const char* what;
        QString ywdh;
        QString question;
        bool whileAsked;  // else after the list was read
    } cases[] = {
        {"return, after the list was read", kReturn,
         u"退货金额: 30.00\n付款方式: \n发票类型: \n\n您确认审核单号为[TH-240314-0001]的退货业务单据吗?"_s, false},
        {"return, while the question is up", kReturn,
         u"退货金额: 30.00\n付款方式: \n发票类型: \n\n您确认审核单号为[TH-240314-0001]的退货业务单据吗?"_s, true},
        {"quotation, while the question is up", kQuotation, u"您确认审核单号为[BJ-240314-0001]的业务单据吗?"_s, true},
        {"sale, while the question is up", kSale,
         u"总 金 额: 30.00\n付款方式: \n发票类型: \n\n您确认审核单号为[XS-240314-0001]的业务单据吗?"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(u"UPDATE XSGL001 SET rk_bs = '3'"_s);
        TForm_zwgl_xscwsh w;
        w.AuditFilter = u"ywdh = '"_s + c.ywdh + u"'"_s;
        w.show();
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        if (!c.whileAsked) bookElsewhere(c.ywdh);
        platform().answer(MessageAnswer::Yes, c.question, [&] {
            if (c.whileAsked) bookElsewhere(c.ywdh);
        });
        const qsizetype before = platform().messageTexts().size();
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(platform().messageTexts().mid(before),
                  (QStringList{c.question, u"此单据己被审核,您不能再审核!"_s}));
        EXPECT_DOUBLE_EQ(stockOf(stockRow), 20);
        EXPECT_EQ(lineStates(c.ywdh), u"0/0/0 0/0/0"_s);
    }
}

// Two workstations auditing the same vouchers at once book each once.
TEST_P(SalesAuditTest, TwoConnectionsAuditingAtOncePostOnce)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "several workstations run on PostgreSQL";
    QStringList numbers;
    for (int i = 0; i < 6; ++i) {
        numbers << u"XS-240315-%1"_s.arg(i);
        voucher(numbers.back());
    }
    std::atomic<int> booked{0};
    auto audit = [&] {
        auto conn = scratch().connect();
        for (const QString& ywdh : numbers)
            if (auditVoucher(*conn, context(), auditSide(VoucherFamily::Sales), ywdh, stamp)) ++booked;
    };
    std::thread a(audit), b(audit);
    a.join();
    b.join();
    EXPECT_EQ(booked.load(), 6);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 20 - 6 * 3);
}

// The navigation panel's entry opens the window searched for its kind; the
// audit asks with the amounts, books the transfer and says so.
TEST_P(SalesAuditTest, PanelEntryOpensTheWindowAndAudits)
{
    registerAuditCommands();
    platform().onModal<TForm_zwgl_xscwsh>([&](TForm_zwgl_xscwsh& w) {
        EXPECT_EQ(w.windowTitle(), u"销售财务审核"_s);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        EXPECT_EQ(w.GridEh_list->value(u"ywdh"_s).toString(), kTransfer);
        EXPECT_EQ(w.GridEh_lines->recordCount(), 2);
        platform().answer(MessageAnswer::Yes,
                          u"总 金 额: 30.00\n付款方式: \n发票类型: \n\n您确认审核单号为[DB-240314-0001]的业务单据吗?"_s);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().last(), u"审核成功,配件己成功出库!"_s);
        EXPECT_EQ(w.GridEh_list->recordCount(), 0);
        w.reject();
    });
    MenuPass pass;
    pass.AuditFilter = u"charindex('DB',ywdh)>0"_s;
    pass.QueryFirst = true;
    menuCommand(u"Z6_1"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 17);
    registerMenuCommand(u"Z6_1"_s, {});
}

AXLE_ON_BOTH_ENGINES(SalesAuditTest);

}  // namespace
}  // namespace axle::test
