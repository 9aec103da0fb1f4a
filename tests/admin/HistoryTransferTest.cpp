#include "MaintenanceFixture.h"

#include "admin/HistoryTransfer.h"
#include "admin/TForm_sjwh_zylsjl.h"
#include "schema/Procedures.h"

#include <QTest>

#include <map>
#include <utility>

namespace axle::test {
namespace {

using namespace axle::admin;

class HistoryTransferTest : public MaintenanceSession {
protected:
    // The sales and purchase vouchers of the tenant, and one of another tenant.
    void addFixture()
    {
        addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2023-0001"), QStringLiteral("2023-10-01"), 2);
        addVoucher(VoucherFamily::Sales, QStringLiteral("TH-2023-0001"), QStringLiteral("2023-11-02"), 1);
        addVoucher(VoucherFamily::Sales, QStringLiteral("BJ-2023-0001"), QStringLiteral("2023-11-03"), 0);
        addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2023-0002"), QStringLiteral("2023-12-20"), 3, QStringLiteral("OTHER"));
        addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2023-0001"), QStringLiteral("2023-09-09"), 2);
        addVoucher(VoucherFamily::Purchase, QStringLiteral("RT-2023-0001"), QStringLiteral("2023-09-10"), 1);
    }

    // The voucher's rows (header then lines), every column.
    std::vector<Row> voucher(VoucherFamily group, VoucherPlace place, const QString& number)
    {
        const FamilyDescription& t = voucherFamily(group);
        const bool current = place == VoucherPlace::Current;
        std::vector<Row> rows = rowsOf(current ? t.header : t.archiveHeader, number);
        for (Row& line : rowsOf(current ? t.lines : t.archiveLines, number)) rows.push_back(std::move(line));
        return rows;
    }

    QStringList numbersIn(const QString& table)
    {
        QStringList numbers;
        for (const Row& r : db().rows(QStringLiteral("SELECT ywdh FROM %1 ORDER BY ywdh").arg(table))) numbers << r.value("ywdh").toString();
        return numbers;
    }

    // Another workstation holds the voucher open.
    void openElsewhere(const QString& number)
    {
        ASSERT_EQ(schema::PR_TempTable_Out(db(), number, kTenantCode, QStringLiteral("192.168.1.99")), 0);
    }

    // Booked sales of two lines each, the i-th row (from 1) numbered
    // "XS-" followed by the number's expression of i.
    void addNumberedSales(int vouchers, const QString& number)
    {
        db().exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                 "INSERT INTO XSGL001 (ywdh, ywrq, khmc, rk_bs, SOFT_ZFDMC) SELECT 'XS-' || (%2), "
                                 "'2023-10-01', '华通', '2', 'TARNIK' FROM s")
                      .arg(vouchers)
                      .arg(number));
        db().exec(
            QStringLiteral("INSERT INTO XSGL002 (ywdh, pjbm, pjmc, sl, rk_bs, SOFT_ZFDMC) SELECT ywdh, 'P1', '刹车片', "
                           "1, '1', SOFT_ZFDMC FROM XSGL001 UNION ALL SELECT ywdh, 'P2', '刹车片', 2, '1', SOFT_ZFDMC "
                           "FROM XSGL001"));
    }
};

