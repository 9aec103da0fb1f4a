#include <QPointer>
#include "ReceiptVoucherFixture.h"

#include "common/StockMatch.h"
#include "purchasing/ReturnCommands.h"
#include "purchasing/ReturnLineDialogs.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/TForm_jhgl_rklscx.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "purchasing/TForm_jhgl_thd_js.h"
#include "purchasing/TForm_jhgl_thd_pjcx.h"
#include "schema/RightsCatalogue.h"
#include "shell/MenuCommands.h"

#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;

const QString kReturn = u"RT-20240315-001"_s;
const QString kNextReturn = u"RT-20240315-002"_s;

// A posted receipt of two parts from 华通配件, both in stock in 总库.
class ReturnWindowTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = u"JJRK"_s;
        p.rksfsh = u"0"_s;
        p.rk_dydj = u"0"_s;
        dictionaryItem(u"发票类型"_s, u"增值税发票"_s, u"17"_s, u"1"_s);
        dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s, u"1"_s);
        dictionaryItem(u"仓库"_s, u"总库"_s, u"0"_s, u"1"_s);
        dictionaryItem(u"退货原因"_s, u"质量问题"_s);
        header(u"RK-20240301-001"_s, u"2"_s, {{u"ywrq"_s, u"2024-03-01"_s}, {u"gysmc"_s, u"华通配件"_s}});
        for (const auto& [pjmc, sl, jhdj] : {std::tuple{u"刹车片"_s, 10.0, 5.0}, std::tuple{u"机油滤芯"_s, 4.0, 30.0}}) {
            line(u"RK-20240301-001"_s, pjmc, sl, jhdj,
                 {{u"pjbm"_s, u"P-1"_s}, {u"sl_yk"_s, sl}, {u"sl_kt"_s, sl}, {u"rk_bs"_s, u"1"_s}});
            insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, pjmc}, {u"ck"_s, u"总库"_s}, {u"sl"_s, sl},
                                  {u"jhdj"_s, jhdj}});
        }
    }

    std::unique_ptr<TForm_jhgl_thd> open()
    {
        auto window = std::make_unique<TForm_jhgl_thd>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Queries the supplier's receipts into the source list.
    void query(TForm_jhgl_thd& w)
    {
        w.partnerName->setText(u"华通配件"_s);
        platform().onModal<TForm_jhgl_thd_pjcx>([](TForm_jhgl_thd_pjcx& d) {
            EXPECT_EQ(d.gysmc->text(), u"华通配件"_s);
            QTest::mouseClick(d.Btn_cx, Qt::LeftButton);
        });
        QTest::keyClick(w.GridEh_source->view(), Qt::Key_Insert);
    }

    // Enter on the source row of the part; the add dialog takes the quantity
    // and is driven further by more (saved when more leaves it open).
    void pick(TForm_jhgl_thd& w, const QString& pjmc, const QString& quantity,
              const std::function<void(TForm_jhgl_thd_add&)>& more = {})
    {
        for (int row = 0; row < w.GridEh_source->recordCount(); ++row) {
            if (w.GridEh_source->value(row, u"pjmc"_s).toString() == pjmc) w.GridEh_source->setCurrentRow(row);
        }
        platform().onModal<TForm_jhgl_thd_add>([=](TForm_jhgl_thd_add& d) {
            d.sl->setText(quantity);
            if (more) more(d);
            if (d.isVisible()) QTest::keyClick(&d, Qt::Key_F1);
        });
        QTest::keyClick(w.GridEh_source->view(), Qt::Key_Return);
    }

    QString returnable(const QString& pjmc)
    {
        return QString::number(db().scalar(u"SELECT sl_kt FROM JHGL002 WHERE ywdh = 'RK-20240301-001' AND pjmc = :p"_s,
                                           {{u"p"_s, pjmc}})
                                   .toDouble());
    }
    QStringList stock()
    {
        QStringList rows;
        for (const Row& r : db().rows(u"SELECT pjmc, sl, jhdj FROM KCGL001 ORDER BY id"_s))
            rows << r.value(u"pjmc"_s).toString() + u' ' + QString::number(r.value(u"sl"_s).toDouble()) + u'@'
                        + QString::number(r.value(u"jhdj"_s).toDouble());
        return rows;
    }
};

