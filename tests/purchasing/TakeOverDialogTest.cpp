#include "ReceiptVoucherFixture.h"

#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_jd.h"
#include "purchasing/TForm_jhgl_rkd_jd_dh.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "stock/OpeningStockTexts.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "schema/RightsCatalogue.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::purchasing;

const QString kOwn = QStringLiteral("RK-20240315-001");
const QString kParked = QStringLiteral("RK-20240314-007");
const QString kOrder = QStringLiteral("DH-20240314-002");

class TakeOverDialogTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("普通发票"), QStringLiteral("3"));
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("月结"), QStringLiteral("0"));
        header(kParked, QStringLiteral("3"),
               {{"ywrq", "2024-03-14"}, {"gysmc", "华通配件"}, {"gysdm", "G02"}, {"fplx", "普通发票"}, {"sl", 5},
                {"fkfs", "月结"}, {"fkfs_bs", "0"}, {"bz", "急件"}});
        line(kParked, QStringLiteral("刹车片"), 2, 3);
        header(kOrder, QStringLiteral("2"),
               {{"ywrq", "2024-03-15"}, {"gysmc", "东风配件"}, {"fplx", "普通发票"}, {"sl", 9}, {"fkfs", "月结"}});
        line(kOrder, QStringLiteral("机油滤芯"), 4, 5);
        line(kOrder, QStringLiteral("火花塞"), 6, 2);
        window = std::make_unique<TForm_jhgl_rkd>();
        window->show();
    }
    // The window closes its voucher on the database, so it goes first.
    void TearDown() override
    {
        window.reset();
        ReceiptVoucherTest::TearDown();
    }

    // Opens the take-over dialog from the receipt window and lets drive work in it.
    void takeOver(const std::function<void(TForm_jhgl_rkd_jd&)>& drive)
    {
        platform().onModal<TForm_jhgl_rkd_jd>([&](TForm_jhgl_rkd_jd& d) {
            drive(d);
            if (d.isVisible()) d.reject();
        });
        QTest::mouseClick(window->Btn_6, Qt::LeftButton);
    }

    std::unique_ptr<TForm_jhgl_rkd> window;
};

TEST_P(TakeOverDialogTest, ParkedReceiptIsReopenedInTheWindowAndItsPlaceholderDropped)
{
    ASSERT_EQ(window->ywdh->text(), kOwn);
    takeOver([&](TForm_jhgl_rkd_jd& d) {
        EXPECT_EQ(d.rq1->date(), QDate(2024, 3, 14));
        d.R_wsh->setChecked(true);
        QTest::mouseClick(d.Btn_save, Qt::LeftButton);
        ASSERT_EQ(d.GridEh_zc->recordCount(), 1);
        platform().answer(MessageAnswer::Yes, QStringLiteral("是否确定转入业务单号为【RK-20240314-007】的单据?"));
        d.GridEh_zcDblClick();
    });
    EXPECT_EQ(window->ywdh->text(), kParked);
    EXPECT_EQ(window->partnerName->text(), QStringLiteral("华通配件"));
    EXPECT_EQ(window->picked.code, QStringLiteral("G02"));
    EXPECT_EQ(window->fplx->currentText(), QStringLiteral("普通发票"));
    EXPECT_EQ(window->document().header().taxRate, 5_money);
    EXPECT_EQ(window->lineGrid->recordCount(), 1);
    EXPECT_EQ(window->takeOverCaption(), QStringLiteral("取消转入"));
    EXPECT_TRUE(headerRow(kOwn).isEmpty());
    EXPECT_EQ(lockHolder(kParked), context().WorkstationIP);
    EXPECT_EQ(lockHolder(kOwn), QString());
}