TEST_P(HistoryTransferTest, TheWindowMovesWholeVouchersAndTheViewsStillShowThem)
{
    addFixture();
    const QStringList tenantSales{"BJ-2023-0001", "TH-2023-0001", "XS-2023-0001"};
    std::map<QString, std::vector<Row>> before;
    for (const QString& n : tenantSales) before[n] = voucher(VoucherFamily::Sales, VoucherPlace::Current, n);
    const int viewLines = count(QStringLiteral("VIEW_XSGL001_2_ALL_XSGL006_7"));
    const int viewHeaders = count(QStringLiteral("VIEW_XSGL001_JOIN_XSGL006"));

    TForm_sjwh_zylsjl w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("转移/删除 历史记录"));
    VoucherHistoryGroup& sales = *w.GroupBox_xs;
    EXPECT_EQ(sales.rq1->date(), QDate(2023, 12, 15));
    EXPECT_EQ(sales.rq2->date(), QDate(2023, 9, 15));
    EXPECT_FALSE(sales.rq1_bs->isChecked() || sales.rq2_bs->isChecked());
    for (QCheckBox* box : sales.KindBoxes) EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(sales.RadioButton_dq->isChecked());

    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要转移销售管理记录吗？"));
    QTest::mouseClick(sales.BtnTransfer, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), (QStringList{"您确定要转移销售管理记录吗？", "销售管理数据转移成功!"}));

    // Column for column, header and lines together.
    for (const QString& n : tenantSales) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(voucher(VoucherFamily::Sales, VoucherPlace::Archive, n), before[n]);
        EXPECT_TRUE(voucher(VoucherFamily::Sales, VoucherPlace::Current, n).empty());
    }
    EXPECT_EQ(numbersIn(QStringLiteral("XSGL001")), QStringList{"XS-2023-0002"});
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 3);
    EXPECT_EQ(count(QStringLiteral("TempTable")), 0);
    // The combined views show the same vouchers and lines, now as archived.
    EXPECT_EQ(count(QStringLiteral("VIEW_XSGL001_2_ALL_XSGL006_7")), viewLines);
    EXPECT_EQ(count(QStringLiteral("VIEW_XSGL001_JOIN_XSGL006")), viewHeaders);
    EXPECT_EQ(count(QStringLiteral("VIEW_XSGL006_JOIN_XSGL007")), 3);
    EXPECT_EQ(count(QStringLiteral("VIEW_XSGL001_JOIN_XSGL002"), QStringLiteral("SOFT_ZFDMC = 'TARNIK'")), 0);
    EXPECT_EQ(count(QStringLiteral("VIEW_XSGL001_ALL_XSGL006"), QStringLiteral("ls_bs = '1'")), 3);
    // The purchase side was not asked.
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL001")), (QStringList{"RK-2023-0001", "RT-2023-0001"}));
    EXPECT_EQ(logLines(), (QStringList{"转移销售历史记录|转移记录", "转移销售调拨历史记录|转移记录", "转移报价历史记录|转移记录",
                                       "转移销售退货历史记录|转移记录"}));

    // The purchase side with only its receipts ticked.
    for (QCheckBox* box : w.GroupBox_jh->KindBoxes) box->setChecked(box->text() == QStringLiteral("入库记录"));
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要转移进货管理记录吗？"));
    QTest::mouseClick(w.GroupBox_jh->BtnTransfer, Qt::LeftButton);
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL004")), QStringList{"RK-2023-0001"});
    EXPECT_EQ(count(QStringLiteral("JHGL005")), 2);
    EXPECT_EQ(count(QStringLiteral("VIEW_JHGL004_JOIN_JHGL005")), 2);
    EXPECT_EQ(count(QStringLiteral("VIEW_JHGL001_2_ALL_JHGL004_5")), 3);
    EXPECT_EQ(logLines().last(), QStringLiteral("转移入库历史记录|转移记录"));
    EXPECT_EQ(platform().messageTexts().last(), QStringLiteral("进货管理数据转移成功!"));
}

TEST_P(HistoryTransferTest, DateConditions)
{
    const struct {
        const char* from;  // nullptr: unticked
        const char* to;
        QStringList moved;
    } cases[] = {
        {nullptr, nullptr, {"XS-1", "XS-2", "XS-3"}},
        {nullptr, "2023-12-15", {"XS-1", "XS-2"}},
        {"2023-12-15", nullptr, {"XS-2"}},
        {"2023-10-01", "2023-12-15", {"XS-1", "XS-2"}},
        {"2023-10-02", "2023-12-14", {}},
    };
    const VoucherKindBox& sales = voucherKindBoxes(VoucherFamily::Sales).front();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.from ? c.from : "-") << " .. " << (c.to ? c.to : "-"));
        for (const char* table : {"XSGL001", "XSGL002", "XSGL006", "XSGL007"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        addVoucher(VoucherFamily::Sales, QStringLiteral("XS-1"), QStringLiteral("2023-10-01"), 1);
        addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2"), QStringLiteral("2023-12-15"), 1);
        addVoucher(VoucherFamily::Sales, QStringLiteral("XS-3"), QStringLiteral("2024-01-10"), 1);
        VoucherDates dates;
        if (c.from) dates.from = QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate);
        if (c.to) dates.to = QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate);
        const VoucherMoveOutcome outcome = transferVouchers(db(), context(), VoucherFamily::Sales, sales, dates);
        EXPECT_EQ(outcome.done, int(c.moved.size()));
        EXPECT_EQ(numbersIn(QStringLiteral("XSGL006")), c.moved);
        EXPECT_EQ(numbersIn(QStringLiteral("XSGL007")), c.moved);
    }
}

