#include "StockFixture.h"
#include "support/SourceTree.h"

#include "common/Passwords.h"
#include "common/Settings.h"
#include "stock/StockCommands.h"
#include "stock/TForm_kcgl_kcxg.h"
#include "stock/TForm_kcgl_kcxg_bs.h"
#include "stock/TForm_kcgl_kcxg_edit.h"
#include "stock/TForm_kcgl_kcxg_tc.h"
#include "stock/TForm_kcgl_kcxg_tj.h"
#include "shell/MenuCommands.h"

#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

class StockCorrectionWindowTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        setProgramFolder(axle::test::sourceTree());  // its Report/ holds kc.grf
        brake = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10, 6, {{u"pjmc_jm"_s, u"SCP"_s}, {u"xsdj"_s, 8}});
        filter = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 4, 2, {{u"pjmc_jm"_s, u"LQQ"_s}, {u"xsdj"_s, 3}});
        insert(u"JCDA002"_s, {{u"lx"_s, u"仓库"_s}, {u"mc"_s, u"二号库"_s}});
    }

    // Opens the correction window, lists the rows whose name contains the
    // text, lets drive work in it, closes it.
    void withList(const QString& name, const std::function<void(TForm_kcgl_kcxg&)>& drive)
    {
        TForm_kcgl_kcxg window;
        window.show();
        window.pjmc->setText(name);
        QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
        drive(window);
        window.close();
    }

    qint64 brake = 0;
    qint64 filter = 0;
};

TEST_P(StockCorrectionWindowTest, ListsByFilterAndRefusesAQuantityThatIsNoNumber)
{
    withList(u"scp"_s, [&](TForm_kcgl_kcxg& w) {
        EXPECT_EQ(w.DBGrid->recordCount(), 1);
        EXPECT_EQ(w.DBGrid->footerText(0), u"记录数(1)"_s);
        EXPECT_EQ(w.DBGrid->footerText(w.DBGrid->columnOf(u"sl"_s)), u"10.00"_s);
        EXPECT_FALSE(w.DBGrid->isColumnVisible(w.DBGrid->columnOf(u"jhdj"_s)));
        w.pjmc->clear();
        w.sl1->setText(u"1.2.3"_s);
        QTest::mouseClick(w.Btn_cx, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"您输入的库存数量不正确,请重新输入!"_s);
        EXPECT_EQ(w.DBGrid->recordCount(), 1);  // not queried again
        // The quantity edits take digits, "." and "-" only.
        w.sl2->clear();
        QTest::keyClicks(w.sl2, u"-1a.5.-"_s);
        EXPECT_EQ(w.sl2->text(), u"-1.5"_s);
    });
}

// The all-fields edit by double-click writes qcsl too; the quantity mode
// enables only its field and writes only sl; both reload the list.
TEST_P(StockCorrectionWindowTest, EditModesThroughTheDialog)
{
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        platform().onModal<TForm_kcgl_kcxg_edit>([](TForm_kcgl_kcxg_edit& d) {
            EXPECT_EQ(d.windowTitle(), u"库存修改"_s);
            EXPECT_EQ(d.pjmc->text(), u"刹车片"_s);
            EXPECT_EQ(d.sl->text(), u"10.00"_s);
            d.sl->setText(u"12.345"_s);
            d.cx->setEditText(u"捷达"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        });
        w.DBGridDblClick();
        EXPECT_EQ(w.DBGrid->value(u"sl"_s).toDouble(), 12.35);  // the list was reloaded

        platform().onModal<TForm_kcgl_kcxg_edit>([](TForm_kcgl_kcxg_edit& d) {
            EXPECT_EQ(d.windowTitle(), u"库存修改[修改数量]"_s);
            EXPECT_TRUE(d.sl->isEnabled());
            EXPECT_FALSE(d.pjmc->isEnabled());
            EXPECT_FALSE(d.jhdj->isEnabled());
            d.sl->setText(u"3"_s);
            d.pjmc->setText(u"不写"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        });
        w.N_sl->trigger();
    });
    const Row r = row(u"KCGL001"_s, brake);
    EXPECT_DOUBLE_EQ(r.value(u"sl"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(r.value(u"qcsl"_s).toDouble(), 12.35);
    EXPECT_EQ(r.value(u"cx_jm"_s).toString(), u"JD"_s);
    EXPECT_EQ(r.value(u"pjmc"_s).toString(), u"刹车片"_s);
}

TEST_P(StockCorrectionWindowTest, EditRefusesAnEmptyStoreAndRightsDisableTheModes)
{
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        platform().onModal<TForm_kcgl_kcxg_edit>([&](TForm_kcgl_kcxg_edit& d) {
            d.ck->setEditText(u""_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().back(), u"[仓库]不能为空!"_s);
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
        w.N_hw->trigger();
    });
    EXPECT_EQ(row(u"KCGL001"_s, brake).value(u"ck"_s).toString(), u"一号库"_s);

    setRights(u"*qx172@,*qx174@"_s);
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        EXPECT_FALSE(w.N_all->isEnabled());
        EXPECT_TRUE(w.N_sl->isEnabled());
        EXPECT_FALSE(w.BtnDelete->isEnabled());
        EXPECT_FALSE(w.BtnTc->isEnabled());
        w.DBGridDblClick();  // the all-fields entry is disabled: nothing opens
        w.BtnTcClick();
    });
}

