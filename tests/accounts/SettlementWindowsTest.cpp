// The settlement windows headless, one road per side: search, tick two
// vouchers of one partner, settle through the dialog, and the rows written.

#include "SettlementFixture.h"

#include "support/MoneyPrinter.h"

#include "accounts/SettlementCommands.h"
#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "sales/TForm_xsgl_pjmx.h"
#include "sales/TForm_xsgl_xszkcx_rq.h"
#include "shell/MenuCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// Drives the receivables and payables settlement windows as a clerk would and then checks the rows
// they wrote. Each window or dialog is modal, so its handler is registered with onModal, and each
// expected answer is queued, before the click, key or menu command that opens it. The nesting
// follows the screen: the menu command runs the window's handler, whose click on settle runs the
// dialog's handler. After the windows have closed, the tests read the paid amounts, ticks, prepaid
// balance and history back from the database. The platform's records of messages, windows and
// reports grow throughout a test, so checks take the last entry or compare counts.
class SettlementWindowsTest : public SettlementTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need its database. The two payment
        // kinds are used by position and by default: 现金 is entry 0 of the dialog's list, and 转账,
        // with mc_mr 1, is the one the dialog presets.
        SettlementTest::SetUp();
        insert(u"JCDA002"_s, {{u"lx"_s, u"付款方式"_s}, {u"mc"_s, u"现金"_s}, {u"mc_mr"_s, u"0"_s}});
        insert(u"JCDA002"_s, {{u"lx"_s, u"付款方式"_s}, {u"mc"_s, u"转账"_s}, {u"mc_mr"_s, u"1"_s}});
        registerSettlementCommands();
    }

    void TearDown() override
    {
        // Replaces the commands registered in the set-up with empty ones, so that no test after
        // this one finds them, and does so while the base fixture is still up.
        registerMenuCommand(u"Z6_3"_s, {});
        registerMenuCommand(u"Z6_4"_s, {});
        SettlementTest::TearDown();
    }

    // paidAndTick answers "paid/tick", so the second section is the tick alone: "100/0" gives "0".
    QString tick(const SettlementSide& side, qint64 id) { return paidAndTick(side, id).section(u'/', 1); }

    // Opens the side's window by its menu item, lists its one voucher, ticks
    // it and settles it in full through the dialog, checking the person the
    // dialog offers and presets.
    template <class Window, class Dialog>
    void settleTheOnlyVoucher(const QString& menuItem, const QString& question)
    {
        // The handler runs inside the menu command on the last line of this method. A failed
        // ASSERT in it leaves only the handler, not the test.
        platform().onModal<Window>([&](Window& w) {
            QTest::keyClick(&w, Qt::Key_F1);
            ASSERT_EQ(w.GridEh_list->recordCount(), 1);
            w.GridEh_list->setChecked(0, true);
            // The signed-in user must be in the list as well as preset, and 操作员 checks that the
            // list offers others too. The answer is queued before the click because the question
            // comes up during that click.
            platform().onModal<Dialog>([&](Dialog& d) {
                EXPECT_EQ(d.person->currentText(), context().CurrentUserName);
                EXPECT_NE(d.person->findText(context().CurrentUserName), -1);
                EXPECT_NE(d.person->findText(u"操作员"_s), -1);
                platform().answer(MessageAnswer::Yes, question);
                QTest::mouseClick(d.Btn_1, Qt::LeftButton);
            });
            QTest::mouseClick(w.Btn_1, Qt::LeftButton);
            // A voucher paid in full no longer belongs in the list, so zero rows shows that the
            // window read its list again after the dialog closed.
            EXPECT_EQ(w.GridEh_list->recordCount(), 0);
            w.reject();
        });
        menuCommand(menuItem)(MenuPass{});
    }

    // By keys alone: F1 lists and the list takes the focus, Space ticks the
    // current voucher (and again unticks it), Alt+S opens the dialog, F1
    // books there; each underlined letter of the window is its own.
    template <class Window, class Dialog>
    void settleByKeys(const SettlementSide& side, const QString& menuItem, const QString& partner,
                      const QString& firstNumber, const QString& secondNumber, const QString& question)
    {
        // The vouchers are of one partner, since a settlement across partners is refused. Their
        // 100 and 200 make the 300.00 that the callers put into the expected question.
        const qint64 first = voucher(side, firstNumber, partner, 100);
        const qint64 second = voucher(side, secondNumber, partner, 200);
        platform().onModal<Window>([&](Window& w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));  // shortcuts are the active window's
            EXPECT_EQ(repeatedMnemonics(w), QStringList());
            QTest::keyClick(&w, Qt::Key_F1);
            ASSERT_EQ(w.GridEh_list->recordCount(), 2);
            QWidget* list = w.GridEh_list->view();
            EXPECT_EQ(QApplication::focusWidget(), list);
            // Row 0 is ticked once. Row 1 gets three Spaces, so it goes ticked, unticked, ticked,
            // and the check in between catches the unticked state. Both rows must end ticked for
            // the dialog to receive both numbers.
            QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_FALSE(w.GridEh_list->isChecked(1));
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_TRUE(w.GridEh_list->isChecked(0));
            EXPECT_TRUE(w.GridEh_list->isChecked(1));
            EXPECT_TRUE(w.kindTicks[0]->isChecked());

            // The list's print and the totals' print, each once.
            const std::size_t printed = platform().reports().size();
            // The count taken beforehand matters because this method runs twice in one test: on
            // the second side two reports are already there. Comparing with printed + 1 and
            // printed + 2 proves that each shortcut printed exactly one report.
            QTest::keyClick(list, Qt::Key_P, Qt::AltModifier);
            ASSERT_EQ(platform().reports().size(), printed + 1);
            EXPECT_TRUE(platform().reports().back().plainText.contains(secondNumber));
            QTest::keyClick(list, Qt::Key_T, Qt::AltModifier);
            ASSERT_EQ(platform().reports().size(), printed + 2);
            EXPECT_TRUE(platform().reports().back().plainText.contains(partner));

            // Registered before Alt+S, which does not return until the dialog is closed. F1 means
            // booking here, while in the window behind it means searching. The numbers arrive in
            // list order, joined by a comma without a space.
            platform().onModal<Dialog>([&](Dialog& d) {
                EXPECT_EQ(repeatedMnemonics(d), QStringList());
                EXPECT_EQ(d.SettledVoucherList, firstNumber + u',' + secondNumber);
                EXPECT_EQ(d.focusWidget(), d.C_bcjk_hj);
                platform().answer(MessageAnswer::Yes, question);
                QTest::keyClick(&d, Qt::Key_F1);
            });
            QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
            // Confirms that Alt+S really opened the dialog. Had it not, the handler above would
            // never have run and its checks would have been skipped without a failure.
            EXPECT_EQ(platform().shownWindows().back().className, QString::fromLatin1(Dialog::staticMetaObject.className()));
            EXPECT_EQ(w.GridEh_list->recordCount(), 0);
            w.reject();
        });
        menuCommand(menuItem)(MenuPass{});
        // "100/0" means that 100 is paid and the tick is cleared. The two vouchers share a single
        // history row because they were settled in one go.
        EXPECT_EQ(paidAndTick(side, first), u"100/0"_s);
        EXPECT_EQ(paidAndTick(side, second), u"200/0"_s);
        EXPECT_EQ(history(side).size(), 1u);
    }
};

