/*
 * Drives the sales voucher window and its dialogs with real key and mouse events, then checks the
 * grids, the focus and the database rows behind them. Each test starts from the stock that SetUp
 * inserts, opens the window and reads its voucher number to find the saved header and lines. A
 * dialog blocks the key that opens it, so its handler and the message answers are queued on
 * platform() before that key is sent. The last test calls the stock level comparison directly,
 * without a window.
 */
#include "SalesVoucherFixture.h"

#include "common/CostColumnToggle.h"
#include "platform/DataGrid.h"
#include "sales/SalesLineDialogs.h"
#include "sales/SalesLineEntry.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_pjcx.h"

#include <QApplication>
#include <QLayout>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::sales;

// SetUp changes the parameters and stock before any window exists, so a test that needs other
// settings must also make them before calling open().
class SalesLineWindowTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        context().Parameters.ckslsz = QStringLiteral("Y");
        context().Parameters.bmcxsz = QStringLiteral("S");
        // The cost label adds this figure to jhdj: 10 + 1.5 gives the ￥11.50 expected below, where
        // multiplying would give 15.
        context().Parameters.cbjjs = 1.5;
        stockId = insert(QStringLiteral("KCGL001"), {{"pjbm", "PX-1"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"},
                                                     {"cx", "捷达"}, {"ck", "总库"}, {"sl", 5}, {"jhdj", 10},
                                                     {"xsdj", 15}});
        // Same name and initials as PX-1, but in a store marked CCK. A typed search must leave it
        // out and the part query must find it, so the tests tell the two apart by 1 row against 2.
        insert(QStringLiteral("KCGL001"),
               {{"pjbm", "PX-2"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"ck", "残次库"}, {"ck_bs", "CCK"}, {"sl", 1}});
    }

    // The caller owns the window. It must be active before keys are sent, because the focus checks
    // depend on it. EXPECT is used since ASSERT cannot return from a function that has a result.
    std::unique_ptr<TForm_xsgl_xsd> open()
    {
        auto window = std::make_unique<TForm_xsgl_xsd>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    qint64 stockId = 0;
};

