/*
 * Drives the stock query windows as a user would: the tables are filled, a window is shown, its
 * buttons, menu actions or keys are used, and the grid is read back. Effects outside the grid are
 * checked through the test platform, which answers the questions and keeps the messages and
 * reports, and through the stock rows themselves. Answers have to be queued before the click that
 * asks, because the question is dealt with inside that click. History pop-ups are replaced by
 * handlers that record the presets they receive.
 */
#include "StockFixture.h"
#include "support/SourceTree.h"

#include "common/Settings.h"
#include "stock/StockPopups.h"
#include "stock/StockPopups.h"
#include "stock/StockCorrections.h"
#include "stock/TForm_kcgl_kccx.h"
#include "stock/TForm_kcgl_kcjccx.h"
#include "stock/TForm_kcgl_pjbscx.h"
#include "stock/TForm_kcgl_pjjy.h"
#include "stock/TForm_kcgl_pjqh.h"
#include "stock/TForm_kcgl_pjtccx.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

class StockQueryWindowsTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        setProgramFolder(axle::test::sourceTree());
    }
    // The openers outlive a single test, and a test's handlers hold references to its local
    // vectors, so they are replaced by empty ones before the next test can call them.
    void TearDown() override
    {
        purchaseHistoryOpener.install({});
        salesHistoryOpener.install({});
        StockTest::TearDown();
    }

    // Reads the records in grid order, so comparing the result checks sorting as well.
    QStringList listed(const DataGrid& grid, const QString& field = u"pjbm"_s)
    {
        QStringList values;
        for (int r = 0; r < grid.recordCount(); ++r) values << grid.value(r, field).toString();
        return values;
    }

};

// Limits compare as numbers; the stock query's lists cover every tenant, the
// shortage and overstock windows only the tenant's rows.
TEST_P(StockQueryWindowsTest, ShortageAndOverstockLists)
{
    // S1 with 9 against a lower limit of "10" and O1 with 20 against an upper limit of "9" would
    // both be missed if the limits were compared as texts.
    stock(u"S1"_s, u"短缺"_s, u"一号库"_s, 9, 1, {{u"kcxx"_s, u"10"_s}, {u"kcsx"_s, u"100"_s}});
    stock(u"O1"_s, u"积压"_s, u"一号库"_s, 20, 1, {{u"kcxx"_s, u"1"_s}, {u"kcsx"_s, u"9"_s}});
    stock(u"N1"_s, u"正常"_s, u"一号库"_s, 5, 1, {{u"kcxx"_s, u""_s}, {u"kcsx"_s, u""_s}});
    // This row separates the two kinds of window: it is short, 0 against 2, but belongs to another
    // tenant.
    stock(u"F1"_s, u"他店"_s, u"一号库"_s, 0, 1, {{u"kcxx"_s, u"2"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});

    TForm_kcgl_kccx query;
    query.show();
    // The menu action fills the grid by itself; the query button is not needed first.
    query.N_qh->trigger();
    EXPECT_EQ(listed(*query.DBGrid), (QStringList{u"F1"_s, u"S1"_s}));
    query.N_jy->trigger();
    EXPECT_EQ(listed(*query.DBGrid), QStringList{u"O1"_s});
    query.close();

    TForm_kcgl_pjqh shortage;
    shortage.show();
    EXPECT_EQ(shortage.windowTitle(), u"配件缺货"_s);
    EXPECT_EQ(listed(*shortage.DBGrid), QStringList{u"S1"_s});
    // Colours are asked by row number, so two neighbouring numbers can be compared although the
    // list holds one record.
    EXPECT_EQ(shortage.DBGrid->rowColor(0), shortage.DBGrid->rowColor(1));  // not striped
    QTest::mouseClick(shortage.BtnPrint, Qt::LeftButton);
    shortage.close();

    TForm_kcgl_pjjy overstock;
    overstock.show();
    EXPECT_EQ(listed(*overstock.DBGrid), QStringList{u"O1"_s});
    // This window does stripe its rows, unlike the shortage window.
    EXPECT_NE(overstock.DBGrid->rowColor(0), overstock.DBGrid->rowColor(1));
    QTest::mouseClick(overstock.BtnPrint, Qt::LeftButton);
    overstock.close();

    // Reports are kept in the order of printing, shortage first; the count is asserted because the
    // next lines index into the list.
    ASSERT_EQ(platform().reports().size(), 2u);
    EXPECT_TRUE(platform().reports()[0].plainText.contains(u"库存缺货清单"_s));
    EXPECT_TRUE(platform().reports()[1].plainText.contains(u"库存积压清单"_s));
}

// The history pop-ups get the current row's part, and its store only when
// the row lies in an ordinary store (purchase) or is no urgent part (sales).
TEST_P(StockQueryWindowsTest, HistoriesOfTheCurrentRow)
{
    // A1 lies in a store of kind SBK and is no urgent part; B1 is the reverse, an urgent part in
    // an ordinary store. Each row therefore loses its store in exactly one of the two histories.
    stock(u"A1"_s, u"刹车片"_s, u"三包库"_s, 1, 1, {{u"cx"_s, u"捷达"_s}, {u"cd"_s, u"德国"_s}, {u"ck_bs"_s, u"SBK"_s}});
    stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 1, 1, {{u"jjkc_bs"_s, u"1"_s}});
    std::vector<HistoryPresets> purchase, sales;
    purchaseHistoryOpener.install([&](const HistoryPresets& p) { purchase.push_back(p); });
    salesHistoryOpener.install([&](const HistoryPresets& p) { sales.push_back(p); });

    TForm_kcgl_kccx query;
    query.show();
    // Had this opened anything, purchase would hold three entries below instead of two.
    query.N_rkls->trigger();  // the list is empty: nothing opens
    QTest::mouseClick(query.Btn_cx, Qt::LeftButton);
    ASSERT_EQ(listed(*query.DBGrid), (QStringList{u"A1"_s, u"B1"_s}));
    // Both histories are opened for each row, so index 0 belongs to A1 and index 1 to B1 in both
    // vectors.
    for (int row = 0; row < 2; ++row) {
        query.DBGrid->setCurrentRow(row);
        query.N_rkls->trigger();
        query.N_xsls->trigger();
    }
    query.close();
    ASSERT_EQ(purchase.size(), 2u);
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(purchase[0].pjbm, u"A1"_s);
    EXPECT_EQ(purchase[0].cx, u"捷达"_s);
    EXPECT_EQ(purchase[0].cd, u"德国"_s);
    EXPECT_TRUE(purchase[0].ck.isEmpty());  // warranty store
    EXPECT_EQ(sales[0].ck, u"三包库"_s);
    EXPECT_EQ(purchase[1].ck, u"一号库"_s);
    EXPECT_TRUE(sales[1].ck.isEmpty());  // an urgent part's surplus
    EXPECT_TRUE(sales[1].gysmc.isEmpty());
}

