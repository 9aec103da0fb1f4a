#include "MaintenanceFixture.h"

#include "admin/BusinessDataClearing.h"
#include "admin/TForm_sjwh_qcywsj.h"
#include "schema/Procedures.h"
#include "schema/SearchIndexes.h"
#include "schema/StockTotals.h"

#include <QTest>

#include <algorithm>
#include <map>

namespace axle::test {
namespace {

using namespace axle::admin;
using namespace Qt::StringLiterals;

const QString kBackupFailed = QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在？");

class BusinessDataClearingTest : public MaintenanceSession {
protected:
    void addStock(double quantity, const QString& tenant = kTenantCode)
    {
        db().exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, sl, jhdj, SOFT_ZFDMC) VALUES ('P1', '刹车片', :sl, 2, :t)"),
                  {{"sl", QVariant(quantity)}, {"t", tenant}});
    }

    QList<double> stockOf(const QString& tenant = kTenantCode)
    {
        QList<double> quantities;
        for (const Row& r : db().rows(QStringLiteral("SELECT sl FROM KCGL001 WHERE SOFT_ZFDMC = :t"), {{"t", tenant}}))
            quantities << r.value("sl").toDouble();
        std::sort(quantities.begin(), quantities.end());
        return quantities;
    }

    void addNamed(const QString& table, const QString& column, const QString& tenant = kTenantCode)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, SOFT_ZFDMC) VALUES ('名称', :t)").arg(table, column), {{"t", tenant}});
    }

    void clickWithYes(QPushButton* button, const QString& question)
    {
        platform().answer(MessageAnswer::Yes, question);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_P(BusinessDataClearingTest, NothingIsClearedWithoutABackupTakenFirst)
{
    for (double quantity : {0.0, -2.0, 5.0}) addStock(quantity);
    addStock(0, QStringLiteral("OTHER"));
    TForm_sjwh_qcywsj w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("清除业务数据"));
    EXPECT_TRUE(w.RadioButtons_kc.front()->isChecked());
    for (QCheckBox* box : w.CheckBoxes_sj) EXPECT_FALSE(box->isChecked());

    w.RadioButtons_kc.at(1)->setChecked(true);
    clickWithYes(w.BtnClearStock, QStringLiteral("您确定要[清除库存数量为 0 记录]吗？"));
    EXPECT_EQ(filesIn(backupDir()), QStringList{scratch().name() + QStringLiteral("_2024-03-15 10.30.00")});
    EXPECT_EQ(stockOf(), (QList<double>{-2, 5}));
    EXPECT_EQ(stockOf(QStringLiteral("OTHER")), QList<double>{0});

    // The same moment again: that backup file exists, so no backup, and nothing is cleared.
    w.RadioButtons_kc.at(0)->setChecked(true);
    clickWithYes(w.BtnClearStock, QStringLiteral("您确定要[清除库存数据]吗？"));
    EXPECT_EQ(stockOf(), (QList<double>{-2, 5}));

    // A backup taken with the button serves the next clearing, and only that one.
    platform().setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 31)));
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    clickWithYes(w.BtnClearStock, QStringLiteral("您确定要[清除库存数据]吗？"));
    EXPECT_TRUE(stockOf().isEmpty());
    EXPECT_EQ(filesIn(backupDir()).size(), 2);
    clickWithYes(w.BtnClearData, QStringLiteral("您确定要清除你所选定的数据吗？"));
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"您确定要[清除库存数量为 0 记录]吗？", "数据清除成功！", "您确定要[清除库存数据]吗？", kBackupFailed,
                           "恭喜你，数据库备份成功！", "您确定要[清除库存数据]吗？", "数据清除成功！", "您确定要清除你所选定的数据吗？",
                           kBackupFailed}));
    EXPECT_EQ(logLines(), (QStringList{"清除库存数量为 0 记录|清除数据", "清除库存数据|清除数据"}));
}