TEST_P(SalesLineWindowTest, SearchAddEditAndDeleteALine)
{
    auto w = open();
    const QString number = w->ywdh->text();

    // Typing the code searches the normal stores; the labels follow the row,
    // and nothing beside them moves when they fill.
    w->layout()->activate();
    // Measured after activate(), so that a layout still pending from show() is not mistaken for a
    // move caused by the labels.
    const QRect quickSearch = w->LbB_qc->geometry(), model = w->cx->geometry();
    w->pjbm->setFocus();
    QTest::keyClicks(w->pjbm, "px");
    ASSERT_TRUE(w->GridEh_kc->isOpen());
    EXPECT_EQ(w->GridEh_kc->recordCount(), 1);
    EXPECT_EQ(w->L_cbjs->text(), QStringLiteral("￥11.50"));
    EXPECT_EQ(w->L_scdj->text(), QString());
    // A deliberately long price: if the label could grow with its text, its neighbours would shift
    // here. The layout is activated again so the shift would happen before the comparison.
    w->L_scdj->setText(QStringLiteral("￥1,234,567.89"));
    w->layout()->activate();
    EXPECT_EQ(w->LbB_qc->geometry(), quickSearch);
    EXPECT_EQ(w->cx->geometry(), model);
    w->L_scdj->clear();
    // Text written by code does not search.
    w->pjmc->setText(QStringLiteral("无此配件"));
    // A search for that name would match no stock row, so a count still at 1 proves none ran.
    EXPECT_EQ(w->GridEh_kc->recordCount(), 1);
    w->pjmc->clear();

    // Space shows the cost column without a password, a second Space hides it.
    const int cost = w->GridEh_kc->columnOf(QStringLiteral("jhdj"));
    w->GridEh_kc->view()->setFocus();
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Space);
    EXPECT_TRUE(w->GridEh_kc->isColumnVisible(cost));
    EXPECT_EQ(w->CostColumnShown, QStringLiteral("1"));
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Space);
    EXPECT_FALSE(w->GridEh_kc->isColumnVisible(cost));
    EXPECT_EQ(w->CostColumnShown, QStringLiteral("0"));

    // Enter on the row: the add dialog, preset from the row, asks over stock.
    platform().answer(MessageAnswer::Yes, kOverStockQuestion);
    platform().onModal<TForm_xsgl_xsd_add>([](TForm_xsgl_xsd_add& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("添加配件"));
        EXPECT_EQ(d.pjbm->text(), QStringLiteral("PX-1"));
        EXPECT_EQ(d.cx->currentText(), QStringLiteral("捷达"));
        EXPECT_EQ(d.dj->text(), QStringLiteral("15"));
        EXPECT_EQ(d.focusWidget(), d.sl);
        // A zero quantity is refused with a message and the dialog stays open, so the same dialog
        // can go on to a valid quantity.
        d.sl->setText(QStringLiteral("0"));
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // One more than the 5 in stock, which brings up the question answered with Yes above.
        d.sl->setText(QStringLiteral("6"));
        // Ticking the box copies the quantity into sl_dd, so it has to come after the 6 is typed.
        QTest::mouseClick(d.C_kdd, Qt::LeftButton);
        EXPECT_EQ(d.sl_dd->text(), QStringLiteral("6"));
        d.pjmc_dd->setText(QStringLiteral("刹车蹄"));
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    });
    QTest::keyClick(w->GridEh_kc->view(), Qt::Key_Return);
    // Exact list and order: the zero is reported first, then the stock question is asked once.
    EXPECT_EQ(platform().messageTexts(), (QStringList{kZeroQuantityText, kOverStockQuestion}));
    ASSERT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->lineGrid->value(QStringLiteral("ck_dd")).toString(), QStringLiteral("1"));
    EXPECT_EQ(w->lineGrid->value(QStringLiteral("pjmc_dd")).toString(), QStringLiteral("刹车蹄"));
    EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("1"));
    // 6 pieces at 15 make 90; the header total is stored along with the line.
    EXPECT_DOUBLE_EQ(headerRow(number).value("zjje").toDouble(), 90);
    // Focus returns to the field the search started from: the code here, the name in the keyboard
    // test below.
    EXPECT_TRUE(w->pjbm->hasFocus());

    // Ctrl+E: the edit dialog shows the stored billing; the price goes down.
    platform().onModal<TForm_xsgl_xsd_edit>([](TForm_xsgl_xsd_edit& d) {
        EXPECT_TRUE(d.C_kdd->isChecked());
        EXPECT_EQ(d.pjmc_dd->text(), QStringLiteral("刹车蹄"));
        d.sl->setText(QStringLiteral("2"));
        d.dj->setText(QStringLiteral("12.5"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->lineGrid->view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w->lineGrid->value(QStringLiteral("sl")).toDouble(), 2);
    // The total is worked out afresh from the edited line, 2 × 12.5 = 25, not added to the earlier
    // 90.
    EXPECT_DOUBLE_EQ(headerRow(number).value("zjje").toDouble(), 25);

    // Ctrl+D: deleting the last line leaves the list open and empty.
    platform().answer(MessageAnswer::Yes, kDeleteLineQuestion);
    QTest::keyClick(w->lineGrid->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(w->lineGrid->isOpen());
    EXPECT_EQ(w->lineGrid->recordCount(), 0);
    EXPECT_EQ(lines(number), 0);
    // Entering 6, changing them to 2 and deleting the line leaves the stock row at its original 5.
    EXPECT_DOUBLE_EQ(stockOf(stockId), 5);
}

// Two lines by keys alone, each key sent where the focus is: Alt+C to the
// name, its initials, Ctrl+Enter lists and hands the focus to the rows, Enter
// takes the current row into the add dialog, its quantity typed, F1 saves;
// back in the name its initials are selected, so the next part's replace them.
TEST_P(SalesLineWindowTest, TheClerkEntersLinesByKeysAlone)
{
    insert(QStringLiteral("KCGL001"), {{"pjbm", "LQ-1"}, {"pjmc", "滤清器"}, {"pjmc_jm", "LQQ"}, {"ck", "总库"},
                                       {"sl", 5}, {"jhdj", 20}, {"xsdj", 30}});
    auto w = open();
    const QString number = w->ywdh->text();
    // A letter used twice would make its Alt shortcut ambiguous, and Alt+C below could miss the
    // name field.
    EXPECT_EQ(repeatedMnemonics(*w), QStringList());
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto type = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    // The handler captures quantity by reference, so it has to run before this lambda returns; the
    // Enter sent below opens the dialog and sees to that.
    const auto addLine = [&](const char* quantity) {
        platform().onModal<TForm_xsgl_xsd_add>([&](TForm_xsgl_xsd_add& d) {
            EXPECT_EQ(repeatedMnemonics(d), QStringList());
            ASSERT_EQ(d.focusWidget(), d.sl);
            QTest::keyClicks(d.sl, quantity);
            QTest::keyClick(d.sl, Qt::Key_F1);
        });
        press(Qt::Key_Return);
        // Later keys go to whatever has the focus, so the main window must be active again after
        // the dialog closes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    };

    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->pjmc);
    type("scp");
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->GridEh_kc->recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->GridEh_kc->view());
    addLine("2");
    ASSERT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->pjmc);

    type("lqq");
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("lqq"));
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->GridEh_kc->recordCount(), 1);
    EXPECT_EQ(w->GridEh_kc->value(QStringLiteral("pjbm")).toString(), QStringLiteral("LQ-1"));
    addLine("3");
    ASSERT_EQ(w->lineGrid->recordCount(), 2);
    // 2 × 15 + 3 × 30 = 120, so the header sums both lines.
    EXPECT_DOUBLE_EQ(headerRow(number).value("zjje").toDouble(), 2 * 15 + 3 * 30);
    // Both quantities are within the 5 in stock, so no question may interrupt the clerk.
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(SalesLineWindowTest, PartQueryPicksANameFindsEveryStoreAndSavesItsDefaults)
{
    // With these two settings the dialog opens with R_mc and R_all checked; clicking R_pjbm later
    // turns ckcxtjsz from A into B.
    context().Parameters.ckbmmcmr = QStringLiteral("M");
    context().Parameters.ckcxtjsz = QStringLiteral("A");
    auto w = open();
    w->pjbm->setText(QStringLiteral("PX"));
    platform().onModal<TForm_xsgl_xsd_pjcx>([&](TForm_xsgl_xsd_pjcx& d) {
        EXPECT_TRUE(d.R_mc->isChecked());
        EXPECT_TRUE(d.R_all->isChecked());
        EXPECT_EQ(d.focusWidget(), d.pjmc);
        // Typing initials opens the name list and moves the focus into it, so the Enter that picks
        // a name goes to the list's view, not to the field.
        QTest::keyClicks(d.pjmc, "sc");
        ASSERT_TRUE(d.Grid_pjmc->isVisible());
        EXPECT_EQ(d.focusWidget(), d.Grid_pjmc->view());
        QTest::keyClick(d.Grid_pjmc->view(), Qt::Key_Return);
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("刹车片"));
        EXPECT_FALSE(d.Grid_pjmc->isVisible());
        QTest::mouseClick(d.R_pjbm, Qt::LeftButton);
        // The choice reaches the user's settings at the click, before F1 runs the query.
        EXPECT_EQ(userContext().Parameters.ckcxtjsz, QStringLiteral("B"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->pjmc, Qt::Key_Insert);
    EXPECT_EQ(w->GridEh_kc->recordCount(), 2);
    EXPECT_TRUE(w->GridEh_kc->view()->hasFocus());
    // The PX set before the dialog opened is cleared, so the code field does not contradict a
    // result found by name.
    EXPECT_EQ(w->pjbm->text(), QString());
    // Reads the tenant's newest row to show that the choice was stored in the database and not
    // just kept in the session.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ckcxtjsz FROM SJWH003 WHERE SOFT_ZFDMC = :t ORDER BY id DESC LIMIT 1"),
                          {{"t", context().TenantCode}})
                  .toString(),
              QStringLiteral("B"));
}

TEST_P(SalesLineWindowTest, StockLevelComparesTheLimitsAsNumbers)
{
    // As text, "11" sorts before "3" and "10" before "9", so comparing strings would report both
    // as too low. A quantity equal to the lower limit is normal, spaces around a limit are
    // ignored, and an empty or unreadable limit such as "9.5x" does not limit at all.
    const struct {
        Money sl;
        const char* kcxx;
        const char* kcsx;
        StockLevel level;
    } cases[] = {
        {2_money, "3", "10", StockLevel::BelowLower},  {3_money, "3", "10", StockLevel::Normal},
        {11_money, "3", "10", StockLevel::AboveUpper}, {11_money, "3", "9.5x", StockLevel::Normal},
        {-1_money, "", "", StockLevel::Normal},        {10_money, " 9 ", "", StockLevel::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stockLevel(c.sl, QString::fromLatin1(c.kcxx), QString::fromLatin1(c.kcsx)), c.level) << c.sl.trimmedText().toStdString();
}

// TEST_P only defines the tests; they run once the suite is instantiated with parameters, so a new
// parameterised fixture needs a line like this too.
AXLE_ON_BOTH_ENGINES(SalesLineWindowTest);

}  // namespace
}  // namespace axle::test