// A window showing lines of its own receipt opens the line list afresh on the
// receipt it takes over: the grid, the edit, the delete and the issue work on
// the chosen receipt's lines; the own receipt stays parked with its lines.
TEST_P(TakeOverDialogTest, ATakeOverIntoAWindowShowingLinesWorksOnTheChosenReceiptsLines)
{
    db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = '1' WHERE ywdh = :n"), {{"n", kOwn}});
    line(kOwn, QStringLiteral("机油滤芯"), 1, 3);
    line(kOwn, QStringLiteral("机油滤芯"), 5, 3);
    const qint64 second = line(kParked, QStringLiteral("火花塞"), 4, 5);
    window->reloadLines();
    ASSERT_EQ(window->lineGrid->recordCount(), 2);
    takeOver([&](TForm_jhgl_rkd_jd& d) {
        d.R_wsh->setChecked(true);
        QTest::mouseClick(d.Btn_save, Qt::LeftButton);
        ASSERT_EQ(d.GridEh_zc->recordCount(), 1);
        platform().answer(MessageAnswer::Yes);
        d.GridEh_zcDblClick();
    });
    ASSERT_EQ(window->ywdh->text(), kParked);
    DataGrid& grid = *window->lineGrid;
    ASSERT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(grid.value(0, QStringLiteral("ywdh")).toString(), kParked);
    EXPECT_EQ(grid.value(0, QStringLiteral("pjmc")).toString(), QStringLiteral("刹车片"));
    EXPECT_EQ(grid.value(1, QStringLiteral("pjmc")).toString(), QStringLiteral("火花塞"));

    // The edit and the delete work on the chosen receipt's lines.
    grid.setCurrentRow(1);
    platform().onModal<stock::TForm_jcda_qckcda_edit>([](stock::TForm_jcda_qckcda_edit& d) {
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("火花塞"));
        d.sl->setText(QStringLiteral("6"));
        QTest::mouseClick(d.Btn_edit, Qt::LeftButton);
    });
    QTest::mouseClick(window->Btn_4, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("JHGL002"), second).value("sl").toDouble(), 6);
    grid.setCurrentRow(0);
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    QTest::mouseClick(window->Btn_5, Qt::LeftButton);
    EXPECT_EQ(lines(kParked), 1);
    EXPECT_EQ(lines(kOwn), 2);
    ASSERT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.value(QStringLiteral("pjmc")).toString(), QStringLiteral("火花塞"));

    // The issue books the chosen receipt over its lines; the own one stays parked.
    platform().onModal<TForm_jhgl_rkd_js>([](TForm_jhgl_rkd_js& d) {
        EXPECT_EQ(d.zjje->text(), QStringLiteral("30.00"));
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    });
    platform().answer(MessageAnswer::Yes, stock::kFirstPostingQuestion);  // no stock yet
    QTest::keyClick(window->pjmc, Qt::Key_F1);
    EXPECT_EQ(headerRow(kParked).value("rk_bs").toString(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("KCGL001"), QStringLiteral("pjmc = '火花塞' AND sl = 6")), 1);
    EXPECT_EQ(count(QStringLiteral("KCGL001"), QStringLiteral("pjmc = '机油滤芯'")), 0);
    EXPECT_EQ(headerRow(kOwn).value("rk_bs").toString(), QStringLiteral("1"));
}

TEST_P(TakeOverDialogTest, WithoutTheAuditRightOnlyParkedReceiptsCanBeListed)
{
    setRights(schema::allRightsString().remove(QStringLiteral("*qx860@")));
    takeOver([&](TForm_jhgl_rkd_jd& d) {
        EXPECT_FALSE(d.R_wsh->isEnabled());
        QTest::mouseClick(d.Btn_save, Qt::LeftButton);
        EXPECT_EQ(d.GridEh_zc->recordCount(), 0);
    });
    EXPECT_EQ(window->ywdh->text(), kOwn);
}

TEST_P(TakeOverDialogTest, OrderIsTakenPartlyThenWhollyAndItsDetailsShowTheReceiptLines)
{
    takeOver([&](TForm_jhgl_rkd_jd& d) {
        d.PageControl->setCurrentIndex(1);
        QTest::mouseClick(d.Btn_ddzr, Qt::LeftButton);
        ASSERT_EQ(d.GridEh_dd->recordCount(), 1);
        platform().onModal<TForm_jhgl_rkd_jd_dh>([this](TForm_jhgl_rkd_jd_dh& part) {
            ASSERT_EQ(part.GridEh_dhpj->rowCount(), 2);
            part.GridEh_dhpj->item(0, 6)->setText(QStringLiteral("1"));
            platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要将配件转入库存吗？"));
            QTest::mouseClick(part.Btn_1, Qt::LeftButton);
        });
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(window->lineGrid->recordCount(), 1);
    EXPECT_EQ(window->partnerName->text(), QStringLiteral("东风配件"));
    EXPECT_EQ(window->document().header().taxRate, 3_money);  // the dictionary item's rate, not the stored one
    EXPECT_EQ(window->takeOverCaption(), QStringLiteral("取消转入"));

    window->setTakenOver(false);
    takeOver([&](TForm_jhgl_rkd_jd& d) {
        d.PageControl->setCurrentIndex(1);
        QTest::mouseClick(d.Btn_ddzr, Qt::LeftButton);
        ASSERT_EQ(d.GridEh_dd->recordCount(), 1);
        EXPECT_FALSE(d.Btn_6->isEnabled());  // partly taken: only partly again
        platform().onModal<TForm_jhgl_rkd_jd_mx>([](TForm_jhgl_rkd_jd_mx& details) {
            EXPECT_EQ(details.GridEh_dhmx->recordCount(), 2);
            EXPECT_EQ(details.GridEh_rkmx->recordCount(), 1);
            details.reject();
        });
        QTest::mouseClick(d.RzBitBtn2, Qt::LeftButton);
        d.Btn_6->setEnabled(true);
        platform().answer(MessageAnswer::Yes);
        QTest::mouseClick(d.Btn_6, Qt::LeftButton);
    });
    EXPECT_EQ(window->lineGrid->recordCount(), 3);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT SUM(sl) FROM JHGL002 WHERE ywdh = :n"), {{"n", kOwn}}).toDouble(), 10);
    EXPECT_EQ(headerRow(kOrder).value("dh_bs").toString(), QStringLiteral("2"));
}

}  // namespace

AXLE_ON_BOTH_ENGINES(TakeOverDialogTest);

}  // namespace axle::test
