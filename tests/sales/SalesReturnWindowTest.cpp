#include <QPointer>
#include "SalesVoucherFixture.h"

#include "catalogue/TForm_khgl_khda_add.h"
#include "common/StockMatch.h"
#include "sales/SalesCommands.h"
#include "sales/SalesReturnLineDialogs.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_thd_js.h"
#include "sales/TForm_xsgl_thd_pjcx.h"
#include "platform/DataGrid.h"
#include "shell/MenuCommands.h"

#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

const QString kSale = u"XS-20240301-001"_s;

// A booked sale of 5 brake pads from 总库 to 华通汽修; the dictionary knows
// an ordinary and a defective store and a return reason.
class SalesReturnWindowTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc});
        p.rkjgbz = u"XRWZ"_s;
        p.cksfsh = u"0"_s;
        p.ck_dydj = u"0"_s;
        dictionaryItem(u"发票类型"_s, u"普通发票"_s, u"0"_s, u"1"_s);
        dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s, u"1"_s);
        dictionaryItem(u"退货原因"_s, u"质量问题"_s);
        insert(u"JCDA002"_s, {{"lx", u"仓库"_s}, {"mc", u"总库"_s}, {"ck_bs", u"0"_s}});
        insert(u"JCDA002"_s, {{"lx", u"仓库"_s}, {"mc", u"残次库"_s}, {"ck_bs", u"CCK"_s}});
        stockRow = insert(u"KCGL001"_s, {{"pjbm", u"P-1"_s}, {"pjmc", u"刹车片"_s}, {"ck", u"总库"_s}, {"sl", 5}, {"jhdj", 12}});
        header(kSale, u"2"_s, {{"khmc", u"华通汽修"_s}, {"ywrq", u"2024-03-01"_s}});
        sold = line(kSale, 5, 20,
                    {{"pjbm", u"P-1"_s}, {"glkc_id", stockRow}, {"ck_dd", u"0"_s}, {"ck", u"总库"_s}, {"jhdj", 12},
                     {"sl_kt", 5}, {"sl_yk", 5}, {"rk_bs", u"1"_s}});
    }

    std::unique_ptr<TForm_xsgl_thd> open()
    {
        auto window = std::make_unique<TForm_xsgl_thd>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    void query(TForm_xsgl_thd& w)
    {
        platform().onModal<TForm_xsgl_thd_pjcx>([](TForm_xsgl_thd_pjcx& d) {
            EXPECT_EQ(d.khmc->text(), u"华通汽修"_s);
            QTest::keyClick(&d, Qt::Key_F1);
        });
        QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Insert);
    }

    double returnable()
    {
        return db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", sold}}).toDouble();
    }

    qint64 stockRow = 0;
    qint64 sold = 0;
};