// A key that stands for a button has run its command when the key returns,
// and the button shows the press.
TEST_P(StockQueryWindowsTest, AButtonsKeyRunsItsCommandAtOnce)
{
    stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 1, 1);
    stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 1, 1);
    TForm_kcgl_kccx query;
    query.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&query));  // shortcuts are the active window's
    query.pjbm->setText(u"A1"_s);
    // Nothing waits between the key and the checks, so a command merely posted to the event loop
    // would not have filled the grid yet.
    QTest::keyClick(&query, Qt::Key_F1);
    EXPECT_EQ(listed(*query.DBGrid), QStringList{u"A1"_s});
    EXPECT_TRUE(query.Btn_cx->isDown());
    QTest::keyClick(&query, Qt::Key_C, Qt::AltModifier);  // 清除[&C]
    EXPECT_TRUE(query.pjbm->text().isEmpty());
    EXPECT_TRUE(query.Btn_qc->isDown());
    // Querying again shows that the code filter is really gone: both rows are listed, where the
    // first query found only A1.
    QTest::keyClick(&query, Qt::Key_F1);
    EXPECT_EQ(listed(*query.DBGrid), (QStringList{u"A1"_s, u"B1"_s}));
}

TEST_P(StockQueryWindowsTest, MonthEndListPresetsAndQuery)
{
    // The two rows differ in year and month, so the presets 2024 and 03 find only A1, and month 04
    // without a year finds only A2.
    insert(u"KCJC001"_s, {{u"pjbm"_s, u"A1"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"nf"_s, u"2024"_s}, {u"yf"_s, u"03"_s}});
    insert(u"KCJC001"_s, {{u"pjbm"_s, u"A2"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"nf"_s, u"2023"_s}, {u"yf"_s, u"04"_s}});
    TForm_kcgl_kcjccx window;
    window.show();
    EXPECT_EQ(window.nf->text(), u"2024"_s);
    EXPECT_EQ(window.yf->text(), u"03"_s);
    QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
    EXPECT_EQ(listed(*window.DBGrid), QStringList{u"A1"_s});
    window.nf->clear();
    // The step goes from 3 to 4, and the edit has to go on showing two digits.
    window.yf->stepBy(1);
    EXPECT_EQ(window.yf->text(), u"04"_s);
    QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
    EXPECT_EQ(listed(*window.DBGrid), QStringList{u"A2"_s});
    window.nf->setText(u"2023"_s);
    window.pjmc->setText(u"刹车"_s);
    // Clearing empties the name but keeps the period, so the next query still has a month to ask
    // for.
    QTest::mouseClick(window.Btn_qc, Qt::LeftButton);
    EXPECT_TRUE(window.pjmc->text().isEmpty());
    EXPECT_EQ(window.nf->text(), u"2023"_s);
    EXPECT_EQ(window.yf->value(), 4);
    window.close();
}

