/*
 * Drives the sales windows for urgently fetched parts, and for parts borrowed from or lent to
 * another shop, with simulated keys and clicks, then checks the grids, the messages and the
 * database rows. The dialogs open modally, so a test first hands onModal a handler for the
 * dialog's type and only then sends the key or click that opens it; the handler fills the dialog
 * and closes it. Expected questions are likewise answered in advance. The stock row PX-1, holding
 * 5, is the common yardstick: an urgent line leaves it alone, a borrow raises it and a loan lowers
 * it.
 */
#include "SalesVoucherFixture.h"

#include "common/FieldChecks.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "sales/ShopLendingDialogs.h"
#include "sales/ShopLendingLists.h"
#include "sales/TForm_xsgl_jjcl.h"
#include "sales/TForm_xsgl_jjcl_rk.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/UrgentAndLendingCommands.h"
#include "sales/UrgentPartDialogs.h"
#include "shell/MenuCommands.h"
#include "stock/StockPopups.h"

#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::sales;

class UrgentPartWindowTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here,
        // before its context and database are used.
        SalesVoucherTest::SetUp();
        context().Parameters.bmcxsz = QStringLiteral("S");
        // The ratio from fetch price to sale price: a fetch price of 20 gives a sale price of 30.
        context().Parameters.bl_xsdj = 1.5;
        // The price 18 is deliberately not 10 times 1.5, which would be 15. A dialog that opens
        // with 18 has therefore taken the row's own price and not worked one out.
        stockId = insert(QStringLiteral("KCGL001"), {{"pjbm", "PX-1"}, {"pjmc", "刹车片"}, {"cx", "捷达"}, {"cd", "长春"},
                                                     {"dw", "套"}, {"ck", "总库"}, {"sl", 5}, {"jhdj", 10}, {"xsdj", 18}});
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("总库"));
        // This store is a dictionary entry that the stock-in dialog offers. It is not 急件库, the
        // fixed store text that an urgent line carries.
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("急件仓"));
    }

    // The focus checks and key presses need an active window, hence the wait. It uses EXPECT
    // because the ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    std::unique_ptr<TForm_xsgl_xsd> open()
    {
        auto window = std::make_unique<TForm_xsgl_xsd>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Typing lower-case px has to find PX-1. The count of 1 also matters where a second shop holds
    // the same part: only this shop's row may appear. A failed ASSERT leaves just this helper, and
    // the calling test runs on.
    void searchStock(TForm_xsgl_xsd& w)
    {
        w.pjbm->setFocus();
        QTest::keyClicks(w.pjbm, "px");
        ASSERT_EQ(w.GridEh_kc->recordCount(), 1);
    }

    qint64 stockId = 0;
};