// The road through the window: the customer first, the sold line picked
// into the defective store, refused twice on the same return, then refunded
// at once; the stock comes back in the defective store and the sold line's
// returnable quantity is lowered.
TEST_P(SalesReturnWindowTest, PickIntoTheDefectiveStoreAndRefund)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"销售退货单"_s);
    const QString number = w->ywdh->text();
    ASSERT_TRUE(number.startsWith(u"TH-"_s));
    EXPECT_FALSE(w->pjbm->isVisible());
    EXPECT_FALSE(w->Btn_3->isVisible());

    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Insert);
    EXPECT_EQ(platform().messageTexts().value(0), u"必须先填写要退货的[客户名称]才能查询!"_s);
    w->partnerName->setText(u"华通汽修"_s);
    query(*w);
    ASSERT_EQ(w->GridEh_kc->recordCount(), 1);

    const QString question = u"您退回的仓库为[残次库],此仓库的标识为:CCK\r\r0-配件库 CCK-残次库 SBK-三包库\r\r"
                             u"您确认要退回此配件到指定的仓库吗?"_s;
    platform().answer(MessageAnswer::Yes, question);
    platform().onModal<TForm_xsgl_thd_add>([](TForm_xsgl_thd_add& d) {
        EXPECT_EQ(d.sl->text().toDouble(), 5);
        EXPECT_EQ(d.StoreKind, u"0"_s);
        d.sl->setText(u"6"_s);
        QTest::keyClick(&d, Qt::Key_F1);  // above the returnable quantity
        EXPECT_TRUE(d.isVisible());
        d.sl->setText(u"2"_s);
        const int store = d.ck->findText(u"残次库"_s);
        d.ck->setCurrentIndex(store);
        d.ckSelect(store);
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Return);
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Return);  // the same sold line again
    EXPECT_EQ(platform().messageTexts().mid(1),
              (QStringList{u"[退货数量:6] 大于 [可退数量:5],不能退货!"_s, question, u"此配件己经退货,您只能修改此配件!"_s}));
    ASSERT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->lineGrid->value(u"ck_dd"_s).toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(returnable(), 5);  // nothing lowered before the refund

    w->thyy->setCurrentText(u"质量问题"_s);
    platform().onModal<TForm_xsgl_thd_js>([](TForm_xsgl_thd_js& d) {
        EXPECT_EQ(d.windowTitle(), u"销售退货开单"_s);
        EXPECT_EQ(d.zjje->text(), u"40.00"_s);
        EXPECT_EQ(d.ysje->text(), u"40.00"_s);
        d.bcsk->setText(u"40.01"_s);
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.bcsk->setText(u"30"_s);
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(platform().messageTexts().last(), u"本次付款不能大于应付金额!"_s);

    const Row h = headerRow(number);
    EXPECT_EQ(h.value("rk_bs").toString(), u"2"_s);
    EXPECT_EQ(h.value("thyy").toString(), u"质量问题"_s);
    EXPECT_DOUBLE_EQ(h.value("yisje").toDouble(), 30);
    EXPECT_DOUBLE_EQ(returnable(), 3);
    const auto rows = db().rows(u"SELECT ck, ck_bs, sl, jhdj FROM KCGL001 ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].value("sl").toDouble(), 5);
    EXPECT_EQ(rows[1].value("ck").toString(), u"残次库"_s);
    EXPECT_EQ(rows[1].value("ck_bs").toString(), u"CCK"_s);
    EXPECT_DOUBLE_EQ(rows[1].value("sl").toDouble(), 2);
    EXPECT_DOUBLE_EQ(rows[1].value("jhdj").toDouble(), 12);
    // The window goes on with a fresh number and the sold-lines list closed.
    EXPECT_NE(w->ywdh->text(), number);
    EXPECT_FALSE(w->GridEh_kc->isOpen());
    EXPECT_EQ(w->thyy->currentText(), u"质量问题"_s);
}

// A sold line that came without a store, whose stock row is gone since: the
// return line is refused without a store before the question, and the part
// comes back as a row of the store chosen, never as a row of no store.
TEST_P(SalesReturnWindowTest, ALineThatCameWithoutAStoreIsRestockedInTheStoreChosen)
{
    db().exec(u"UPDATE XSGL002 SET ck = '' WHERE id = :id"_s, {{"id", sold}});
    db().exec(u"DELETE FROM KCGL001"_s);
    auto w = open();
    const QString number = w->ywdh->text();
    w->partnerName->setText(u"华通汽修"_s);
    query(*w);
    const QString question =
        u"您退回的仓库为[总库],此仓库的标识为:0\r\r0-配件库 CCK-残次库 SBK-三包库\r\r"
        u"您确认要退回此配件到指定的仓库吗?"_s;
    platform().answer(MessageAnswer::Yes, question);
    platform().onModal<TForm_xsgl_thd_add>([this](TForm_xsgl_thd_add& d) {
        EXPECT_EQ(d.ck->currentText(), QString());
        d.sl->setText(u"2"_s);
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(platform().messageTexts().back(), u"[仓库]不能为空!"_s);
        const int store = d.ck->findText(u"总库"_s);
        d.ck->setCurrentIndex(store);
        d.ckSelect(store);
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Return);
    EXPECT_EQ(platform().messageTexts(), (QStringList{u"[仓库]不能为空!"_s, question}));
    w->thyy->setCurrentText(u"质量问题"_s);
    platform().onModal<TForm_xsgl_thd_js>([](TForm_xsgl_thd_js& d) { QTest::keyClick(&d, Qt::Key_F1); });
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(headerRow(number).value("rk_bs").toString(), u"2"_s);
    const auto rows = db().rows(u"SELECT ck, sl FROM KCGL001 ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("ck").toString(), u"总库"_s);
    EXPECT_DOUBLE_EQ(rows[0].value("sl").toDouble(), 2);
}

// The refund dialog's rules: freight enters the due, the write-off tick
// shows and keeps what is written off, a due typed by hand goes back at the
// next click, and the amount paid out follows the due when paid on the spot.
TEST_P(SalesReturnWindowTest, RefundDialogRules)
{
    std::vector<SalesReturnChoice> chosen;
    TForm_xsgl_thd_js d({100_money, u"0"_s, {}}, [&](const SalesReturnChoice& c) {
        chosen.push_back(c);
        return true;
    });
    d.show();
    EXPECT_FALSE(d.C_sfhx->isEnabled());
    d.yfyf->setText(u"5"_s);
    EXPECT_EQ(d.ysje->text(), u"105.00"_s);
    d.bcsk->setText(u"80"_s);
    ASSERT_TRUE(d.C_sfhx->isEnabled());
    d.ysje->setText(u"90"_s);
    QTest::mouseClick(d.C_sfhx, Qt::LeftButton);
    EXPECT_TRUE(d.L_hxje->isVisible());
    EXPECT_EQ(d.ysje->text(), u"105.00"_s);
    EXPECT_EQ(d.yhje->text(), u"10.00"_s);
    QTest::mouseClick(d.C_sfhx, Qt::LeftButton);
    QTest::mouseClick(d.C_sfhx, Qt::LeftButton);
    EXPECT_EQ(d.L_hxje->text(), u"核销金额为:￥25.00"_s);
    EXPECT_EQ(d.yhje->text(), u"25.00"_s);
    QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].amounts.writeOff, 25_money);
    EXPECT_EQ(chosen[0].amounts.due, 105_money);
    EXPECT_EQ(chosen[0].printedDiscount, 25_money);
    EXPECT_EQ(chosen[0].mode, vouchers::IssueMode::Direct);

    TForm_xsgl_thd_js onTheSpot({100_money, u"1"_s, 17_money}, [](const SalesReturnChoice&) { return true; });
    onTheSpot.show();
    EXPECT_EQ(onTheSpot.bcsk->text(), u"100.00"_s);
    onTheSpot.yfyf->setText(u"3"_s);
    EXPECT_EQ(onTheSpot.bcsk->text(), u"103.00"_s);
    EXPECT_FALSE(onTheSpot.C_sfhx->isEnabled());
    EXPECT_TRUE(onTheSpot.C_zzsp->isChecked());
    EXPECT_FALSE(onTheSpot.Btn_2->isEnabled());
}

// The query dialog lists the stock's part names as one is typed; Enter
// takes the name, and the query offers only what can come back.
TEST_P(SalesReturnWindowTest, QueryDialogNameListAndQuery)
{
    insert(u"KCGL001"_s, {{"pjbm", u"P-2"_s}, {"pjmc", u"刹车盘"_s}, {"pjmc_jm", u"SCP"_s}, {"ck", u"总库"_s}});
    header(u"XS-20240302-001"_s, u"1"_s, {{"khmc", u"华通汽修"_s}});  // parked: nothing to return
    line(u"XS-20240302-001"_s, 1, 20, {{"pjbm", u"P-1"_s}, {"sl_kt", 1}});
    DataGrid soldLines;
    TForm_xsgl_thd_pjcx d(u"华通汽修"_s, soldLines);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.pjmc->setFocus();
    d.pjmc->setText(u"SC"_s);
    ASSERT_TRUE(d.Grid_pjmc->isVisible());
    EXPECT_EQ(d.Grid_pjmc->recordCount(), 1);
    EXPECT_EQ(d.Grid_pjmc->value(u"pjmc"_s).toString(), u"刹车盘"_s);
    QTest::keyClick(d.Grid_pjmc->view(), Qt::Key_Return);
    EXPECT_EQ(d.pjmc->text(), u"刹车盘"_s);
    EXPECT_FALSE(d.Grid_pjmc->isVisible());
    d.pjmc->setText(QString());
    QTest::keyClick(&d, Qt::Key_F1);
    ASSERT_TRUE(soldLines.isOpen());
    ASSERT_EQ(soldLines.recordCount(), 1);
    EXPECT_EQ(soldLines.value(u"ywdh"_s).toString(), kSale);
}

// The return opens the new-customer dialog, but the customer saved there
// does not reach the return.
TEST_P(SalesReturnWindowTest, ANewCustomerIsSavedButDoesNotReachTheReturn)
{
    auto w = open();
    w->partnerName->setText(u"华通汽修"_s);
    w->partnerList->hide();
    platform().onModal<catalogue::TForm_khgl_khda_add>([](catalogue::TForm_khgl_khda_add& d) {
        EXPECT_EQ(d.EditRecordId, u"0"_s);
        d.mc->setText(u"新客户"_s);
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
    });
    QTest::keyClick(w->partnerName, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_EQ(count(u"KHGL001"_s, u"mc = '新客户'"_s), 1);
    EXPECT_EQ(w->partnerName->text(), u"华通汽修"_s);
}

// The menu item opens the return window.
TEST_P(SalesReturnWindowTest, MenuItemOpensTheWindow)
{
    registerSalesVoucherCommands();
    QPointer<TForm_xsgl_thd> opened;
    platform().onModal<TForm_xsgl_thd>([&](TForm_xsgl_thd& w) {
        EXPECT_EQ(w.windowTitle(), u"销售退货单"_s);
        opened = &w;
        w.reject();
    });
    menuCommand(u"X4_7"_s)(MenuPass{});
    EXPECT_TRUE(opened.isNull());
}

AXLE_ON_BOTH_ENGINES(SalesReturnWindowTest);

}  // namespace
}  // namespace axle::test