// Restore asks first, puts the quantity back once, and refuses a loss whose
// stock row is gone, keeping the record; delete leaves stock alone.
TEST_P(StockQueryWindowsTest, LossHistoryRestoresAndDeletes)
{
    const qint64 kept = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    const qint64 gone = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 10);
    // The losses are reported in the order 2, 3, 1. They leave 10 - 2 - 1 = 7 of the kept part,
    // and the loss of 3 loses its stock row just below.
    ASSERT_TRUE(reportStockLoss(db(), context(), move(kept, 2)).isEmpty());
    ASSERT_TRUE(reportStockLoss(db(), context(), move(gone, 3)).isEmpty());
    ASSERT_TRUE(reportStockLoss(db(), context(), move(kept, 1)).isEmpty());
    db().exec(u"DELETE FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, gone}});

    // Three restores and one delete follow. The first restore is declined, and the third is
    // confirmed but then refused because there is no row to put the quantity back on.
    const QString restore = u"您确定要将此配件还原回原库存吗？"_s;
    platform().answer(MessageAnswer::No, restore);
    platform().answer(MessageAnswer::Yes, restore);
    platform().answer(MessageAnswer::Yes, restore);
    platform().answer(MessageAnswer::Yes, u"您确定要删除此条记录吗？"_s);
    TForm_kcgl_pjbscx window;
    window.show();
    EXPECT_EQ(window.windowTitle(), u"配件报损查询"_s);
    // The start date is filled in but not ticked, so it does not narrow the query below, which
    // lists all three losses.
    EXPECT_FALSE(window.rq1_bs->isChecked());
    EXPECT_EQ(window.rq1->date(), QDate(2024, 2, 15));
    QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
    ASSERT_EQ(listed(*window.DBGrid, u"bssl"_s), (QStringList{u"1"_s, u"3"_s, u"2"_s}));  // newest first

    QTest::mouseClick(window.BtnHy, Qt::LeftButton);  // No
    // No row has been chosen, so the command works on the first one, the newest loss: 7 + 1 = 8.
    // Two records left afterwards show that the declined click restored nothing.
    QTest::mouseClick(window.BtnHy, Qt::LeftButton);  // the newest: 1 back on its row
    EXPECT_EQ(platform().messageTexts().back(), u"配件归库成功，请注意库存变化！"_s);
    EXPECT_DOUBLE_EQ(quantity(kept), 8);
    ASSERT_EQ(window.DBGrid->recordCount(), 2);
    // With the newest loss gone the list reads 3, 2, so row 0 is now the loss without a stock row.
    window.DBGrid->setCurrentRow(0);  // the loss of the row that is gone
    QTest::mouseClick(window.BtnHy, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), kRestoreLossRowGoneText);
    EXPECT_EQ(window.DBGrid->recordCount(), 2);
    QTest::mouseClick(window.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(window.DBGrid->recordCount(), 1);
    window.close();
    // Still 10 less the loss of 2 that remains in the list; deleting the other record added
    // nothing back.
    EXPECT_DOUBLE_EQ(quantity(kept), 8);
    // Only the completed restore and the delete are logged, not the declined or the refused
    // attempt.
    EXPECT_EQ(logDescriptions(), (QStringList{u"还原:还原配件报损中配件名称为[刹车片]的配件"_s,
                                              u"删除:删除配件报损中配件名称为[滤清器]的配件"_s}));
}

TEST_P(StockQueryWindowsTest, TransferHistoryRestoresOntoTheCopy)
{
    // Moving 4 leaves 6 at the source and puts 4 on a copy in the other store; restoring has to
    // reverse both sides.
    const qint64 source = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    ASSERT_TRUE(transferStock(db(), context(), move(source, 4, u"二号库"_s)).isEmpty());
    platform().answer(MessageAnswer::Yes, u"您确定要将此配件还原回原仓库吗？"_s);
    TForm_kcgl_pjtccx window;
    window.show();
    // The date takes part in the query only once its box is ticked.
    window.rq1_bs->setChecked(true);
    window.rq1->setDate(QDate(2024, 3, 15));
    QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
    ASSERT_EQ(window.DBGrid->recordCount(), 1);
    QTest::mouseClick(window.BtnPrint, Qt::LeftButton);
    EXPECT_EQ(platform().reports().size(), 1u);
    QTest::mouseClick(window.BtnHy, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), u"配件归仓成功，请注意库存中原仓库数量变化！"_s);
    // A restored transfer leaves the history, so it cannot be restored a second time from this
    // list.
    EXPECT_EQ(window.DBGrid->recordCount(), 0);
    window.close();
    EXPECT_DOUBLE_EQ(quantity(source), 10);
    // The copy is found by glkc_id, which holds the id of the row it was made from.
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl FROM KCGL001 WHERE glkc_id = :s"_s, {{u"s"_s, source}}).toDouble(), 0);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockQueryWindowsTest);

}  // namespace axle::test