TEST_P(StockCorrectionWindowTest, DeleteAsksAndLogs)
{
    platform().answer(MessageAnswer::No, u"您确定要删除此条记录吗？"_s);
    platform().answer(MessageAnswer::Yes, u"您确定要删除此条记录吗？"_s);
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        QTest::mouseClick(w.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(w.DBGrid->recordCount(), 1);
        QTest::mouseClick(w.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(w.DBGrid->recordCount(), 0);
    });
    EXPECT_EQ(count(u"KCGL001"_s), 1);
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除配件名称为[刹车片]的配件"_s});
}

// The transfer dialog refuses zero, then moves after the question: the
// source is lowered, a copy row in the target store points at it.
TEST_P(StockCorrectionWindowTest, TransferThroughTheDialog)
{
    platform().answer(MessageAnswer::Yes, u"您确定要将此配件调入 4.00 个进 二号库 吗？"_s);
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        platform().onModal<TForm_kcgl_kcxg_tc>([&](TForm_kcgl_kcxg_tc& d) {
            EXPECT_EQ(d.windowTitle(), u"配件调仓"_s);
            EXPECT_EQ(d.sl->text(), u"10.00"_s);
            EXPECT_EQ(d.czy->text(), context().CurrentUserName);
            EXPECT_EQ(d.rq->date(), QDate(2024, 3, 15));
            EXPECT_GE(d.trck->findText(u"二号库"_s), 0);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().back(), u"调入数量不能为零！"_s);
            d.trsl->setText(u"4"_s);
            d.trck->setEditText(u"二号库"_s);
            d.pzr->setEditText(u"王经理"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(w.BtnTc, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"配件调仓成功，请注意仓库及数量变化！"_s);
        EXPECT_DOUBLE_EQ(w.DBGrid->value(u"sl"_s).toDouble(), 6);
    });
    EXPECT_DOUBLE_EQ(quantity(brake), 6);
    const auto copies = db().rows(u"SELECT ck, sl FROM KCGL001 WHERE glkc_id = :id"_s, {{u"id"_s, brake}});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front().value(u"ck"_s).toString(), u"二号库"_s);
    EXPECT_DOUBLE_EQ(copies.front().value(u"sl"_s).toDouble(), 4);
    EXPECT_EQ(count(u"KCGL003"_s), 1);
    EXPECT_DOUBLE_EQ(quantity(filter), 4);
}

// A loss the stored row no longer holds (another workstation sold from it
// after the dialog opened) is refused after the question; the dialog stays.
TEST_P(StockCorrectionWindowTest, LossThroughTheDialog)
{
    platform().answer(MessageAnswer::Yes, u"您确定要将此配件报损 [8.00] 个吗？"_s);
    platform().answer(MessageAnswer::Yes, u"您确定要将此配件报损 [2.00] 个吗？"_s);
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        platform().onModal<TForm_kcgl_kcxg_bs>([&](TForm_kcgl_kcxg_bs& d) {
            EXPECT_EQ(d.windowTitle(), u"配件报损"_s);
            scratch().connect()->exec(u"UPDATE KCGL001 SET sl = sl - 5 WHERE id = :id"_s, {{u"id"_s, brake}});
            d.trsl->setText(u"8"_s);
            d.pzr->setEditText(u"王经理"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().back(), u"报损数量不能大于库存数量！"_s);
            EXPECT_TRUE(d.isVisible());
            d.trsl->setText(u"2"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        });
        QTest::mouseClick(w.BtnBs, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"配件报损成功，请注意库存变化！"_s);
    });
    EXPECT_DOUBLE_EQ(quantity(brake), 3);
    EXPECT_EQ(count(u"KCGL002"_s), 1);
}