TEST_P(SettlementWindowsTest, TheClerkSettlesEachSideByKeysAlone)
{
    customer(u"东风汽修"_s, 0);
    // Each side gets two different number prefixes, XS and DB here, RK and RD below, so one
    // settlement covers two kinds of voucher.
    settleByKeys<TForm_zwgl_yskjs, TForm_zwgl_yskjs_js>(receivableSide(), u"Z6_3"_s, u"东风汽修"_s, u"XS-20240310-1"_s,
                                                        u"DB-20240311-1"_s, u"本次结款【￥300.00】您确定要结款吗？"_s);
    settleByKeys<TForm_zwgl_yfkjs, TForm_zwgl_yfkjs_js>(payableSide(), u"Z6_4"_s, u"东风配件"_s, u"RK-20240310-1"_s,
                                                        u"RD-20240311-1"_s, u"本次付款【￥300.00】您确定要付款吗？"_s);
}

TEST_P(SettlementWindowsTest, CustomerPaysTwoVouchersAndKeepsTheChangeAsDeposit)
{
    const SettlementSide& side = receivableSide();
    customer(u"东风汽修"_s, 0);
    const qint64 first = voucher(side, u"XS-20240310-1"_s, u"东风汽修"_s, 100);
    const qint64 second = voucher(side, u"XS-20240311-1"_s, u"东风汽修"_s, 200);
    const qint64 other = voucher(side, u"DB-20240312-1"_s, u"华通汽修"_s, 50);
    // Filled inside the handler, just before the window closes, and read after the menu command
    // has returned, so it has to live outside the handler.
    qint64 elsewhere = 0;

    platform().onModal<TForm_zwgl_yskjs>([&](TForm_zwgl_yskjs& w) {
        EXPECT_EQ(w.windowTitle(), u"应收款结算"_s);
        EXPECT_FALSE(w.GridEh_list->isOpen());
        // With no kind chosen the search is refused before the list is opened. The ticks are set
        // again afterwards so that the next F1 finds all three vouchers: 100 + 200 + 50 gives the
        // footer's 350.00.
        for (QCheckBox* kind : w.kindTicks) kind->setChecked(false);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(platform().messageTexts().last(), u"[销售] [调拨] [退货] 必须选择一项才能查询!"_s);
        EXPECT_FALSE(w.GridEh_list->isOpen());
        for (QCheckBox* kind : w.kindTicks) kind->setChecked(true);
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 3);
        EXPECT_EQ(w.GridEh_list->footerText(1), u"记录数(3)"_s);
        EXPECT_EQ(w.GridEh_list->footerText(w.GridEh_list->columnOf(u"sqje"_s)), u"350.00"_s);

        // Nothing ticked: nothing happens.
        const auto shown = platform().shownWindows().size();
        // Both counts are taken before the click, since windows and messages from earlier steps
        // are already recorded. Equal counts afterwards mean that neither a dialog nor a message
        // appeared.
        const auto messages = platform().messages().size();
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().shownWindows().size(), shown);
        EXPECT_EQ(platform().messages().size(), messages);

        // Two customers: refused, the ticks stay written.
        for (int row = 0; row < 3; ++row) w.GridEh_list->setChecked(row, true);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().last(), u"不同客户不能在一起结款，请重新选择！"_s);
        EXPECT_EQ(tick(side, other), u"1"_s);

        // Unticks the voucher of 华通汽修 in row 2, which leaves the two of 东风汽修. The dialog then
        // opens with 100 + 200 = 300.00 owed.
        w.GridEh_list->setChecked(2, false);
        platform().onModal<TForm_zwgl_yskjs_js>([&](TForm_zwgl_yskjs_js& d) {
            EXPECT_EQ(d.L_khmc->text(), u"东风汽修"_s);
            EXPECT_EQ(d.SettledVoucherList, u"XS-20240310-1,XS-20240311-1"_s);
            EXPECT_EQ(d.C_sqje_hj->text(), u"300.00"_s);
            EXPECT_EQ(d.C_ysje_hj->text(), u"300.00"_s);
            EXPECT_EQ(d.C_bcjk_hj->text(), u"300.00"_s);
            EXPECT_EQ(d.C_zyle_hj->text(), u"0.00"_s);
            EXPECT_EQ(d.jsfs->currentText(), u"转账"_s);
            EXPECT_EQ(d.person->currentText(), context().CurrentUserName);
            EXPECT_EQ(d.date->date(), QDate(2024, 3, 15));
            // No prepaid balance to use.
            QTest::mouseClick(d.C_syylk, Qt::LeftButton);
            EXPECT_FALSE(d.C_syylk->isChecked());
            EXPECT_EQ(platform().messageTexts().last(), u"此客户预留款为零不能使用！"_s);

            // 350 against 300 owed leaves 50 over, which brings up a second question after the
            // confirmation, so the answers are queued in that order. No keeps the 50 as a deposit
            // instead of handing it back as change.
            d.C_bcjk_hj->setText(u"350"_s);
            platform().answer(MessageAnswer::Yes, u"本次结款【￥350.00】您确定要结款吗？"_s);
            platform().answer(MessageAnswer::No,
                              u"[本次结款]大于[实收金额],选择找钱方式?\n\n是—找零     否—保存为预存款"_s);
            QTest::keyClick(&d, Qt::Key_F1);
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        // The vouchers are credited only with what they owed, 100 and 200, and the remaining 50 of
        // the 350 goes to the customer's prepaid balance. The voucher unticked before the
        // settlement is left alone.
        EXPECT_EQ(paidAndTick(side, first), u"100/0"_s);
        EXPECT_EQ(paidAndTick(side, second), u"200/0"_s);
        EXPECT_EQ(tick(side, other), u"0"_s);
        EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 50);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        EXPECT_EQ(w.GridEh_list->value(u"ywdh"_s).toString(), u"DB-20240312-1"_s);

        // Ticked, the dialog closed unsettled: the tick stays until the window closes,
        // which leaves another workstation's tick alone.
        w.GridEh_list->setChecked(0, true);
        platform().onModal<TForm_zwgl_yskjs_js>([&](TForm_zwgl_yskjs_js& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(tick(side, other), u"1"_s);
        // Written with its tick already set and only after the last listing, so this window never
        // had it in its list. On closing, the window must clear the tick it set on the other
        // voucher and keep this one.
        elsewhere = voucher(side, u"XS-20240313-1"_s, u"华通汽修"_s, 10, {{u"js_bs"_s, u"1"_s}});
        w.reject();
    });
    menuCommand(u"Z6_3"_s)(MenuPass{});
    EXPECT_EQ(tick(side, other), u"0"_s);
    EXPECT_EQ(tick(side, elsewhere), u"1"_s);
    // The fields are the numbers, the total, the discount, the amount received and the payment
    // kind. The amount is the full 350, including the 50 kept as a deposit, not the 300 owed.
    EXPECT_EQ(onlyHistoryRow(side), u"XS-20240310-1,XS-20240311-1|300|0|350|转账"_s);
    EXPECT_EQ(history(side).front().value(u"skr"_s).toString(), context().CurrentUserName);
}