TEST_P(BusinessDataClearingTest, StockClearingChoices)
{
    const struct {
        StockClearing what;
        QList<double> left;
        const char* log;
    } cases[] = {
        {StockClearing::All, {}, "清除库存数据"},
        {StockClearing::ZeroQuantity, {-2, 5}, "清除库存数量为 0 记录"},
        {StockClearing::NegativeQuantity, {0, 5}, "清除库存数量 < 0 记录"},
        {StockClearing::QuantityToZero, {0, 0, 0}, "更新库存数据为 0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        db().exec(QStringLiteral("DELETE FROM KCGL001"));
        db().exec(QStringLiteral("DELETE FROM SJWH005"));
        for (double quantity : {0.0, -2.0, 5.0}) addStock(quantity);
        addStock(-1, QStringLiteral("OTHER"));
        clearStock(db(), context(), c.what);
        EXPECT_EQ(stockOf(), c.left);
        EXPECT_EQ(stockOf(QStringLiteral("OTHER")), QList<double>{-1});
        EXPECT_EQ(logLines(), QStringList{QString::fromUtf8(c.log) + QStringLiteral("|清除数据")});
    }
}

TEST_P(BusinessDataClearingTest, ChosenKindsOfTheTenantOnly)
{
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2024-0001"), QStringLiteral("2024-01-05"), 2);
    addVoucher(VoucherFamily::Sales, QStringLiteral("DB-2024-0001"), QStringLiteral("2024-01-05"), 1);
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2024-0002"), QStringLiteral("2024-01-05"), 1, QStringLiteral("OTHER"));
    addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2024-0001"), QStringLiteral("2024-01-05"), 1);
    transferVouchers(db(), context(), VoucherFamily::Sales, voucherKindBoxes(VoucherFamily::Sales).at(1), {});
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2024-0003"), QStringLiteral("2024-01-06"), 1);
    db().exec(QStringLiteral("DELETE FROM SJWH005"));
    for (const QString& tenant : {kTenantCode, QStringLiteral("OTHER")}) {
        addNamed(QStringLiteral("XSGL003"), QStringLiteral("ywdh"), tenant);
        addNamed(QStringLiteral("KHGL001"), QStringLiteral("mc"), tenant);
        addNamed(QStringLiteral("KHGL002"), QStringLiteral("mc"), tenant);
    }
    addStock(3);

    TForm_sjwh_qcywsj w;
    w.show();
    QStringList captions;
    for (QCheckBox* box : w.CheckBoxes_sj) captions << box->text();
    EXPECT_EQ(captions.size(), 12);
    const QStringList ticked{"清除客户档案", "清除销售数据", "清除销售急件"};
    for (QCheckBox* box : w.CheckBoxes_sj) box->setChecked(ticked.contains(box->text()));
    clickWithYes(w.BtnClearData, QStringLiteral("您确定要清除你所选定的数据吗？"));

    const QString tenant = QStringLiteral("SOFT_ZFDMC = 'TARNIK'");
    EXPECT_EQ(count(QStringLiteral("XSGL001"), tenant + QStringLiteral(" AND ywdh LIKE 'XS%'")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL002"), tenant + QStringLiteral(" AND ywdh LIKE 'XS%'")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL001"), QStringLiteral("SOFT_ZFDMC = 'OTHER'")), 1);
    EXPECT_EQ(count(QStringLiteral("XSGL002"), QStringLiteral("SOFT_ZFDMC = 'OTHER'")), 1);
    EXPECT_EQ(count(QStringLiteral("XSGL006")), 1);  // archived vouchers stay
    EXPECT_EQ(count(QStringLiteral("JHGL001")), 1);
    EXPECT_EQ(count(QStringLiteral("XSGL003"), tenant), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 1);
    EXPECT_EQ(count(QStringLiteral("KHGL001"), tenant), 0);
    EXPECT_EQ(count(QStringLiteral("KHGL001")), 1);
    EXPECT_EQ(count(QStringLiteral("KHGL002")), 2);
    EXPECT_EQ(stockOf(), QList<double>{3});
    // One entry per box, in the order of the boxes.
    EXPECT_EQ(logLines(), (QStringList{"清除销售数据|清除数据", "清除销售急件|清除数据", "清除客户档案|清除数据"}));
    EXPECT_EQ(platform().messageTexts().last(), QStringLiteral("数据清除成功！"));
    EXPECT_EQ(filesIn(backupDir()).size(), 1);
}