// The reprice dialog refuses a missing price, operator and value in turn,
// then sets the picked price of the listed rows only.
TEST_P(StockCorrectionWindowTest, RepriceThroughTheDialog)
{
    platform().answer(MessageAnswer::Yes, u"您确认要整批调整库存中的 批发单价 吗?"_s);
    withList(u"刹车"_s, [&](TForm_kcgl_kcxg& w) {
        platform().onModal<TForm_kcgl_kcxg_tj>([&](TForm_kcgl_kcxg_tj& d) {
            EXPECT_EQ(d.jg->currentIndex(), -1);
            EXPECT_FALSE(d.jg->isEditable());
            QTest::keyClick(d.ysf, '*');  // typed keys pick nothing
            EXPECT_EQ(d.ysf->currentIndex(), -1);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            d.jg->setCurrentIndex(d.jg->findText(u"批发单价"_s));
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            d.ysf->setCurrentText(u"*"_s);
            d.ysz->setText(u".."_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts(), (QStringList{u"无效的价格,请重新选择!"_s, u"无效的运算符,请重新选择!"_s,
                                                              u"无效的运算值,请重新输入!"_s}));
            d.ysz->setText(u"1.5"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
        });
        QTest::mouseClick(w.BtnTj, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(w.DBGrid->value(u"pfdj"_s).toDouble(), 9);
    });
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, brake).value(u"pfdj"_s).toDouble(), 9);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, filter).value(u"pfdj"_s).toDouble(), 0);
    EXPECT_EQ(logDescriptions(), QStringList{u"整批调价:整批调整库存中的[批发单价]"_s});
}

// Space shows the cost columns at once without a cost-price password, else
// only after the right password; a second Space hides them without asking.
TEST_P(StockCorrectionWindowTest, CostColumnsBehindThePassword)
{
    const struct {
        const char* flag;
        std::optional<QString> typed;  // nothing: the box is cancelled
        bool shown;
    } cases[] = {{"0", std::nullopt, true}, {"1", u"secret"_s, true}, {"1", u"wrong"_s, false}, {"1", std::nullopt, false}};
    db().exec(u"UPDATE SJWH003 SET cbjmm = :h"_s, {{u"h"_s, hashPassword(u"secret"_s)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + c.typed.value_or(u"-"_s).toStdString());
        db().exec(u"UPDATE SJWH003 SET cbjmm_bs = :f"_s, {{u"f"_s, QString::fromLatin1(c.flag)}});
        reloadParameters();
        if (c.flag == std::string("1")) {
            if (c.typed) {
                platform().answerPassword(*c.typed);
            } else {
                platform().cancelPassword();
            }
        }
        withList(u""_s, [&](TForm_kcgl_kcxg& w) {
            const int cost = w.DBGrid->columnOf(u"jhje"_s);
            w.DBGrid->view()->setFocus();
            QTest::keyClick(w.DBGrid->view(), Qt::Key_Space);
            EXPECT_EQ(w.DBGrid->isColumnVisible(cost), c.shown);
            EXPECT_EQ(w.DBGrid->isColumnVisible(w.DBGrid->columnOf(u"jhdj"_s)), c.shown);
            if (c.shown) {
                EXPECT_EQ(w.DBGrid->view()->currentIndex().column(), cost);
                QTest::keyClick(w.DBGrid->view(), Qt::Key_Space);
                EXPECT_FALSE(w.DBGrid->isColumnVisible(cost));
                EXPECT_EQ(w.DBGrid->view()->currentIndex().column(), 0);
            }
        });
        // Hidden again at the next show.
        TForm_kcgl_kcxg again;
        again.show();
        EXPECT_FALSE(again.DBGrid->isColumnVisible(again.DBGrid->columnOf(u"jhje"_s)));
    }
}

TEST_P(StockCorrectionWindowTest, PrintsTheListThroughItsTemplate)
{
    withList(u""_s, [&](TForm_kcgl_kcxg& w) {
        QTest::mouseClick(w.BtnPrint, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), 1u);
        const QString text = platform().reports().front().plainText;
        EXPECT_TRUE(text.contains(u"库存清单"_s));
        EXPECT_TRUE(text.contains(u"刹车片"_s));
        EXPECT_TRUE(text.contains(u"滤清器"_s));
        EXPECT_EQ(platform().reports().front().target, ReportTarget::Preview);
    });
    // An empty list prints nothing.
    withList(u"没有"_s, [&](TForm_kcgl_kcxg& w) {
        QTest::mouseClick(w.BtnPrint, Qt::LeftButton);
        EXPECT_EQ(platform().reports().size(), 1u);
    });
}

TEST_P(StockCorrectionWindowTest, MenuOpensTheWindows)
{
    registerStockCommands();
    for (const char* item : {"K5_1", "K5_2", "K5_3", "K5_6", "K5_7", "K5_8", "K5_9"})
        EXPECT_TRUE(static_cast<bool>(menuCommand(QString::fromLatin1(item)))) << item;
    platform().onModal<TForm_kcgl_kcxg>([](TForm_kcgl_kcxg& w) {
        EXPECT_EQ(w.DBGrid->recordCount(), 0);  // opens empty
        w.reject();
    });
    menuCommand(u"K5_2"_s)({});
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockCorrectionWindowTest);

}  // namespace axle::test