// A settlement takes the vouchers ticked in this window, not a tick another
// workstation wrote, and is refused when a voucher was paid meanwhile.
TEST_P(SettlementWindowsTest, SettlesThisWindowsTicksAndRefusesAVoucherPaidMeanwhile)
{
    const SettlementSide& side = receivableSide();
    customer(u"东风汽修"_s, 0);
    const qint64 mine = voucher(side, u"XS-20240310-1"_s, u"东风汽修"_s, 100);
    // Ticked in the database but not in this window's list. The search shows it as row 1, yet the
    // dialog must receive only row 0, the voucher ticked here.
    const qint64 theirs = voucher(side, u"XS-20240311-1"_s, u"东风汽修"_s, 200, {{u"js_bs"_s, u"1"_s}});
    platform().onModal<TForm_zwgl_yskjs>([&](TForm_zwgl_yskjs& w) {
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 2);
        w.GridEh_list->setChecked(0, true);
        platform().onModal<TForm_zwgl_yskjs_js>([&](TForm_zwgl_yskjs_js& d) {
            EXPECT_EQ(d.SettledVoucherList, u"XS-20240310-1"_s);
            EXPECT_EQ(d.C_sqje_hj->text(), u"100.00"_s);
            // Another workstation books 30 on it meanwhile.
            db().exec(u"UPDATE XSGL001 SET yisje = 30 WHERE id = :id"_s, {{u"id"_s, mine}});
            platform().answer(MessageAnswer::Yes, u"本次结款【￥100.00】您确定要结款吗？"_s);
            QTest::keyClick(&d, Qt::Key_F1);
            EXPECT_EQ(platform().messageTexts().last(), owedChangedText(u"XS-20240310-1"_s));
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        // Only the other workstation's 30 is on the voucher: the refused settlement added nothing.
        // The list read anew shows 100 - 30 = 70 still owed.
        EXPECT_EQ(paidAndTick(side, mine).section(u'/', 0, 0), u"30"_s);
        // The list is read again.
        EXPECT_EQ(w.GridEh_list->value(0, u"sqje"_s).toDouble(), 70);
        w.reject();
    });
    menuCommand(u"Z6_3"_s)(MenuPass{});
    EXPECT_EQ(tick(side, theirs), u"1"_s);
    EXPECT_EQ(paidAndTick(side, theirs).section(u'/', 0, 0), u"0"_s);
    EXPECT_TRUE(history(side).empty());
}

// A refund above a return kept as deposit, with no deposit to draw it from,
// is refused after the change question: the dialog stays open on the amount
// and nothing is written.
TEST_P(SettlementWindowsTest, ARefundAboveTheReturnKeptAsDepositWithoutADepositIsRefused)
{
    const SettlementSide& side = receivableSide();
    customer(u"东风汽修"_s, 0);
    // A TH voucher counts against the customer, so its 100 appears as -100.00 in the dialog.
    // Paying out 150 exceeds it by 50, and with a balance of 0 there is no deposit to cover that.
    const qint64 refund = voucher(side, u"TH-20240310-1"_s, u"东风汽修"_s, 100);
    platform().onModal<TForm_zwgl_yskjs>([&](TForm_zwgl_yskjs& w) {
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        w.GridEh_list->setChecked(0, true);
        platform().onModal<TForm_zwgl_yskjs_js>([&](TForm_zwgl_yskjs_js& d) {
            EXPECT_EQ(d.C_sqje_hj->text(), u"-100.00"_s);
            d.C_bcjk_hj->setText(u"-150"_s);
            platform().answer(MessageAnswer::Yes, u"本次结款【-￥150.00】您确定要结款吗？"_s);
            platform().answer(MessageAnswer::No,
                              u"[本次结款]大于[实收金额],选择找钱方式?\n\n是—找零     否—保存为预存款"_s);
            QTest::keyClick(&d, Qt::Key_F1);
            EXPECT_EQ(platform().messageTexts().last(), u"[本次收款]大于[应收金额],请重新输入!"_s);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.C_bcjk_hj);
            // The refusal leaves the dialog open, so the handler has to close it, or the click
            // that opened it would not return.
            d.reject();
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        w.reject();
    });
    menuCommand(u"Z6_3"_s)(MenuPass{});
    EXPECT_EQ(paidAndTick(side, refund), u"0/0"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 0);
    EXPECT_TRUE(history(side).empty());
}

// The dialog hands what was typed and chosen to the confirm step it was
// given and writes nothing itself: a step that failed keeps it open, one that
// found the vouchers changed closes it.
TEST_P(SettlementWindowsTest, TheDialogHandsTheEntryToItsConfirmStep)
{
    const SettlementSide& side = receivableSide();
    const qint64 customerRow = customer(u"东风汽修"_s, 80);
    // The tick is written straight into the row because no window is involved: tickedListRows
    // picks the voucher up by it. The selection is asserted before it is dereferenced for the
    // dialog below.
    const qint64 id = voucher(side, u"XS-20240310-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const TickedRows ticked = tickedSelection(side, tickedListRows(side));
    ASSERT_TRUE(ticked.selection);
    std::vector<SettlementEntry> handed;
    // The confirm step captures this by reference, so assigning it later changes what the same
    // dialog is told at its next attempt.
    SettleOutcome outcome = SettleOutcome::Failed;
    TForm_zwgl_yskjs_js d(settlementStart(db(), context(), side, *ticked.selection), [&](const SettlementEntry& entry) {
        handed.push_back(entry);
        return outcome;
    });
    // Shown without a modal loop, so the test keeps control and can look at isVisible after each
    // attempt.
    d.show();
    EXPECT_EQ(d.C_zyle_hj->text(), u"80.00"_s);
    EXPECT_EQ(d.C_bcjk_hj->text(), u"100.00"_s);
    // The discount goes in before the amount, because in the supplier test a typed discount also
    // resets the amount to the new net. 60.5 is below the net of 100 - 10 = 90, so no change is
    // left over and a single answer is enough.
    d.C_yh_je->clear();
    QTest::keyClicks(d.C_yh_je, u"10"_s);
    d.C_bcjk_hj->setText(u"60.5"_s);
    d.jsfs->setCurrentIndex(d.jsfs->findText(u"现金"_s));
    d.memo->setText(u"三月"_s);
    platform().answer(MessageAnswer::Yes, u"本次结款【￥60.50】您确定要结款吗？"_s);
    QTest::keyClick(&d, Qt::Key_F1);
    ASSERT_EQ(handed.size(), 1u);
    const SettlementEntry& entry = handed.front();
    EXPECT_EQ(entry.numbers(), QStringList{u"XS-20240310-1"_s});
    EXPECT_EQ(entry.vouchers.front().owed, money(100));
    EXPECT_EQ(entry.partner, u"东风汽修"_s);
    EXPECT_EQ(entry.customer, customerRow);
    EXPECT_EQ(entry.prepaid, money(80));
    EXPECT_EQ(entry.total, money(100));
    EXPECT_EQ(entry.discount, money(10));
    EXPECT_EQ(entry.net, money(90));
    EXPECT_EQ(entry.amount, money(60.5));
    EXPECT_FALSE(entry.usePrepaid);
    EXPECT_FALSE(entry.keepChangeAsDeposit);
    EXPECT_EQ(entry.jsfs, u"现金"_s);
    EXPECT_EQ(entry.person, context().CurrentUserName);
    EXPECT_EQ(entry.date, QDate(2024, 3, 15));
    EXPECT_EQ(entry.memo, u"三月"_s);
    EXPECT_TRUE(d.isVisible());
    // Still "0/1", unpaid and ticked, with the balance at 80: handing over the entry touched
    // neither the voucher nor the customer.
    EXPECT_EQ(paidAndTick(side, id), u"0/1"_s);
    EXPECT_DOUBLE_EQ(prepaid(u"东风汽修"_s), 80);
    EXPECT_TRUE(history(side).empty());

    // The entry is confirmed a second time, so the question needs a second answer. The dialog now
    // closes, but with Rejected, since nothing was settled.
    outcome = SettleOutcome::ListChanged;
    platform().answer(MessageAnswer::Yes, u"本次结款【￥60.50】您确定要结款吗？"_s);
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(history(side).empty());
}

// "单据明细" lists the current voucher's lines; "追款" starts chasing it with
// the date chosen in the chase dialog's settlement mode.
TEST_P(SettlementWindowsTest, ReceivablesOpenTheVoucherLinesAndStartAChase)
{
    const SettlementSide& side = receivableSide();
    voucher(side, u"XS-20240310-1"_s, u"东风汽修"_s, 100);
    platform().onModal<TForm_zwgl_yskjs>([&](TForm_zwgl_yskjs& w) {
        for (QCheckBox* kind : w.kindTicks) kind->setChecked(true);
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        // Filled by the handler and checked after the click. If the lines window never opened it
        // would stay empty and the comparison would fail. The mode further down works the same
        // way.
        QString shown;
        platform().onModal<sales::TForm_xsgl_pjmx>([&](sales::TForm_xsgl_pjmx& v) {
            shown = v.LinesVoucherNo;
            v.reject();
        });
        QTest::mouseClick(w.Btn_5, Qt::LeftButton);
        EXPECT_EQ(shown, u"XS-20240310-1"_s);
        QString mode;
        platform().onModal<sales::TForm_xsgl_xszkcx_rq>([&](sales::TForm_xsgl_xszkcx_rq& d) {
            mode = d.DateDialogMode;
            d.rq->setDate(QDate(2024, 4, 1));
            QTest::mouseClick(d.Btn_zk, Qt::LeftButton);
        });
        QTest::mouseClick(w.Btn_2, Qt::LeftButton);
        EXPECT_EQ(mode, u"XSJK"_s);
        w.reject();
    });
    menuCommand(u"Z6_3"_s)(MenuPass{});
    const Row h = db().rows(u"SELECT hkbs, hkrq FROM XSGL001 WHERE ywdh = 'XS-20240310-1'"_s).front();
    EXPECT_EQ(h.value(u"hkbs"_s).toString(), u"1"_s);
    // Only the first ten characters are compared, so a time part after the date does not matter.
    EXPECT_EQ(h.value(u"hkrq"_s).toString().left(10), u"2024-04-01"_s);
}

// The built-in administrator is no ordinary user, yet when he is signed in he
// takes the money: both sides offer and preset him, and the history names him.
TEST_P(SettlementWindowsTest, TheSignedInAdministratorTakesAndPaysTheMoney)
{
    signInAsAdministrator();
    // Asserted by name because settleTheOnlyVoucher compares the dialog with the current user,
    // whoever that is, and would pass just as well without the administrator signed in.
    ASSERT_EQ(context().CurrentUserName, u"系统管理员"_s);
    customer(u"东风汽修"_s, 0);
    const qint64 sale = voucher(receivableSide(), u"XS-20240310-1"_s, u"东风汽修"_s, 100);
    const qint64 receipt = voucher(payableSide(), u"RK-20240310-1"_s, u"东风配件"_s, 60);

    settleTheOnlyVoucher<TForm_zwgl_yskjs, TForm_zwgl_yskjs_js>(u"Z6_3"_s, u"本次结款【￥100.00】您确定要结款吗？"_s);
    settleTheOnlyVoucher<TForm_zwgl_yfkjs, TForm_zwgl_yfkjs_js>(u"Z6_4"_s, u"本次付款【￥60.00】您确定要付款吗？"_s);
    EXPECT_EQ(paidAndTick(receivableSide(), sale), u"100/0"_s);
    EXPECT_EQ(paidAndTick(payableSide(), receipt), u"60/0"_s);
    for (const SettlementSide* side : {&receivableSide(), &payableSide()}) {
        ASSERT_EQ(history(*side).size(), 1u);
        // The column that names the person differs between the sides, so it is taken from the
        // side's family. It is lowered because the rows are read by lower-case column names.
        EXPECT_EQ(history(*side).front().value(side->family.settlementPerson.toLower()).toString(), u"系统管理员"_s);
    }
}

TEST_P(SettlementWindowsTest, SupplierIsPaidTwoVouchersWithADiscount)
{
    const SettlementSide& side = payableSide();
    const qint64 receipt = voucher(side, u"RK-20240310-1"_s, u"东风配件"_s, 100);
    const qint64 transfer = voucher(side, u"RD-20240311-1"_s, u"东风配件"_s, 200);
    voucher(side, u"RK-20240312-1"_s, u"华通配件"_s, 50);

    platform().onModal<TForm_zwgl_yfkjs>([&](TForm_zwgl_yfkjs& w) {
        EXPECT_EQ(w.windowTitle(), u"应付款结算"_s);
        EXPECT_EQ(w.Btn_2, nullptr);
        // DFPJ are the initials of 东风配件, so the partner can be found without typing the name. The
        // search leaves out the 50 of 华通配件, and the totals printed below must leave it out too.
        w.partner->setText(u"DFPJ"_s);
        w.exactSearch->setChecked(true);
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 2);
        // The list and the totals per supplier print.
        QTest::mouseClick(w.Btn_3, Qt::LeftButton);
        QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), 2u);
        EXPECT_TRUE(platform().reports().front().plainText.contains(u"RD-20240311-1"_s));
        EXPECT_TRUE(platform().reports().back().plainText.contains(u"东风配件"_s));
        EXPECT_FALSE(platform().reports().back().plainText.contains(u"华通配件"_s));
        w.GridEh_list->setChecked(0, true);
        w.GridEh_list->setChecked(1, true);
        platform().onModal<TForm_zwgl_yfkjs_js>([&](TForm_zwgl_yfkjs_js& d) {
            EXPECT_FALSE(d.C_syylk->isVisibleTo(&d));
            EXPECT_EQ(d.C_bcjk_hj->text(), u"300.00"_s);
            // 300 - 20 = 280: the typed discount lowers both the net and the amount to pay.
            d.C_yh_je->clear();
            QTest::keyClicks(d.C_yh_je, u"20"_s);
            EXPECT_EQ(d.C_ysje_hj->text(), u"280.00"_s);
            EXPECT_EQ(d.C_bcjk_hj->text(), u"280.00"_s);
            // The settlement kind and the payer are picked, not typed.
            QTest::keyClicks(d.jsfs, u"x"_s);
            EXPECT_EQ(d.jsfs->currentText(), u"转账"_s);
            // Index -1 leaves nothing picked. Each of the two refusals comes before the
            // confirmation, so no answer is queued until both fields are filled again. Entry 0 is
            // 现金, which the history row then shows in place of the preset 转账.
            d.jsfs->setCurrentIndex(-1);
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().last(), u"[结算方式]不能为空！"_s);
            d.jsfs->setCurrentIndex(0);
            d.person->setCurrentIndex(-1);
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().last(), u"[付款人]不能为空！"_s);
            d.person->setCurrentIndex(0);
            d.memo->setText(u"三月"_s);
            platform().answer(MessageAnswer::Yes, u"本次付款【￥280.00】您确定要付款吗？"_s);
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(w.GridEh_list->recordCount(), 0);
        w.reject();
    });
    menuCommand(u"Z6_4"_s)(MenuPass{});
    // Both vouchers count as fully paid, 100 and 200, although only 280 changed hands: the
    // discount of 20 settles the rest. The history keeps the three figures apart as 300|20|280.
    EXPECT_EQ(paidAndTick(side, receipt), u"100/0"_s);
    EXPECT_EQ(paidAndTick(side, transfer), u"200/0"_s);
    EXPECT_EQ(onlyHistoryRow(side), u"RK-20240310-1,RD-20240311-1|300|20|280|现金"_s);
    EXPECT_EQ(history(side).front().value(u"fkbz"_s).toString(), u"三月"_s);
}

}  // namespace

// The TEST_P cases above run only through an instantiation, which this line supplies for both
// database engines.
AXLE_ON_BOTH_ENGINES(SettlementWindowsTest);

}  // namespace axle::test