// The road of a return: two lines of a posted receipt picked, one returned
// in part, issued at once; the receipt's returnable quantities and the
// stock follow, and the window moves on to a fresh number.
TEST_P(ReturnWindowTest, PickTwoLinesReturnOnePartlyAndIssue)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"入库退货单"_s);
    EXPECT_EQ(w->ywdh->text(), kReturn);
    EXPECT_EQ(lockHolder(kReturn), context().WorkstationIP);
    query(*w);
    ASSERT_EQ(w->GridEh_source->recordCount(), 2);

    const QString storeQuestion =
        u"您指定的仓库为[总库],此仓库的标识为:0\n\n0-配件库 CCK-残次库 SBK-三包库\n\n您确认要从指定的仓库中退回此配件吗?"_s;
    platform().answer(MessageAnswer::Yes, storeQuestion);
    pick(*w, u"刹车片"_s, u"3"_s);
    // Above the returnable quantity: refused, then the whole of it.
    platform().answer(MessageAnswer::Yes, storeQuestion);
    pick(*w, u"机油滤芯"_s, u"5"_s, [](TForm_jhgl_thd_add& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.sl->setText(u"4"_s);
    });
    // A source line goes onto the return once.
    QTest::keyClick(w->GridEh_source->view(), Qt::Key_Return);
    EXPECT_EQ(platform().messageTexts(),
              (QStringList{storeQuestion, u"[退货数量:5] 大于 [可退数量:4],不能退货!"_s, storeQuestion,
                           kSourceLineOnReturnText}));
    EXPECT_EQ(lines(kReturn), 2);
    EXPECT_EQ(headerRow(kReturn).value("rk_bs").toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(headerRow(kReturn).value("zjje").toDouble(), 135);
    EXPECT_EQ(returnable(u"刹车片"_s), u"10"_s);  // nothing lowered before the issue

    w->thyy->setCurrentText(u"质量问题"_s);
    platform().onModal<TForm_jhgl_thd_js>([](TForm_jhgl_thd_js& d) {
        EXPECT_EQ(d.ysje->text(), u"135.00"_s);
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w.get(), Qt::Key_F1);

    const Row h = headerRow(kReturn);
    EXPECT_EQ(h.value("rk_bs").toString(), u"2"_s);
    EXPECT_EQ(h.value("thyy").toString(), u"质量问题"_s);
    EXPECT_EQ(returnable(u"刹车片"_s), u"7"_s);
    EXPECT_EQ(returnable(u"机油滤芯"_s), u"0"_s);
    EXPECT_EQ(stock(), (QStringList{u"刹车片 7@5"_s, u"机油滤芯 0@30"_s}));
    EXPECT_EQ(w->ywdh->text(), kNextReturn);
    EXPECT_EQ(lockHolder(kReturn), QString());
    EXPECT_FALSE(w->GridEh_source->isOpen());
}

// A receipt line that came without a store (imported so before the import
// took the default store) is returned from a store chosen in the dialog: a
// return without a store is refused before the question, and the stock of
// the chosen store goes down; no stock row without a store is made.
TEST_P(ReturnWindowTest, AReturnLineNeedsAStoreWhenItsReceiptLineHadNone)
{
    db().exec(u"UPDATE JHGL002 SET ck = '' WHERE pjmc = '刹车片'"_s);
    auto w = open();
    query(*w);
    platform().answer(MessageAnswer::Yes, storeQuestionText(u"总库"_s, u"0"_s));
    pick(*w, u"刹车片"_s, u"3"_s, [this](TForm_jhgl_thd_add& d) {
        EXPECT_EQ(d.ck->currentText(), QString());
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(platform().messageTexts().back(), u"[仓库]不能为空!"_s);
        EXPECT_EQ(d.focusWidget(), d.ck);
        const int store = d.ck->findText(u"总库"_s);
        d.ck->setCurrentIndex(store);
        d.ckSelect(store);
    });
    EXPECT_EQ(platform().messageTexts(), (QStringList{u"[仓库]不能为空!"_s, storeQuestionText(u"总库"_s, u"0"_s)}));
    w->thyy->setCurrentText(u"质量问题"_s);
    platform().onModal<TForm_jhgl_thd_js>([](TForm_jhgl_thd_js& d) { QTest::keyClick(&d, Qt::Key_F1); });
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(headerRow(kReturn).value("rk_bs").toString(), u"2"_s);
    EXPECT_EQ(stock(), (QStringList{u"刹车片 7@5"_s, u"机油滤芯 4@30"_s}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KCGL001 WHERE COALESCE(ck, '') = ''"_s).toInt(), 0);
}

// The query needs the supplier first.
TEST_P(ReturnWindowTest, SpaceInTheSourceListTogglesThePurchasePrice)
{
    context().Parameters.cbjmm_bs = u"0"_s;
    auto w = open();
    query(*w);
    const int price = w->GridEh_source->columnOf(u"jhdj"_s);
    EXPECT_FALSE(w->GridEh_source->isColumnVisible(price));
    QTest::keyClick(w->GridEh_source->view(), Qt::Key_Space);
    EXPECT_TRUE(w->GridEh_source->isColumnVisible(price));
    // Hidden again on the next show of the window.
    w->hide();
    w->show();
    EXPECT_FALSE(w->GridEh_source->isColumnVisible(price));
    w->close();
}

// "入库历史" (Ctrl+R) opens the purchase history of the receipts on its line page.
TEST_P(ReturnWindowTest, PurchaseHistoryOpensTheReceiptHistoryOnItsLinePage)
{
    auto w = open();
    platform().onModal<TForm_jhgl_rklscx>([](TForm_jhgl_rklscx& h) {
        EXPECT_EQ(h.VoucherKind, u"RK"_s);
        EXPECT_EQ(h.windowTitle(), u"己入库历史查询"_s);
        EXPECT_EQ(h.PageControl->currentWidget(), h.TabSheet2);
        h.reject();
    });
    QTest::keyClick(w->partnerName, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_EQ(w->Btn_10->objectName(), u"Btn_6"_s);
    EXPECT_EQ(w->Btn_10->text(), u"入库历史"_s);
    w->close();
}

TEST_P(ReturnWindowTest, QueryWithoutSupplierIsRefused)
{
    auto w = open();
    QTest::mouseClick(w->Btn_query, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{u"必须先填写要退货的[供应商名称]才能查询!"_s});
    EXPECT_FALSE(w->GridEh_source->isOpen());
}

// Shift+Delete anywhere and Shift+D outside the typing fields void a return
// with lines, under the right of deleting lines; in a typing field Shift+D
// is the letter. The receipt is untouched.
TEST_P(ReturnWindowTest, ShiftDeleteAndShiftDVoidUnderTheirRight)
{
    const struct {
        const char* what;
        Qt::Key key;
        QWidget* (*target)(TForm_jhgl_thd&);
        bool withRight;
        bool voids;
    } cases[] = {
        {"Shift+Delete in the supplier", Qt::Key_Delete, [](TForm_jhgl_thd& w) -> QWidget* { return w.partnerName; }, true, true},
        {"Shift+Delete without the right", Qt::Key_Delete, [](TForm_jhgl_thd& w) -> QWidget* { return w.partnerName; }, false, false},
        {"Shift+D in the line grid", Qt::Key_D, [](TForm_jhgl_thd& w) -> QWidget* { return w.lineGrid->view(); }, true, true},
        {"Shift+D in the source list", Qt::Key_D, [](TForm_jhgl_thd& w) -> QWidget* { return w.GridEh_source->view(); }, true, true},
        {"Shift+D without the right", Qt::Key_D, [](TForm_jhgl_thd& w) -> QWidget* { return w.lineGrid->view(); }, false, false},
        {"Shift+D in the note types the letter", Qt::Key_D, [](TForm_jhgl_thd& w) -> QWidget* { return w.bz; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRights(c.withRight ? schema::allRightsString()
                              : QString(schema::allRightsString()).remove(u"*qx97@"_s));
        auto w = open();
        const QString number = w->ywdh->text();
        query(*w);
        platform().answer(MessageAnswer::Yes);
        pick(*w, u"刹车片"_s, u"2"_s);
        const qsizetype before = platform().messageTexts().size();
        if (c.voids) platform().answer(MessageAnswer::Yes, u"是否作废业务单号为【"_s + number + u"】的单据?"_s);
        QWidget* target = c.target(*w);
        target->setFocus();
        QTest::keyClick(target, c.key, Qt::ShiftModifier);
        EXPECT_EQ(platform().messageTexts().size() - before, c.voids ? 1 : 0);
        // A voided number is free again: the window's fresh placeholder may take it.
        EXPECT_EQ(headerRow(number).value("rk_bs").toString(), c.voids ? u"0"_s : u"1"_s);
        EXPECT_EQ(lines(number), c.voids ? 0 : 1);
        EXPECT_EQ(w->partnerName->text(), c.voids ? QString() : u"华通配件"_s);
        EXPECT_EQ(returnable(u"刹车片"_s), u"10"_s);
        if (c.key == Qt::Key_D && !c.voids && c.withRight) {
            EXPECT_EQ(w->bz->text().toUpper(), u"D"_s);
        }
        w->close();
    }
}

TEST_P(ReturnWindowTest, TheMenuItemOpensTheReturnWindowModally)
{
    registerReturnCommands();
    QPointer<TForm_jhgl_thd> opened;
    platform().onModal<TForm_jhgl_thd>([&](TForm_jhgl_thd& w) {
        opened = &w;
        EXPECT_EQ(w.ywdh->text(), kReturn);
        w.close();
    });
    const MenuOpener opener = menuCommand(u"J3_7"_s);
    ASSERT_TRUE(opener);
    opener(MenuPass{});
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(headerRow(kReturn).isEmpty());
}

}  // namespace

AXLE_ON_BOTH_ENGINES(ReturnWindowTest);

}  // namespace axle::test