// A voucher the settlement still lists (booked, owing a cent or more either
// way) stays in the current tables with its lines and is counted; every
// other voucher of the range moves, and a kept one moves once it is settled.
TEST_P(HistoryTransferTest, AVoucherStillOwedStaysUntilItIsSettled)
{
    const struct {
        KindRole kind;
        const char* state;  // rk_bs
        double owed;  // sqje
        bool stays;
    } cases[] = {
        {KindRole::Trade, "2", 185, true},  // posted, owing
        {KindRole::Trade, "4", 0.5, true},  // audited, owing
        {KindRole::Transfer, "2", 12, true},  // transfers are settled too
        {KindRole::Return, "2", -40, true},  // the shop owes the refund
        {KindRole::Trade, "2", 0.004, false},  // less than a cent: settled
        {KindRole::Trade, "2", 0, false},  // settled
        {KindRole::Trade, "1", 185, false},  // parked
        {KindRole::Trade, "3", 185, false},  // awaiting audit
        {KindRole::Offer, "2", 185, false},  // quotations and order inquiries are never owed
    };
    // A transfer and a delete of the current tables alike leave what is owed.
    for (const bool transfer : {true, false}) {
        for (VoucherFamily group : {VoucherFamily::Sales, VoucherFamily::Purchase}) {
            const FamilyDescription& t = voucherFamily(group);
            QStringList staying, going;
            for (int i = 0; i < int(std::size(cases)); ++i) {
                const auto& c = cases[i];
                const QString number = familyKind(group, c.kind).prefix
                    + QStringLiteral("-2023-%1").arg(i, 4, 10, QChar(u'0'));
                addVoucher(group, number, QStringLiteral("2023-10-01"), 2);
                db().exec(QStringLiteral("UPDATE %1 SET rk_bs = :s, %2 = zjje - :owed WHERE ywdh = :n")
                              .arg(t.header, t.settledColumn),
                          {{"s", QString::fromLatin1(c.state)}, {"owed", c.owed}, {"n", number}});
                (c.stays ? staying : going) << number;
            }
            staying.sort();
            going.sort();
            SCOPED_TRACE(t.header.toStdString() + (transfer ? " transfer" : " delete"));
            const auto passAll = [&] {
                VoucherMoveOutcome sum;
                for (const VoucherKindBox& box : voucherKindBoxes(group)) {
                    const VoucherMoveOutcome outcome = transfer
                        ? transferVouchers(db(), context(), group, box, {})
                        : deleteVouchers(db(), context(), group, box, {}, VoucherPlace::Current);
                    sum.done += outcome.done;
                    sum.keptOwing += outcome.keptOwing;
                }
                return sum;
            };
            const VoucherMoveOutcome first = passAll();
            EXPECT_EQ(first.done, int(going.size()));
            EXPECT_EQ(first.keptOwing, int(staying.size()));
            EXPECT_EQ(numbersIn(t.header), staying);
            EXPECT_EQ(numbersIn(t.archiveHeader), transfer ? going : QStringList{});
            EXPECT_EQ(count(t.lines), 2 * int(staying.size()));
            EXPECT_EQ(count(t.lines, QStringLiteral("ywdh NOT IN (SELECT ywdh FROM %1)").arg(t.header)), 0);
            EXPECT_EQ(count(t.archiveLines), transfer ? 2 * int(going.size()) : 0);

            // Settled, the kept vouchers go with the next pass.
            db().exec(QStringLiteral("UPDATE %1 SET %2 = zjje").arg(t.header, t.settledColumn));
            const VoucherMoveOutcome second = passAll();
            EXPECT_EQ(second.done, int(staying.size()));
            EXPECT_EQ(second.keptOwing, 0);
            EXPECT_EQ(count(t.header), 0);
            EXPECT_EQ(count(t.lines), 0);
            EXPECT_EQ(count(t.archiveLines), transfer ? 2 * int(std::size(cases)) : 0);
            db().exec(QStringLiteral("DELETE FROM %1").arg(t.archiveLines));
            db().exec(QStringLiteral("DELETE FROM %1").arg(t.archiveHeader));
        }
    }
}