// Walks one urgent line through its life: prefilled from the stock row, refused once, saved, then
// edited. The record in XSGL003 must keep what was fetched and sold at the time, whatever the edit
// does to the line.
TEST_P(UrgentPartWindowTest, CtrlJRecordsAnUrgentLineFromTheStockRowAndCtrlEEditsIt)
{
    auto w = open();
    const QString number = w->ywdh->text();
    searchStock(*w);

    platform().onModal<TForm_xsgl_xsd_jj>([&](TForm_xsgl_xsd_jj& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("急件"));
        EXPECT_EQ(d.pjbm->text(), QStringLiteral("PX-1"));
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("刹车片"));
        EXPECT_EQ(d.dw->currentText(), QStringLiteral("套"));
        EXPECT_EQ(d.sl_nh->text(), QStringLiteral("1.00"));
        EXPECT_EQ(d.sl->text(), QStringLiteral("1"));
        EXPECT_EQ(d.jhdj->text(), QStringLiteral("10"));
        EXPECT_EQ(d.xsdj->text(), QStringLiteral("18"));
        EXPECT_EQ(d.nhrq->date(), platform().today());
        EXPECT_EQ(d.focusWidget(), d.sl);
        // While the dialog is open, a lookup asking for this key must be led to the dialog's own
        // gysmc field.
        EXPECT_EQ(LookupTargets::openTarget(QStringLiteral("XS_JJ_GYSMC")), d.gysmc);
        // The fetch price sets the sale price by the ratio; the fetched
        // quantity overwrites the sold one.
        d.jhdj->setText(QStringLiteral("12"));
        // 12 times 1.5 is 18, the price already shown; the next step, 20 times 1.5, gives 30 and
        // shows the field really moving.
        EXPECT_EQ(d.xsdj->text(), QStringLiteral("18"));
        d.jhdj->setText(QStringLiteral("20"));
        EXPECT_EQ(d.xsdj->text(), QStringLiteral("30"));
        d.sl->setText(QStringLiteral("3"));
        d.sl_nh->setText(QStringLiteral("2"));
        EXPECT_EQ(d.sl->text(), QStringLiteral("2.00"));
        // Sold 3 against fetched 2 is refused: the dialog stays open and the focus goes back to
        // the sold quantity.
        d.sl->setText(QStringLiteral("3"));
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.sl);
        d.sl->setText(QStringLiteral("2"));
        d.sl_nh->setText(QStringLiteral("3"));
        // Setting the fetched quantity to 3 has just overwritten the sold one, so the 2 must be
        // entered again after it. The surplus of 1 that remains is allowed.
        d.sl->setText(QStringLiteral("2"));
        d.gysmc->setText(QStringLiteral("通达配件"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_J, Qt::ControlModifier);
    // A single message in the list means that the later F1 saved without any complaint.
    EXPECT_EQ(platform().messageTexts(), QStringList{kSoldOverFetched});
    ASSERT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->lineGrid->value(QStringLiteral("ck")).toString(), QStringLiteral("急件库"));
    EXPECT_EQ(w->lineGrid->value(QStringLiteral("hw")).toString(), QStringLiteral("*JJ*"));
    EXPECT_DOUBLE_EQ(w->lineGrid->value(QStringLiteral("xsdj")).toDouble(), 30);
    EXPECT_TRUE(w->GridEh_kc->view()->hasFocus());
    ASSERT_EQ(count(QStringLiteral("XSGL003")), 1);
    const Row fetch = db().rows(QStringLiteral("SELECT * FROM XSGL003")).front();
    EXPECT_EQ(fetch.value("ywdh").toString(), number);
    EXPECT_EQ(fetch.value("gysmc").toString(), QStringLiteral("通达配件"));
    EXPECT_DOUBLE_EQ(fetch.value("sl_nh").toDouble(), 3);
    // The part came from outside, so the stock row that prefilled the dialog still holds 5.
    EXPECT_DOUBLE_EQ(stockOf(stockId), 5);

    // Ctrl+E on the urgent line: the edit dialog, the line only changes.
    platform().onModal<TForm_xsgl_xsd_jj_edit>([](TForm_xsgl_xsd_jj_edit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("急件修改"));
        EXPECT_EQ(d.sl->text(), QStringLiteral("2"));
        EXPECT_EQ(d.xsdj->text(), QStringLiteral("30"));
        EXPECT_EQ(d.sl_nh, nullptr);
        // The edit dialog has no fetched quantity to compare with. It refuses zero, yet accepts 5
        // although only 3 were fetched.
        d.sl->setText(QStringLiteral("0"));
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.sl->setText(QStringLiteral("5"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->lineGrid->view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(platform().messageTexts(), (QStringList{kSoldOverFetched, kEditQuantityZero}));
    EXPECT_DOUBLE_EQ(w->lineGrid->value(QStringLiteral("sl")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM XSGL003")).toDouble(), 2);
}

// Enter in an empty name field calls the installed opener instead of moving on, and the text it
// returns lands in the field, which keeps the focus. With the name filled, the save gets as far as
// the fetched quantity and is refused there for being zero.
TEST_P(UrgentPartWindowTest, AnEmptyNameOpensThePartNamesAndThePickComesBack)
{
    int asked = 0;
    stock::partNameLookupOpener.install([&] {
        ++asked;
        return std::optional<QString>(QStringLiteral("水泵"));
    });
    auto w = open();
    platform().onModal<TForm_xsgl_xsd_jj>([](TForm_xsgl_xsd_jj& d) {
        EXPECT_EQ(d.sl_nh->text(), QStringLiteral("0.00"));
        d.pjmc->setFocus();
        QTest::keyClick(d.pjmc, Qt::Key_Return);
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("水泵"));
        EXPECT_EQ(d.focusWidget(), d.pjmc);
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        d.reject();
    });
    QTest::mouseClick(w->Btn_3, Qt::LeftButton);
    // The opener is not tied to this test and its lambda refers to the local counter. Left
    // installed, it would be called later with a dangling reference.
    stock::partNameLookupOpener.install({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(platform().messageTexts(), QStringList{kFetchedZero});
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 0);
}

// Follows one register record from unstocked to stocked to deleted. The list starts closed with
// R_2 chosen, and opens only when F1 runs the search.
TEST_P(UrgentPartWindowTest, TheRegisterStocksInOnceAndDeletes)
{
    insert(QStringLiteral("XSGL003"), {{"ywdh", "XS-000009"}, {"pjmc", "水泵"}, {"nhrq", "2024-03-01"}, {"sl_nh", 3},
                                       {"sl", 2}, {"jhdj", 40}, {"xsdj", 55}});
    TForm_xsgl_jjcl register_;
    register_.show();
    EXPECT_TRUE(register_.R_2->isChecked());
    EXPECT_FALSE(register_.GridEh_jj->isOpen());
    QTest::keyClick(&register_, Qt::Key_F1);
    ASSERT_EQ(register_.GridEh_jj->recordCount(), 1);

    // The answer is queued under its question text before the click, because the question comes up
    // while the click is still being handled.
    platform().answer(MessageAnswer::Yes, kStockInQuestion);
    platform().onModal<TForm_xsgl_jjcl_rk>([](TForm_xsgl_jjcl_rk& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("急件入库"));
        const int store = d.ck->findText(QStringLiteral("急件仓"));
        ASSERT_GE(store, 0);
        // With no store chosen the dialog must stay open. The store is checked before the question
        // is put, which is why kNoStoreText comes first in the messages below.
        d.ck->setCurrentIndex(-1);
        QTest::mouseClick(d.Btn_2, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.ck->setCurrentIndex(store);
        QTest::mouseClick(d.Btn_2, Qt::LeftButton);
    });
    QTest::mouseClick(register_.Btn_0, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), (QStringList{kNoStoreText, kStockInQuestion}));
    const auto made = db().rows(QStringLiteral("SELECT ck, sl, jjkc_bs FROM KCGL001 WHERE jjkc_bs = '1'"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front().value("ck").toString(), QStringLiteral("急件仓"));
    // Fetched 3 less sold 2 leaves 1 to put into stock.
    EXPECT_DOUBLE_EQ(made.front().value("sl").toDouble(), 1);
    // The list ran its search again: the record is no longer unstocked.
    EXPECT_EQ(register_.GridEh_jj->recordCount(), 0);

    register_.R_3->setChecked(true);
    QTest::mouseClick(register_.Btn_cx, Qt::LeftButton);
    ASSERT_EQ(register_.GridEh_jj->recordCount(), 1);
    // No dialog handler is set this time: a record already stocked in gets a message and goes no
    // further.
    QTest::mouseClick(register_.Btn_0, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().last(), kAlreadyStockedText);

    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    QTest::mouseClick(register_.Btn_1, Qt::LeftButton);
    EXPECT_EQ(register_.GridEh_jj->recordCount(), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 0);
    // Deleting the register record does not take back the stock row that was made from it.
    EXPECT_EQ(count(QStringLiteral("KCGL001"), QStringLiteral("jjkc_bs = '1'")), 1);
}

TEST_P(UrgentPartWindowTest, TheRegisterButtonsFollowTheRights)
{
    // The rights are set before the window is built. With this string only Btn_2 of the four
    // buttons stays enabled.
    setRights(QStringLiteral("*qx163@,*qx166@"));
    TForm_xsgl_jjcl register_;
    register_.show();
    EXPECT_FALSE(register_.Btn_0->isEnabled());
    EXPECT_FALSE(register_.Btn_1->isEnabled());
    EXPECT_TRUE(register_.Btn_2->isEnabled());
    EXPECT_FALSE(register_.Btn_3->isEnabled());
}

// A borrow is checked from both sides: this shop's row gains what the other shop's row loses, and
// XSGL004 keeps the cost. The search over other shops' stock and the list of borrowings are then
// read against the same data.
TEST_P(UrgentPartWindowTest, CtrlRBorrowsFromTheChosenShopIntoTheCurrentStockRow)
{
    const QString near = QStringLiteral("东城分店");
    for (const QString& name : {context().TenantCode, near})
        db().exec(QStringLiteral("INSERT INTO SJWH001 (zfdjc) VALUES (:n)"), {{"n", name}});
    // The scope lists both shops, each between at signs. It is set before the window opens, so
    // that the dialogs find the second shop.
    context().QueryScope = QStringLiteral("@%1@,@%2@").arg(context().TenantCode, near);
    // The same part at the other shop, with cost 9 against 10 here, so the recorded cost shows
    // whose price was taken.
    const qint64 other = insert(QStringLiteral("KCGL001"), {{"pjbm", "PX-1"}, {"pjmc", "刹车片"}, {"cx", "捷达"},
                                                            {"cd", "长春"}, {"ck", "总库"}, {"sl", 5}, {"jhdj", 9},
                                                            {"SOFT_ZFDMC", near}});
    auto w = open();
    searchStock(*w);
    platform().onModal<TForm_xsgl_xsd_pjjr>([&](TForm_xsgl_xsd_pjjr& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("配件借入"));
        EXPECT_EQ(d.zfdm->currentText(), near);
        EXPECT_EQ(d.czy->text(), context().CurrentUserName);
        ASSERT_EQ(d.GridEh_qtkc->recordCount(), 1);
        // The quantity has not been touched yet, so F1 is refused as zero and the dialog stays
        // open for the second try.
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.sl->setText(QStringLiteral("3"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(platform().messageTexts(), QStringList{kBorrowZeroText});
    // 3 pieces change shops: 5 plus 3 is 8 here, and 5 less 3 is 2 there. The cost recorded is 9,
    // the lending shop's.
    EXPECT_DOUBLE_EQ(stockOf(stockId), 8);
    EXPECT_DOUBLE_EQ(stockOf(other), 2);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jrcdj FROM XSGL004")).toDouble(), 9);
    // The stock grid shows the new quantity.
    EXPECT_DOUBLE_EQ(w->GridEh_kc->value(QStringLiteral("sl")).toDouble(), 8);

    platform().onModal<TForm_xsgl_xsd_pjjg>([&](TForm_xsgl_xsd_pjjg& d) {
        ASSERT_EQ(d.GridEh_cxkc->recordCount(), 1);
        EXPECT_EQ(d.GridEh_cxkc->value(QStringLiteral("SOFT_ZFDMC")).toString(), near);
        // The search shows the other shop's stock without a cost column; columnOf gives -1 for a
        // column that is not there.
        EXPECT_EQ(d.GridEh_cxkc->columnOf(QStringLiteral("jhdj")), -1);
        d.reject();
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_K, Qt::ControlModifier);

    TForm_xsgl_pjjrcx list;
    list.show();
    EXPECT_EQ(list.zfdm->currentText(), context().TenantCode);
    QTest::keyClick(&list, Qt::Key_F1);
    ASSERT_EQ(list.GridEh_pjjr->recordCount(), 1);
    // In the list of borrowings this column names the shop that lent the part.
    EXPECT_EQ(list.GridEh_pjjr->value(QStringLiteral("SOFT_ZFDMC_RC")).toString(), near);
}

// The loan is the mirror of the borrow. The test then reopens the window under other rights, and
// last looks at the branch picker of the list of loans.
TEST_P(UrgentPartWindowTest, CtrlCLendsWithoutTheRightNothingOpensAndTheListPicksBranches)
{
    const QString near = QStringLiteral("东城分店");
    for (const QString& name : {context().TenantCode, near})
        db().exec(QStringLiteral("INSERT INTO SJWH001 (zfdjc) VALUES (:n)"), {{"n", name}});
    context().QueryScope = QStringLiteral("@%1@,@%2@").arg(context().TenantCode, near);
    const qint64 other = insert(QStringLiteral("KCGL001"), {{"pjbm", "PX-1"}, {"pjmc", "刹车片"}, {"cx", "捷达"},
                                                            {"cd", "长春"}, {"ck", "总库"}, {"sl", 1},
                                                            {"SOFT_ZFDMC", near}});
    {
        auto w = open();
        searchStock(*w);
        platform().onModal<TForm_xsgl_xsd_pjjc>([](TForm_xsgl_xsd_pjjc& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("配件借出"));
            EXPECT_EQ(d.Btn_1->text(), QStringLiteral("借出[F1]"));
            d.sl->setText(QStringLiteral("2"));
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        });
        // 2 pieces leave: 5 less 2 is 3 here, and 1 plus 2 is 3 at the other shop.
        QTest::keyClick(w->GridEh_kc->view(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(stockOf(stockId), 3);
        EXPECT_DOUBLE_EQ(stockOf(other), 3);
        // The lender's cost by default.
        EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jrcdj FROM XSGL004 WHERE jrc_bs = 'C'")).toDouble(), 10);
        w->reject();
    }
    setRights(QStringLiteral("*qx501@"));
    {
        auto w = open();
        searchStock(*w);
        QTest::keyClick(w->GridEh_kc->view(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(w->GridEh_kc->view(), Qt::Key_K, Qt::ControlModifier);
        // The one window shown is the voucher window itself, so neither Ctrl+R nor Ctrl+K has
        // opened a dialog. No modal handler waits for one either.
        EXPECT_TRUE(platform().shownWindows().size() == 1u);
        w->reject();
    }

    TForm_xsgl_pjjccx list;
    list.show();
    ASSERT_EQ(list.zfdm->count(), 2);
    // The picker holds several shops at once: picking the second adds it after the own shop,
    // joined by a comma.
    list.zfdmPick(list.zfdm->findText(near));
    EXPECT_EQ(list.zfdm->currentText(), context().TenantCode + QStringLiteral(",") + near);
    list.zfdmPick(list.zfdm->findText(context().TenantCode));
    list.zfdmPick(list.zfdm->findText(near));
    // After both shops are picked again the own shop stands alone; the field does not end up
    // empty.
    EXPECT_EQ(list.zfdm->currentText(), context().TenantCode);
    QTest::keyClick(&list, Qt::Key_F1);
    ASSERT_EQ(list.GridEh_pjjr->recordCount(), 1);
    // Here the same column names the borrower, so in both lists it holds the other shop.
    EXPECT_EQ(list.GridEh_pjjr->value(QStringLiteral("SOFT_ZFDMC_RC")).toString(), near);
}

// The quotation and the transfer windows as their kinds make them.
class KindWindow : public SalesVoucherWindow {
public:
    explicit KindWindow(const SalesVoucherKind& kind) : SalesVoucherWindow(kind, nullptr) {}
};

// Unlike the sale, these two kinds accept more sold than fetched. They share the dialog's
// behaviour and differ in the caption of the sold quantity, which also appears in the refusal.
TEST_P(UrgentPartWindowTest, TheQuotationAndTheTransferSaveMoreSoldThanFetchedUnderTheirOwnNames)
{
    const auto drive = [](UrgentPartDialog& d, const QString& soldCaption) {
        EXPECT_EQ(fieldCaption(d.sl), soldCaption);
        d.pjmc->setText(QStringLiteral("水泵"));
        // The fetched quantity goes in before the sold one, because it overwrites it. Zero is then
        // refused, while 3 against 2 fetched is saved.
        d.sl_nh->setText(QStringLiteral("2"));
        d.sl->setText(QStringLiteral("0"));
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.sl->setText(QStringLiteral("3"));
        QTest::keyClick(&d, Qt::Key_F1);
    };
    // Both handlers can be set ahead of the loop, since each is bound to its own dialog type and
    // waits for the window that opens it.
    platform().onModal<TForm_xsgl_bjd_jj>([&](TForm_xsgl_bjd_jj& d) { drive(d, QStringLiteral("报价数量")); });
    platform().onModal<TForm_xsgl_dbd_jj>([&](TForm_xsgl_dbd_jj& d) { drive(d, QStringLiteral("销售数量")); });
    for (const SalesVoucherKind* kind : {&quotationKind(), &outboundTransferKind()}) {
        KindWindow w(*kind);
        w.show();
        QTest::mouseClick(w.Btn_3, Qt::LeftButton);
        ASSERT_EQ(w.lineGrid->recordCount(), 1) << kind->prefix.toStdString();
        EXPECT_DOUBLE_EQ(w.lineGrid->value(QStringLiteral("sl")).toDouble(), 3);
        EXPECT_TRUE(w.ywdh->text().startsWith(kind->prefix));
    }
    EXPECT_EQ(platform().messageTexts(), (QStringList{QStringLiteral("[报价数量]不能为零!"), QStringLiteral("[销售数量]不能为零!")}));
    EXPECT_EQ(count(QStringLiteral("XSGL003"), QStringLiteral("sl > sl_nh")), 2);
}

// The menu commands are called directly, as the menu would call them, and each window closes
// itself from its handler. The report must hold what the search found, not the whole table.
TEST_P(UrgentPartWindowTest, TheMenuOpensTheRegisterAndTheListsAndTheRegisterPrintsItsSearch)
{
    insert(QStringLiteral("XSGL003"), {{"ywdh", "XS-000009"}, {"pjmc", "水泵"}, {"nhrq", "2024-03-01"}, {"sl_nh", 3},
                                       {"sl", 2}});
    // The second part is there to be left out: the search by name must keep it off the grid and
    // off the printed list.
    insert(QStringLiteral("XSGL003"), {{"ywdh", "XS-000010"}, {"pjmc", "火花塞"}, {"sl_nh", 1}, {"sl", 1}});
    registerUrgentAndLendingCommands();
    platform().onModal<TForm_xsgl_jjcl>([](TForm_xsgl_jjcl& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("急件处理"));
        w.pjmc->setText(QStringLiteral("水泵"));
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_jj->recordCount(), 1);
        EXPECT_EQ(w.GridEh_jj->footerText(0), QStringLiteral("记录数(1)"));
        QTest::mouseClick(w.Btn_2, Qt::LeftButton);
        w.reject();
    });
    platform().onModal<TForm_xsgl_pjjrcx>([](TForm_xsgl_pjjrcx& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("配件借入查询"));
        w.reject();
    });
    platform().onModal<TForm_xsgl_pjjccx>([](TForm_xsgl_pjjccx& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("配件借出查询"));
        w.reject();
    });
    for (const char* key : {"X4_12", "X4_10", "X4_11"}) menuCommand(QString::fromLatin1(key))({});
    ASSERT_EQ(platform().reports().size(), 1u);
    EXPECT_TRUE(platform().reports().front().plainText.contains(QStringLiteral("急件清单")));
    EXPECT_TRUE(platform().reports().front().plainText.contains(QStringLiteral("水泵")));
    EXPECT_FALSE(platform().reports().front().plainText.contains(QStringLiteral("火花塞")));
    // Puts empty commands back, because the registrations are not tied to this test and would
    // otherwise reach the ones that follow.
    for (const char* key : {"X4_12", "X4_10", "X4_11"}) registerMenuCommand(QString::fromLatin1(key), {});
}

// The tests above are parameterised by database engine and would not run without this
// instantiation.
AXLE_ON_BOTH_ENGINES(UrgentPartWindowTest);

}  // namespace
}  // namespace axle::test