TEST_P(BusinessDataClearingTest, ClearingEverythingKeepsSettingsUsersSetsAndLookups)
{
    addVoucher(VoucherFamily::Purchase, QStringLiteral("RK-2024-0001"), QStringLiteral("2024-01-05"), 2);
    transferVouchers(db(), context(), VoucherFamily::Purchase, voucherKindBoxes(VoucherFamily::Purchase).front(), {});
    addVoucher(VoucherFamily::Sales, QStringLiteral("XS-2024-0001"), QStringLiteral("2024-01-05"), 2, QStringLiteral("OTHER"));
    addStock(4);
    addNamed(QStringLiteral("JCDA001"), QStringLiteral("pjbm"));
    addNamed(QStringLiteral("KCJC001"), QStringLiteral("pjbm"));
    addNamed(QStringLiteral("JCDA002"), QStringLiteral("mc"));
    addNamed(QStringLiteral("FZ002"), QStringLiteral("name"));
    schema::PR_TempTable_Out(db(), QStringLiteral("XS-2024-0001"), kTenantCode, QStringLiteral("192.168.1.99"));
    db().exec(QStringLiteral("UPDATE SJWH003 SET csh_kc = 'Y', csh_ysk = 'Y', csh_yfk = 'Y', csh_jzrq = '2024-01-01'"));
    std::map<QString, int> keptBefore;
    for (const QString& table : keptTables()) keptBefore[table] = count(table);
    EXPECT_GT(keptBefore[QStringLiteral("ChinaWbM")], 1000);

    QStringList emptied;
    for (const QString& table : tablesToEmpty(db())) emptied << table.toUpper();
    for (const char* table : {"SJWH005", "JCDA001", "JCDA004", "JCDA005", "JCDA006", "KHGL001", "KHGL002", "JHGL001", "JHGL004",
                              "JHGL005", "XSGL006", "KCGL001", "KCJC001", "ZYGL002", "TEMPTABLE"})
        EXPECT_TRUE(emptied.contains(QLatin1String(table))) << table;
    for (const QString& table : keptTables()) EXPECT_FALSE(emptied.contains(table.toUpper())) << table.toStdString();

    TForm_sjwh_qcywsj w;
    w.show();
    QTest::mouseClick(w.BtnBackup, Qt::LeftButton);
    clickWithYes(w.BtnClearAll, QStringLiteral("此操作将清除库中所有数据，且数据不能恢复！\n\n您确定要清空整个数据库吗？？？"));
    for (const QString& table : tablesToEmpty(db()))
        EXPECT_EQ(count(table), table.toUpper() == QLatin1String("SJWH005") ? 1 : 0) << table.toStdString();
    for (const auto& [table, rows] : keptBefore) EXPECT_EQ(count(table), rows) << table.toStdString();
    const Row parameters = db().rows(QStringLiteral("SELECT csh_kc, csh_ysk, csh_yfk, csh_jzrq FROM SJWH003 ORDER BY id DESC LIMIT 1")).front();
    EXPECT_EQ(parameters.value("csh_kc").toString() + parameters.value("csh_ysk").toString() + parameters.value("csh_yfk").toString(),
              QStringLiteral("NNN"));
    EXPECT_EQ(parameters.value("csh_jzrq").toString(), QString());
    EXPECT_EQ(context().Parameters.csh_kc, QStringLiteral("N"));
    EXPECT_EQ(logLines(), QStringList{"清除所有业务记录|清除数据"});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("清除业务数据"));
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{"恭喜你，数据库备份成功！", "此操作将清除库中所有数据，且数据不能恢复！\n\n您确定要清空整个数据库吗？？？",
                           "数据库己被清空,您可以重新录入数据！"}));
    // The button's backup served the clearing: one file.
    EXPECT_EQ(filesIn(backupDir()).size(), 1);
}

// A clearing stopped after its first table writes nothing.
TEST_P(BusinessDataClearingTest, AStoppedClearingOfEverythingWritesNothing)
{
    addStock(4);
    addStock(2);
    const int tables = int(tablesToEmpty(db()).size());
    std::vector<std::pair<int, int>> told;
    EXPECT_FALSE(clearAllBusinessData(db(), context(), [&](int done, int total) {
        told.emplace_back(done, total);
        return false;
    }));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, tables}}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KCGL001"_s).toInt(), 2);
    EXPECT_TRUE(clearAllBusinessData(db(), context(), {}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KCGL001"_s).toInt(), 0);
}

// The stock rows' text index is emptied with its table, through the table's
// triggers: its own tables are not in the list, it stays whole, and rows
// entered after the clearing are found through it.
TEST_P(BusinessDataClearingTest, ClearingEverythingLeavesTheStockSearchIndexesWhole)
{
    addStock(4);
    for (const QString& table : tablesToEmpty(db())) EXPECT_FALSE(table.startsWith(u"KCGL001_"_s, Qt::CaseInsensitive));
    clearAllBusinessData(db(), context(), {});
    EXPECT_TRUE(schema::searchIndexesPresent(db()));
    // The whole list's kept count and sums went with the rows, and follow new ones.
    const auto keptCount = [&] { return db().rows(schema::stockTotalsQuery()).front().value(u"grid_count"_s).toInt(); };
    EXPECT_EQ(keptCount(), 0);
    addStock(2);
    EXPECT_EQ(keptCount(), db().scalar(u"SELECT count(*) FROM KCGL001"_s).toInt());
    EXPECT_GT(keptCount(), 0);
    if (engine() != Engine::Sqlite) return;
    db().exec(u"DELETE FROM KCGL001"_s);  // the text index below starts from no rows again
    const auto found = [&] {
        return db().scalar(u"SELECT count(*) FROM KCGL001_fts WHERE KCGL001_fts MATCH '\"刹车片\"'"_s).toInt();
    };
    EXPECT_EQ(found(), 0);
    db().exec(u"INSERT INTO KCGL001_fts (KCGL001_fts, rank) VALUES ('integrity-check', 1)"_s);
    addStock(2);
    EXPECT_EQ(found(), 1);
}

AXLE_ON_BOTH_ENGINES(BusinessDataClearingTest);

}  // namespace
}  // namespace axle::test