TEST_P(HistoryTransferTest, AVoucherOpenOnAnotherWorkstationStaysWhereItIs)
{
    addFixture();
    openElsewhere(QStringLiteral("TH-2023-0001"));
    const auto held = voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("TH-2023-0001"));
    TForm_sjwh_zylsjl w;
    w.show();
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要转移销售管理记录吗？"));
    QTest::mouseClick(w.GroupBox_xs->BtnTransfer, Qt::LeftButton);
    EXPECT_EQ(voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("TH-2023-0001")), held);
    EXPECT_TRUE(voucher(VoucherFamily::Sales, VoucherPlace::Archive, QStringLiteral("TH-2023-0001")).empty());
    EXPECT_EQ(numbersIn(QStringLiteral("XSGL006")), (QStringList{"BJ-2023-0001", "XS-2023-0001"}));
    // The other workstation keeps its lock; none of ours is left.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT myip FROM TempTable")).toString(), QStringLiteral("192.168.1.99"));
    EXPECT_EQ(count(QStringLiteral("TempTable")), 1);
    EXPECT_EQ(platform().messageTexts().mid(1),
              (QStringList{leftOpenText({QStringLiteral("TH-2023-0001")}), QStringLiteral("销售管理数据转移成功!")}));

    // The same for deleting current vouchers.
    addVoucher(VoucherFamily::Sales, QStringLiteral("TH-2023-0002"), QStringLiteral("2023-11-05"), 2);
    const VoucherKindBox& returns = voucherKindBoxes(VoucherFamily::Sales).at(3);
    const VoucherMoveOutcome outcome = deleteVouchers(db(), context(), VoucherFamily::Sales, returns, {}, VoucherPlace::Current);
    EXPECT_EQ(outcome.done, 1);
    EXPECT_EQ(outcome.leftOpen, QStringList{"TH-2023-0001"});
    EXPECT_EQ(voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("TH-2023-0001")), held);
}

TEST_P(HistoryTransferTest, AVoucherThatCannotMoveStaysWholeAndNothingIsDoubled)
{
    addFixture();
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2023-0003"), QStringLiteral("2023-12-01"), 2);
    // The archive already holds a header of that number (numbers are unique there too).
    db().exec(QStringLiteral("INSERT INTO XSGL006 (id, ywdh, ywrq, SOFT_ZFDMC) VALUES (900, 'XS-2023-0003', '2023-12-01', 'TARNIK')"));
    const auto stuck = voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("XS-2023-0003"));
    TForm_sjwh_zylsjl w;
    w.show();
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要转移销售管理记录吗？"));
    QTest::mouseClick(w.GroupBox_xs->BtnTransfer, Qt::LeftButton);
    // The set with the failing voucher stayed whole, the kinds after it were not run.
    EXPECT_EQ(numbersIn(QStringLiteral("XSGL006")), QStringList{"XS-2023-0003"});
    EXPECT_EQ(count(QStringLiteral("XSGL007")), 0);
    EXPECT_EQ(voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("XS-2023-0003")), stuck);
    EXPECT_EQ(numbersIn(QStringLiteral("XSGL001")),
              (QStringList{"BJ-2023-0001", "TH-2023-0001", "XS-2023-0001", "XS-2023-0002", "XS-2023-0003"}));
    EXPECT_EQ(count(QStringLiteral("TempTable")), 0);
    ASSERT_EQ(platform().messages().size(), 2u);
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
    EXPECT_TRUE(logLines().isEmpty());
}

// A pass on SQLite keeps more pages and copies its log at the end; after
// it, done or failed, the connection's cache and log settings are as before.
TEST_P(HistoryTransferTest, APassLeavesTheConnectionsSettingsAsTheyWere)
{
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "settings of SQLite's connection";
    addFixture();
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2023-0003"), QStringLiteral("2023-12-01"), 2);
    db().exec(QStringLiteral("PRAGMA cache_size = -3000"));
    db().exec(QStringLiteral("PRAGMA wal_autocheckpoint = 500"));
    const auto settings = [&] {
        return std::pair{db().scalar(QStringLiteral("PRAGMA cache_size")).toInt(),
                         db().scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt()};
    };
    const VoucherKindBox& sales = voucherKindBoxes(VoucherFamily::Sales).front();
    EXPECT_EQ(transferVouchers(db(), context(), VoucherFamily::Sales, sales, {}).done, 2);
    EXPECT_EQ(settings(), std::pair(-3000, 500));
    // A voucher whose number the archive holds already: the pass fails.
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2023-0004"), QStringLiteral("2023-12-02"), 1);
    db().exec(QStringLiteral(
        "INSERT INTO XSGL006 (id, ywdh, ywrq, SOFT_ZFDMC) VALUES (900, 'XS-2023-0004', '2023-12-02', 'TARNIK')"));
    EXPECT_THROW(transferVouchers(db(), context(), VoucherFamily::Sales, sales, {}), DbError);
    EXPECT_EQ(settings(), std::pair(-3000, 500));
}

TEST_P(HistoryTransferTest, DeleteFromTheCurrentOrTheArchiveTables)
{
    addFixture();
    const VoucherKindBox& receipts = voucherKindBoxes(VoucherFamily::Purchase).front();
    transferVouchers(db(), context(), VoucherFamily::Purchase, receipts, {});
    addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2023-0002"), QStringLiteral("2023-09-12"), 2);
    addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2023-0009"), QStringLiteral("2023-09-12"), 1, QStringLiteral("OTHER"));
    db().exec(QStringLiteral("INSERT INTO JHGL004 (id, ywdh, ywrq, SOFT_ZFDMC) VALUES (900, 'RK-2023-0008', '2023-09-01', 'OTHER')"));

    TForm_sjwh_zylsjl w;
    w.show();
    VoucherHistoryGroup& purchase = *w.GroupBox_jh;
    purchase.RadioButton_ls->setChecked(true);
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除进货管理记录吗？"));
    QTest::mouseClick(purchase.BtnDelete, Qt::LeftButton);
    // The tenant's archived receipts went; the current ones and other tenants' stayed.
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL004")), QStringList{"RK-2023-0008"});
    EXPECT_EQ(count(QStringLiteral("JHGL005")), 0);
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL001")), (QStringList{"RK-2023-0002", "RK-2023-0009", "RT-2023-0001"}));

    // A receipt still owed to its supplier is not deleted.
    addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2023-0003"), QStringLiteral("2023-09-13"), 2);
    db().exec(QStringLiteral("UPDATE JHGL001 SET %1 = zjje - 1040 WHERE ywdh = 'RK-2023-0003'")
                  .arg(voucherFamily(VoucherFamily::Purchase).settledColumn));
    purchase.RadioButton_dq->setChecked(true);
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除进货管理记录吗？"));
    QTest::mouseClick(purchase.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL001")), (QStringList{"RK-2023-0003", "RK-2023-0009"}));
    EXPECT_EQ(numbersIn(QStringLiteral("JHGL002")), (QStringList{"RK-2023-0003", "RK-2023-0003", "RK-2023-0009"}));
    EXPECT_EQ(platform().messageTexts().last(),
              QStringLiteral("进货历史数据删除成功!\n另有1张未结清的单据保留在当前记录中。"));
    EXPECT_EQ(logLines().mid(1, 4), (QStringList{"删除入库历史记录|删除记录", "删除入库调拨历史记录|删除记录", "删除订货历史记录|删除记录",
                                                 "删除入库退货历史记录|删除记录"}));
}

TEST_P(HistoryTransferTest, AStoppedTransferLeavesEveryVoucherWholeOnOneSide)
{
    // More vouchers than one set takes, two lines each.
    constexpr int kVouchers = 2401;
    addNumberedSales(kVouchers, QStringLiteral("10000 + i"));
    const VoucherKindBox& sales = voucherKindBoxes(VoucherFamily::Sales).front();
    std::vector<std::pair<qint64, qint64>> told;
    const VoucherMoveOutcome outcome =
        transferVouchers(db(), context(), VoucherFamily::Sales, sales, {}, [&](qint64 done, qint64 total) {
            told.emplace_back(done, total);
            return told.size() < 3;  // stops before the third set
        });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.done, 2000);
    EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{0, kVouchers}, {1000, kVouchers}, {2000, kVouchers}}));
    // The first vouchers by number (here also by id) moved with both their lines; the rest stayed with theirs.
    EXPECT_EQ(count(QStringLiteral("XSGL006")), 2000);
    EXPECT_EQ(count(QStringLiteral("XSGL007")), 4000);
    EXPECT_EQ(count(QStringLiteral("XSGL001")), kVouchers - 2000);
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 2 * (kVouchers - 2000));
    EXPECT_EQ(count(QStringLiteral("XSGL006"), QStringLiteral("ywdh > 'XS-12000'")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL002"), QStringLiteral("ywdh NOT IN (SELECT ywdh FROM XSGL001)")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL007"), QStringLiteral("ywdh NOT IN (SELECT ywdh FROM XSGL006)")), 0);

    // Run again without stopping, it moves the rest.
    const VoucherMoveOutcome rest = transferVouchers(db(), context(), VoucherFamily::Sales, sales, {});
    EXPECT_FALSE(rest.cancelled);
    EXPECT_EQ(rest.done, kVouchers - 2000);
    EXPECT_EQ(count(QStringLiteral("XSGL007")), 2 * kVouchers);
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 0);
}

// The sets go by number, whatever the order of the ids. A set that fails
// half-way through the pass stays whole where it was; the sets before it
// stay moved, each voucher with all its lines, and none after it is run.
TEST_P(HistoryTransferTest, ASetThatFailsHalfWayLeavesEveryVoucherWholeOnOneSide)
{
    // The ids go against the numbers: XS-19999 is the first row, XS-17599 the last.
    constexpr int kVouchers = 2401;
    addNumberedSales(kVouchers, QStringLiteral("20000 - i"));
    // The archive holds a header numbered as a voucher of the second set.
    db().exec(QStringLiteral(
        "INSERT INTO XSGL006 (id, ywdh, ywrq, SOFT_ZFDMC) VALUES (900000, 'XS-19000', '2023-10-01', 'TARNIK')"));
    const auto stuck = voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("XS-19000"));
    const VoucherKindBox& sales = voucherKindBoxes(VoucherFamily::Sales).front();
    EXPECT_THROW(transferVouchers(db(), context(), VoucherFamily::Sales, sales, {}), DbError);

    // The first thousand numbers moved with both their lines.
    EXPECT_EQ(count(QStringLiteral("XSGL006"), QStringLiteral("id <> 900000")), 1000);
    EXPECT_EQ(count(QStringLiteral("XSGL006"), QStringLiteral("id <> 900000 AND ywdh >= 'XS-18599'")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL007")), 2000);
    EXPECT_EQ(count(QStringLiteral("XSGL007"), QStringLiteral("ywdh NOT IN (SELECT ywdh FROM XSGL006)")), 0);
    // The rest stayed with theirs, the failing voucher as it was.
    EXPECT_EQ(count(QStringLiteral("XSGL001")), kVouchers - 1000);
    EXPECT_EQ(count(QStringLiteral("XSGL001"), QStringLiteral("ywdh < 'XS-18599'")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 2 * (kVouchers - 1000));
    EXPECT_EQ(count(QStringLiteral("XSGL002"), QStringLiteral("ywdh NOT IN (SELECT ywdh FROM XSGL001)")), 0);
    EXPECT_EQ(voucher(VoucherFamily::Sales, VoucherPlace::Current, QStringLiteral("XS-19000")), stuck);
}

AXLE_ON_BOTH_ENGINES(HistoryTransferTest);

}  // namespace
}  // namespace axle::test
