/*
 * Drives the receipt window with real clicks and keys and checks the header, lines, lock, messages
 * and dialogs that result. An open window owns a number: a placeholder header with rk_bs '0' and a
 * lock row in TempTable. The first saved line moves the header to '1' and issuing moves it to '2',
 * while New, void, cancel and close let go of the lock. Answers and dialog handlers must be queued
 * before the click or key that needs them, because that call returns only after the question or
 * dialog is over.
 */
#include <QPointer>
#include "ReceiptVoucherFixture.h"

#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "stock/OpeningStockTexts.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"
#include "common/FieldChecks.h"
#include "schema/RightsCatalogue.h"
#include "shell/MenuCommands.h"

#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::purchasing;

// Numbers follow the fixture's fixed date and count up from 001, so the tests can name them in
// advance.
const QString kFirst = QStringLiteral("RK-20240315-001");
const QString kSecond = QStringLiteral("RK-20240315-002");
const QString kThird = QStringLiteral("RK-20240315-003");

class ReceiptWindowTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        // Comes first because the dictionary items below are written through the session it sets
        // up.
        ReceiptVoucherTest::SetUp();
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("普通发票"), QStringLiteral("0"));
        // The third value is the tax rate, 17, and the last marks this kind as the default, so a
        // new window starts with it.
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("增值税发票"), QStringLiteral("17"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("欠款"), QStringLiteral("0"));
        // Flag '1' means paid at once, '0' means owed; the issue dialog takes its first amount
        // from this.
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("总库"), QStringLiteral("0"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("分库"));
        // Marked SBK, so it must not appear among the stores a receipt can choose.
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("三包库"), QStringLiteral("1"), QStringLiteral("0"),
                       QStringLiteral("SBK"));
    }

    // The receipt window, shown and active.
    std::unique_ptr<TForm_jhgl_rkd> open()
    {
        auto window = std::make_unique<TForm_jhgl_rkd>();
        window->show();
        window->activateWindow();
        // Key and focus checks depend on an active window, so the wait comes before any test
        // input.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Sends a real mouse event, so a disabled button ignores it as it would for a user.
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Fills the least a line needs. The store is left as the window has it, so the line goes to
    // the default store unless the test changed it.
    static void saveLine(TForm_jhgl_rkd& w, const QString& name, const QString& quantity, const QString& price)
    {
        w.pjbm->setText(QStringLiteral("P-1"));
        w.pjmc->setText(name);
        w.entry.sl->setText(quantity);
        w.entry.jhdj->setText(price);
        click(w.Btn_save);
    }

    // Each right stands in the string as '*', its code and '@'. Removing it with both marks keeps
    // a short code from cutting into a longer one.
    QString withoutRights(QStringList codes)
    {
        QString rights = schema::allRightsString();
        for (const QString& code : codes) rights.remove(QLatin1Char('*') + code + QLatin1Char('@'));
        return rights;
    }
};

// Follows a window that never gets a line: it takes the first number and its lock, shows the
// defaults from the dictionary, and leaves neither header nor lock behind when closed.
TEST_P(ReceiptWindowTest, CreationTakesANumberUnderTheOpenLockAndShowFillsTheHeader)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("入库单"));
    EXPECT_EQ(w->ywdh->text(), kFirst);
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(lockHolder(kFirst), context().WorkstationIP);
    EXPECT_EQ(w->zdy->currentText(), context().CurrentUserName);
    EXPECT_FALSE(w->zdy->isEnabled());
    EXPECT_EQ(w->ywrq->date(), QDate(2024, 3, 15));
    // The default kind, not the first one; its rate of 17 reaches the document as well, not just
    // the drop-down.
    EXPECT_EQ(w->fplx->currentText(), QStringLiteral("增值税发票"));
    EXPECT_EQ(w->document().header().taxRate, 17_money);
    EXPECT_EQ(w->fkfs->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w->document().header().paymentFlag, QStringLiteral("1"));
    EXPECT_EQ(w->entry.ck->currentText(), QStringLiteral("总库"));
    EXPECT_EQ(w->entry.ck->count(), 2);  // ordinary stores only
    EXPECT_EQ(w->takeOverCaption(), QStringLiteral("旧单转入"));
    // The list opens with the first saved line. Not open and open but empty are different states
    // that later tests tell apart.
    EXPECT_FALSE(w->lineGrid->isOpen());

    // Changing the kinds changes the tax rate and the payment flag.
    w->fplx->setCurrentIndex(0);
    // Index 0 is 普通发票 with rate 0, and below it 欠款 with flag 0: choosing a kind must carry its bs
    // value into the document header.
    EXPECT_EQ(w->document().header().taxRate, 0_money);
    w->fkfs->setCurrentIndex(0);
    EXPECT_EQ(w->document().header().paymentFlag, QStringLiteral("0"));

    // Closing a window without lines drops its placeholder and its lock.
    w->close();
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
    EXPECT_EQ(lockHolder(kFirst), QString());
    w.reset();
    EXPECT_TRUE(platform().messages().empty());
}

// A fresh number whose lock another workstation holds is given up, its
// placeholder with it, for the next one (the sales window's test covers
// every number held).
TEST_P(ReceiptWindowTest, ANumberHeldByAnotherWorkstationIsGivenUpForTheNext)
{
    // Only the locks exist, so the window first takes each number and then finds it held.
    lockElsewhere(kFirst);
    lockElsewhere(kSecond);
    auto w = open();
    EXPECT_EQ(w->ywdh->text(), kThird);
    // One header is left, the one for kThird; the placeholders of the two numbers given up must be
    // gone.
    EXPECT_EQ(count(QStringLiteral("JHGL001")), 1);
    EXPECT_EQ(lockHolder(kThird), context().WorkstationIP);
    EXPECT_TRUE(platform().messages().empty());
}

// Takes two vouchers through their states in one window. The first is saved, parked and left by
// New; the second is saved, voided and replaced by a fresh placeholder under the same number.
TEST_P(ReceiptWindowTest, LinesParkNewVoidAndCloseMoveTheVoucher)
{
    auto w = open();
    w->partnerName->setText(QStringLiteral("东风配件"));
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("3"), QStringLiteral("10"));
    EXPECT_EQ(lines(kFirst), 1);
    // Saving a line also enters the part in the catalogue.
    EXPECT_EQ(count(QStringLiteral("JCDA001"), QStringLiteral("pjmc = '刹车片'")), 1);
    Row h = headerRow(kFirst);
    // The first line turns the placeholder '0' into a real voucher '1' and writes the header
    // fields with it; the total is 3 * 10 = 30.
    EXPECT_EQ(h.value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 30);
    EXPECT_EQ(h.value("gysmc").toString(), QStringLiteral("东风配件"));
    EXPECT_EQ(h.value("fplx").toString(), QStringLiteral("增值税发票"));
    EXPECT_DOUBLE_EQ(h.value("sl").toDouble(), 17);
    EXPECT_EQ(h.value("zdy").toString(), context().CurrentUserName);
    // Only parking or a parking close writes the time, so it is still null after a line save.
    EXPECT_TRUE(h.value("ywsj").isNull());
    EXPECT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->lineListState(), LineListState::OpenWithLines);
    // The entry is cleared but for the store; the name takes the focus.
    EXPECT_EQ(w->pjmc->text(), QString());
    EXPECT_EQ(w->entry.sl->text(), QString());
    EXPECT_EQ(w->entry.ck->currentText(), QStringLiteral("总库"));
    EXPECT_EQ(w->focusWidget(), w->pjmc);

    // Park (Ctrl+S).
    QTest::keyClick(w->pjmc, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform().messageTexts(), QStringList{"业务单据【RK-20240315-001】暂存成功!"});
    EXPECT_EQ(headerRow(kFirst).value("ywsj").toString(), QStringLiteral("10:30:00"));

    // New (Ctrl+N): the voucher stays parked, the window takes a fresh number.
    platform().answer(MessageAnswer::Yes,
                      QStringLiteral("业务单号为【RK-20240315-001】将被暂存,您可以在[旧单转入]中调出继续编辑,确认您的操作吗?"));
    QTest::keyClick(w->pjmc, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->ywdh->text(), kSecond);
    // New must let go of the old number's lock, or the parked voucher could not be opened from
    // another workstation.
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(w->partnerName->text(), QString());
    EXPECT_FALSE(w->lineGrid->isOpen());

    // Void (Shift+Delete) deletes the voucher and logs it.
    saveLine(*w, QStringLiteral("机油"), QStringLiteral("1"), QStringLiteral("5"));
    platform().answer(MessageAnswer::Yes, QStringLiteral("是否作废业务单号为【RK-20240315-002】的单据?"));
    // Sent to the grid and not to an edit, to show that the window's command keys work from there
    // too.
    QTest::keyClick(w->lineGrid->view(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(lines(kSecond), 0);
    EXPECT_EQ(logDescriptions(), QStringList{"作废:作废单号为[RK-20240315-002]的入库单据"});
    // The voided number is free again: the fresh placeholder takes it.
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(headerRow(kSecond).value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);

    w->close();
    EXPECT_TRUE(headerRow(kSecond).isEmpty());
    EXPECT_EQ(lockHolder(kSecond), QString());
    // The parked voucher keeps its state through the void and the close that followed.
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
}

// Closes a voucher in state '3' twice, once with its line and once after deleting it. The header
// must stay in both cases: only a placeholder may be dropped at close.
TEST_P(ReceiptWindowTest, CloseParksTheVoucherOrKeepsItsHeaderWhenEveryLineWasDeleted)
{
    for (bool deleteTheLine : {false, true}) {
        SCOPED_TRACE(deleteTheLine);
        // With both tables emptied each pass gets kFirst again.
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
        db().exec(QStringLiteral("DELETE FROM JHGL002"));
        auto w = open();
        saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("3"), QStringLiteral("10"));
        db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = '3'"));  // as if taken over awaiting audit
        if (deleteTheLine) {
            platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
            // Ctrl+D deletes the current line after a question. The first pass showed no message,
            // so the list below holds this question alone.
            QTest::keyClick(w->lineGrid->view(), Qt::Key_D, Qt::ControlModifier);
            EXPECT_EQ(platform().messageTexts(), QStringList{"您确定要删除此条记录吗？"});
            EXPECT_EQ(lines(kFirst), 0);
            EXPECT_EQ(w->lineListState(), LineListState::OpenEmpty);
            EXPECT_EQ(logDescriptions().last(), QStringLiteral("删除:删除单据中[RK-20240315-001]的配件名称为[刹车片]的配件"));
        }
        w->close();
        const Row h = headerRow(kFirst);
        ASSERT_FALSE(h.isEmpty());
        // Parking at close must not set the state back to '1'.
        EXPECT_EQ(h.value("rk_bs").toString(), QStringLiteral("3"));
        // Still 30 after the line is gone, because closing with an empty list does not rewrite the
        // header.
        EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 30);
        EXPECT_EQ(h.value("ywsj").isNull(), deleteTheLine);  // only a parking close writes the time
        EXPECT_EQ(lockHolder(kFirst), QString());
    }
}

// Leaves out one required field at a time: saving a line needs a name and a store, issuing needs
// the supplier, the payment kind and the invoice kind. The refusal shows one message, focuses the
// field and stores nothing.
TEST_P(ReceiptWindowTest, RefusalsNameTheMissingFieldAndFocusIt)
{
    // The members are functions of the window because each case opens a new one; widgets cannot be
    // named before it exists.
    struct Case {
        const char* name;
        std::function<void(TForm_jhgl_rkd&)> prepare;
        std::function<QAbstractButton*(TForm_jhgl_rkd&)> button;
        const char* text;
        std::function<QWidget*(TForm_jhgl_rkd&)> focus;
    };
    // The issue button does nothing without lines, so the header cases need one saved line to
    // reach the field check.
    const auto withLine = [this](TForm_jhgl_rkd& w) {
        saveLine(w, QStringLiteral("刹车片"), QStringLiteral("1"), QStringLiteral("1"));
        w.partnerName->setText(QStringLiteral("东风"));
    };
    // The first case uses two blanks, which must count as an empty name.
    const Case cases[] = {
        {"no part name", [](TForm_jhgl_rkd& w) { w.pjmc->setText(QStringLiteral("  ")); },
         [](TForm_jhgl_rkd& w) { return w.Btn_save; }, "[配件名称]不能为空!", [](TForm_jhgl_rkd& w) { return w.pjmc; }},
        {"no store",
         [](TForm_jhgl_rkd& w) {
             w.pjmc->setText(QStringLiteral("刹车片"));
             w.entry.ck->setEditText(QString());
         },
         [](TForm_jhgl_rkd& w) { return w.Btn_save; }, "[仓库]不能为空!",
         [](TForm_jhgl_rkd& w) { return w.entry.ck; }},
        {"no supplier",
         [&](TForm_jhgl_rkd& w) {
             withLine(w);
             w.partnerName->clear();
         },
         [](TForm_jhgl_rkd& w) { return w.Btn_kd; }, "[供应商名称]不能为空!", [](TForm_jhgl_rkd& w) { return w.partnerName; }},
        {"no payment kind",
         [&](TForm_jhgl_rkd& w) {
             withLine(w);
             // Index -1 clears the choice, which a user's key cannot do to this drop-down.
             w.fkfs->setCurrentIndex(-1);
         },
         [](TForm_jhgl_rkd& w) { return w.Btn_kd; }, "[付款方式]不能为空!", [](TForm_jhgl_rkd& w) { return w.fkfs; }},
        {"no invoice kind",
         [&](TForm_jhgl_rkd& w) {
             withLine(w);
             w.fplx->setCurrentIndex(-1);
         },
         [](TForm_jhgl_rkd& w) { return w.Btn_kd; }, "[发票类型]不能为空!", [](TForm_jhgl_rkd& w) { return w.fplx; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        c.prepare(*w);
        // Read from the window, since a case that closes with a line leaves a parked voucher and
        // the next window gets a higher number. The header cases already have one line here.
        const int before = lines(w->ywdh->text());
        // Messages add up over the cases, so each one checks for exactly one more.
        const size_t shown = platform().messages().size();
        click(c.button(*w));
        ASSERT_EQ(platform().messages().size(), shown + 1);
        EXPECT_EQ(platform().messages().back().text, QString::fromUtf8(c.text));
        EXPECT_EQ(w->focusWidget(), c.focus(*w));
        EXPECT_EQ(lines(w->ywdh->text()), before);
        w->close();
    }
}

// Tries the commands in both states without lines: first with the list never opened, then with it
// open but emptied by deleting the one line. Neither may ask, tell or change the number.
TEST_P(ReceiptWindowTest, CommandsThatNeedLinesDoNothingWithoutThem)
{
    auto w = open();
    for (QAbstractButton* button : {w->Btn_kd, w->Btn_1, w->Btn_2, w->Btn_3, w->Btn_4, w->Btn_5}) click(button);
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("1"), QStringLiteral("1"));
    // One answer for the one question expected; the second round of clicks must not ask again.
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    click(w->Btn_5);
    for (QAbstractButton* button : {w->Btn_kd, w->Btn_1, w->Btn_2, w->Btn_3, w->Btn_4, w->Btn_5}) click(button);
    EXPECT_EQ(platform().messageTexts(), QStringList{"您确定要删除此条记录吗？"});
    EXPECT_EQ(w->ywdh->text(), kFirst);
}

// A key reaches its command without going through the button, so a disabled button alone would not
// stop it. Each command has to check the right on both ways.
TEST_P(ReceiptWindowTest, ButtonsAndTheirKeysRunOnlyWithTheirRights)
{
    // Five rights are removed, and with them the five buttons checked first below are disabled.
    setRights(withoutRights({QStringLiteral("qx59"), QStringLiteral("qx60"), QStringLiteral("qx61"),
                             QStringLiteral("qx62"), QStringLiteral("qx65")}));
    auto w = open();
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("1"), QStringLiteral("2"));
    for (QAbstractButton* button : {w->Btn_3, w->Btn_4, w->Btn_5, w->Btn_6, w->Btn_kd}) EXPECT_FALSE(button->isEnabled());
    for (QAbstractButton* button : {w->Btn_1, w->Btn_2, w->Btn_7, w->Btn_8, w->Btn_9, w->Btn_10})
        EXPECT_TRUE(button->isEnabled());

    // Puts the window in the taken-over state so that Ctrl+Z has something to cancel; otherwise
    // its doing nothing would show nothing.
    w->setTakenOver(true);
    QWidget* grid = w->lineGrid->view();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_F1);
    QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
    // Emitted directly, this is the way to the line editor; it must stay shut as well.
    Q_EMIT w->lineGrid->rowDoubleClicked(0);
    EXPECT_TRUE(platform().messages().empty());  // no question was asked
    EXPECT_TRUE(platform().shownWindows().empty());  // and no window shown
    // Line, number and lock together show that no command ran quietly without a question.
    EXPECT_EQ(lines(kFirst), 1);
    EXPECT_EQ(w->ywdh->text(), kFirst);
    EXPECT_EQ(lockHolder(kFirst), context().WorkstationIP);

    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);  // parking needs no right
    EXPECT_EQ(platform().messageTexts(), QStringList{"业务单据【RK-20240315-001】暂存成功!"});
}

// Both ways of leaving a number release its lock and take the next one. They differ in the entry:
// cancel keeps what was typed, an issue clears it. The numbers go on from first to third because,
// unlike a voided one, a number left this way is not taken again.
TEST_P(ReceiptWindowTest, CancellingATakeOverAndAnIssueLetGoOfTheNumberAndTakeAFreshOne)
{
    auto w = open();
    w->setTakenOver(true);
    w->pjmc->setText(QStringLiteral("刹车片"));
    QTest::keyClick(w->pjmc, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->takeOverCaption(), QStringLiteral("旧单转入"));
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("刹车片"));  // the receipt's cancel keeps the entry

    w->setTakenOver(true);
    // Called directly, so the window's part after an issue is checked without the dialog or any
    // posting.
    w->afterIssue();
    EXPECT_EQ(w->ywdh->text(), kThird);
    EXPECT_EQ(lockHolder(kSecond), QString());
    EXPECT_EQ(lockHolder(kThird), context().WorkstationIP);
    EXPECT_EQ(w->pjmc->text(), QString());
    EXPECT_EQ(w->takeOverCaption(), QStringLiteral("旧单转入"));
}

// Issues a voucher from start to end: the header is collected from the controls, the dialog
// confirms the payment, both parts are posted to stock and the window goes on with the next
// number.
TEST_P(ReceiptWindowTest, TheIssueButtonIssuesThroughTheIssueDialogAndTheWindowMovesOnToANewNumber)
{
    auto w = open();
    w->partnerName->setText(QStringLiteral("东风配件"));
    w->bz->setText(QStringLiteral("备注一"));
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("2"), QStringLiteral("7.5"));
    saveLine(*w, QStringLiteral("机油"), QStringLiteral("1"), QStringLiteral("5"));
    // Built from what the controls show now, with the total taken from the lines: 2 * 7.5 + 1 * 5
    // = 20.
    const vouchers::VoucherHeader h = w->currentHeader();
    EXPECT_EQ(h.ywdh, kFirst);
    EXPECT_EQ(h.partner, QStringLiteral("东风配件"));
    EXPECT_EQ(h.paymentFlag, QStringLiteral("1"));
    EXPECT_EQ(h.taxRate, 17_money);
    EXPECT_EQ(h.note, QStringLiteral("备注一"));
    EXPECT_EQ(h.total, 20_money);

    // Paid on the spot: the dialog starts with the total paid now.
    platform().onModal<TForm_jhgl_rkd_js>([](TForm_jhgl_rkd_js& d) {
        // With payment flag '1' the amount due and the amount paid now both start at the total.
        EXPECT_EQ(d.zjje->text(), QStringLiteral("20.00"));
        EXPECT_EQ(d.yfje->text(), QStringLiteral("20.00"));
        EXPECT_EQ(d.bcfk->text(), QStringLiteral("20.00"));
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    });
    platform().answer(MessageAnswer::Yes, stock::kFirstPostingQuestion);  // no stock yet
    // F1 goes the same way as the issue button; the question about the opening stock comes before
    // the dialog.
    QTest::keyClick(w->pjmc, Qt::Key_F1);
    ASSERT_EQ(platform().shownWindows().size(), 1u);
    // State '2' is an issued voucher, and each of its two parts now has a stock row.
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("KCGL001"), QStringLiteral("pjmc IN ('刹车片', '机油')")), 2);
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_FALSE(w->lineGrid->isOpen());
}

// The question belongs to the first posting only: it is left out once stock other than opening
// stock exists or csh_kc is "Y". Answering No must stop before the dialog, with the voucher still
// in state '1'.
TEST_P(ReceiptWindowTest, TheFirstReceiptAsksBeforeItEndsTheOpeningStockEntry)
{
    const struct {
        const char* name;
        bool otherStock;      // a receipt was posted before
        const char* closedOut;  // csh_kc
        bool asked;
    } cases[] = {
        {"first receipt", false, "N", true},
        {"stock posted before", true, "N", false},
        {"opening stock closed out", false, "Y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock table decides whether the question comes, so no case may see rows of another.
        db().exec(QStringLiteral("DELETE FROM KCGL001"));
        // qckc_bs '0' marks a row that did not come from the opening stock entry.
        if (c.otherStock) insert(QStringLiteral("KCGL001"), {{"pjmc", QStringLiteral("旧件")}, {"qckc_bs", QStringLiteral("0")}});
        context().Parameters.csh_kc = QString::fromLatin1(c.closedOut);
        auto w = open();
        w->partnerName->setText(QStringLiteral("东风配件"));
        saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("2"), QStringLiteral("7.5"));
        // Each pass ends with a parked voucher, so the number differs from pass to pass.
        const QString number = w->ywdh->text();
        const size_t shown = platform().shownWindows().size();
        // No: nothing is issued, the voucher stays as it is.
        if (c.asked) {
            platform().answer(MessageAnswer::No, stock::kFirstPostingQuestion);
            click(w->Btn_kd);
            EXPECT_EQ(platform().shownWindows().size(), shown);
            EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("1"));
            platform().answer(MessageAnswer::Yes, stock::kFirstPostingQuestion);
        }
        // Rejecting the dialog means nothing is posted; the case only shows that the dialog was
        // reached.
        platform().onModal<TForm_jhgl_rkd_js>([](TForm_jhgl_rkd_js& d) { d.reject(); });
        const size_t before = platform().messages().size();
        click(w->Btn_kd);
        // One more message when the question is due, none otherwise.
        EXPECT_EQ(platform().messages().size(), before + (c.asked ? 1 : 0));
        EXPECT_EQ(platform().shownWindows().size(), shown + 1);  // the issue dialog
        w->close();
    }
}

// Puts a text that is no number into each number field in turn, in the entry and then in the line
// editor. Each refusal names the field by its caption, focuses it, keeps the typed text and leaves
// JHGL002 alone.
TEST_P(ReceiptWindowTest, ALetterInANumberFieldOfTheLineIsRefusedByItsCaptionAndNothingIsStored)
{
    // Pointers to members let one loop pick the same field in the checks and in the message table.
    const struct {
        QLineEdit* stock::PartLineControls::*field;
        const char* message;
    } cases[] = {
        {&stock::PartLineControls::sl, "数量必须是数字!"},       {&stock::PartLineControls::jhdj, "进货单价必须是数字!"},
        {&stock::PartLineControls::xsdj, "销售单价必须是数字!"}, {&stock::PartLineControls::ycdj, "原厂单价必须是数字!"},
        {&stock::PartLineControls::pfdj, "批发单价必须是数字!"}, {&stock::PartLineControls::dbdj, "调拨单价必须是数字!"},
        {&stock::PartLineControls::wbdj, "外币单价必须是数字!"},
    };
    auto w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Everything is filled in again for each case, because a refused save leaves the bad text
        // of the case before it in place.
        w->pjmc->setText(QStringLiteral("刹车片"));
        w->entry.sl->setText(QStringLiteral("2"));
        // Written before the other prices, since typing a purchase price can derive some of them;
        // the loop then overwrites those.
        w->entry.jhdj->setText(QStringLiteral("10"));
        for (QLineEdit* price : {w->entry.xsdj, w->entry.ycdj, w->entry.pfdj, w->entry.dbdj, w->entry.wbdj})
            price->setText(QStringLiteral("13"));
        QLineEdit* field = w->entry.*c.field;
        field->setText(QStringLiteral("1a0"));
        const size_t before = platform().messages().size();
        click(w->Btn_save);
        ASSERT_EQ(platform().messages().size(), before + 1);
        EXPECT_EQ(platform().messages().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(w->focusWidget(), field);
        EXPECT_EQ(field->text(), QStringLiteral("1a0"));
        EXPECT_EQ(lines(kFirst), 0);
    }
    // The line editor refuses its number fields the same way and changes nothing.
    w->entry.sl->setText(QStringLiteral("2"));
    w->entry.jhdj->setText(QStringLiteral("10"));
    // The last case left "1a0" here, and the line could not be saved with it.
    w->entry.wbdj->setText(QStringLiteral("13"));
    click(w->Btn_save);
    ASSERT_EQ(lines(kFirst), 1);
    using Editor = stock::TForm_jcda_qckcda_edit;
    // The editor has its own edits, so it needs its own table; the messages are the same.
    const struct {
        QLineEdit* Editor::*field;
        const char* message;
    } editorCases[] = {
        {&Editor::sl, "数量必须是数字!"},       {&Editor::jhdj, "进货单价必须是数字!"}, {&Editor::xsdj, "销售单价必须是数字!"},
        {&Editor::ycdj, "原厂单价必须是数字!"}, {&Editor::pfdj, "批发单价必须是数字!"}, {&Editor::dbdj, "调拨单价必须是数字!"},
        {&Editor::wbdj, "外币单价必须是数字!"},
    };
    for (const auto& c : editorCases) {
        SCOPED_TRACE(c.message);
        // Registered anew for each field, before the double-click that opens the editor.
        platform().onModal<Editor>([&](Editor& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("入库配件[修改]"));
            QLineEdit* field = d.*c.field;
            field->setText(QStringLiteral("x5"));
            const size_t before = platform().messages().size();
            QTest::mouseClick(d.Btn_edit, Qt::LeftButton);
            ASSERT_EQ(platform().messages().size(), before + 1);
            EXPECT_EQ(platform().messages().back().text, QString::fromUtf8(c.message));
            // A refusal must leave the editor open, so the handler has to close it itself by
            // reject().
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), field);
            d.reject();
        });
        Q_EMIT w->lineGrid->rowDoubleClicked(0);
        // Read from the table and not from the grid, to show that the refused edit stored nothing.
        const Row line = db().rows(QStringLiteral("SELECT sl, jhdj, xsdj FROM JHGL002 WHERE ywdh = :n"), {{"n", kFirst}}).front();
        EXPECT_DOUBLE_EQ(line.value("sl").toDouble(), 2);
        EXPECT_DOUBLE_EQ(line.value("jhdj").toDouble(), 10);
    }
}

// Enter goes from the supplier through payment kind, invoice kind, ywy and note into the line
// entry. The date and the disabled zdy are not on this way.
TEST_P(ReceiptWindowTest, EnterWalksTheHeaderIntoTheLineEntry)
{
    auto w = open();
    w->partnerName->setFocus();
    const QList<QWidget*> walk{w->fkfs, w->fplx, w->ywy, w->bz, w->pjbm, w->pjmc};
    for (QWidget* next : walk) {
        // The key goes to whatever has the focus, so one wrong step also fails those after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The labels name their fields: Alt and the mnemonic, captions in refusals.
    EXPECT_EQ(fieldCaption(w->partnerName), QStringLiteral("供应商名称"));
    EXPECT_EQ(fieldCaption(w->entry.wbdj), QStringLiteral("外币单价"));
}

// Covers the supplier's visible name and the values kept beside it in `picked`. Choosing from the
// list and the new-supplier dialog replace those values, while typing over the name does not touch
// them.
TEST_P(ReceiptWindowTest, SupplierSearchPickAndNewSupplierFillTheHiddenSupplierValues)
{
    insert(QStringLiteral("KHGL002"), {{"bm", "G-7"}, {"mc", "东风配件"}, {"mc_jm", "DFPJ"}, {"mc_wbjm", "AMSW"},
                                       {"xm", "王五"}, {"dh", "0571-1"}});
    auto w = open();
    w->partnerName->setFocus();
    // Lower-case letters find the supplier by its code DFPJ, so the search looks beyond the name
    // and ignores case.
    w->partnerName->setText(QStringLiteral("df"));
    ASSERT_FALSE(w->partnerList->isHidden());
    EXPECT_EQ(w->partnerList->recordCount(), 1);
    // Down moves from the edit into the list, where Return takes the row and gives the focus back
    // to the edit.
    QTest::keyClick(w->partnerName, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->partnerList->view());
    QTest::keyClick(w->partnerList->view(), Qt::Key_Return);
    EXPECT_TRUE(w->partnerList->isHidden());
    EXPECT_EQ(w->partnerName->text(), QStringLiteral("东风配件"));
    EXPECT_EQ(QApplication::focusWidget(), w->partnerName);
    EXPECT_EQ(w->picked.code, QStringLiteral("G-7"));

    // A typed name keeps the picked values; the line save writes both.
    w->partnerName->setText(QStringLiteral("东风配件二厂"));
    // Typing opened the list again, so it is put away before the line is saved.
    w->partnerList->hide();
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("1"), QStringLiteral("1"));
    Row h = headerRow(kFirst);
    // The name is the typed one, but the codes, contact and phone still come from the picked
    // supplier.
    EXPECT_EQ(h.value("gysmc").toString(), QStringLiteral("东风配件二厂"));
    EXPECT_EQ(h.value("gysmc_jm").toString(), QStringLiteral("DFPJ"));
    EXPECT_EQ(h.value("gysmc_wbjm").toString(), QStringLiteral("AMSW"));
    EXPECT_EQ(h.value("gysdm").toString(), QStringLiteral("G-7"));
    EXPECT_EQ(h.value("lxr").toString(), QStringLiteral("王五"));
    EXPECT_EQ(h.value("lxdh").toString(), QStringLiteral("0571-1"));

    // Leaving the edit hides the list; Esc hides a shown list before it closes.
    w->partnerName->setFocus();
    // Opened again so that moving the focus away has a list to hide.
    w->partnerName->setText(QStringLiteral("东风"));
    ASSERT_FALSE(w->partnerList->isHidden());
    w->pjmc->setFocus();
    EXPECT_TRUE(w->partnerList->isHidden());

    // The new-supplier dialog hands its supplier to the receipt that opened it.
    platform().onModal<catalogue::TForm_khgl_gysda_add>([](catalogue::TForm_khgl_gysda_add& d) {
        d.mc->setText(QStringLiteral("新厂"));
        d.mc_jm->setText(QStringLiteral("XC"));
        d.xm->setText(QStringLiteral("李"));
        d.dh->setText(QStringLiteral("9"));
        click(d.BtnSave);
    });
    click(w->But_add);
    EXPECT_EQ(w->partnerName->text(), QStringLiteral("新厂"));
    EXPECT_EQ(w->picked.pinyin, QStringLiteral("XC"));
    EXPECT_EQ(w->picked.contact, QStringLiteral("李"));
    // The new supplier was given no code, and the earlier G-7 must not remain next to its name.
    EXPECT_EQ(w->picked.code, QString());
}

// Follows a pick from stock, then a typed price, then a pick from the catalogue. A price the
// picked row has is used; one it lacks is derived from the purchase price by the bl_ factors.
TEST_P(ReceiptWindowTest, PartSearchOffersStockOrCatalogueRowsAndAPickFillsTheEntry)
{
    context().Parameters.bl_xsdj = 2;
    context().Parameters.bl_ycdj = 1.5;
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-1"}, {"pjmc", "刹车片"}, {"cx", "捷达"}, {"ck", "分库"}, {"hw", "A1"},
                                       {"sl", 9}, {"jhdj", 10}, {"xsdj", 25}, {"ycdj", 18}, {"kcsx", "20"}, {"bz", "进口"}});
    // Its name matches the search too, but a store marked SBK is not offered; that is why one row
    // is counted.
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-9"}, {"pjmc", "刹车盘"}, {"ck", "三包库"}, {"ck_bs", "SBK"}});
    // Not offered at first either, because the list shows stock until rk_kcsxsz is set to SX.
    insert(QStringLiteral("JCDA001"), {{"pjbm", "C-1"}, {"pjmc", "刹车油"}, {"ckjj", 3}, {"cksj", 5}});

    auto w = open();
    w->pjmc->setFocus();
    w->pjmc->setText(QStringLiteral("刹车"));
    ASSERT_FALSE(w->GridEh_cxkc->isHidden());
    EXPECT_EQ(w->GridEh_cxkc->recordCount(), 1);
    QTest::keyClick(w->pjmc, Qt::Key_Down);
    QTest::keyClick(w->GridEh_cxkc->view(), Qt::Key_A);  // a typed letter takes the row
    EXPECT_TRUE(w->GridEh_cxkc->isHidden());
    EXPECT_EQ(w->pjbm->text(), QStringLiteral("P-1"));
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("刹车片"));
    // Worked out from the picked name, as the stock row was written without such a code.
    EXPECT_EQ(w->entry.pjmc_jm->text(), QStringLiteral("SCP"));
    EXPECT_EQ(w->cx->currentText(), QStringLiteral("捷达"));
    EXPECT_EQ(w->entry.ck->currentText(), QStringLiteral("分库"));
    EXPECT_EQ(w->entry.hw->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(w->entry.kcsx->text(), QStringLiteral("20"));
    EXPECT_EQ(w->entry.jhdj->text(), QStringLiteral("10"));
    // The factor would have given 10 * 2 = 20, and 15 for the next price; the row's own 25 and 18
    // must stay.
    EXPECT_EQ(w->entry.xsdj->text(), QStringLiteral("25"));  // the row's price wins over the derived one
    EXPECT_EQ(w->entry.ycdj->text(), QStringLiteral("18"));
    EXPECT_EQ(w->entry.bz->text(), QStringLiteral("进口"));
    // A pick says nothing about how much is received, so the quantity stays empty and gets the
    // focus.
    EXPECT_EQ(w->entry.sl->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->entry.sl);

    // A typed purchase price derives the other prices.
    w->entry.jhdj->setText(QStringLiteral("4"));
    // 4 * 2 = 8 and 4 * 1.5 = 6, replacing the prices taken from the row.
    EXPECT_EQ(w->entry.xsdj->text(), QStringLiteral("8"));
    EXPECT_EQ(w->entry.ycdj->text(), QStringLiteral("6"));

    // From the catalogue the store goes back to the default store.
    context().Parameters.rk_kcsxsz = QStringLiteral("SX");
    // Moved off the default first, so that the return to 总库 can be seen.
    w->entry.ck->setCurrentText(QStringLiteral("分库"));
    w->pjbm->setFocus();
    w->pjbm->setText(QStringLiteral("c-"));
    ASSERT_EQ(w->GridEh_cxkc->recordCount(), 1);
    QTest::keyClick(w->pjbm, Qt::Key_Down);
    QTest::keyClick(w->GridEh_cxkc->view(), Qt::Key_Return);
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("刹车油"));
    EXPECT_EQ(w->entry.ck->currentText(), QStringLiteral("总库"));
    EXPECT_EQ(w->entry.jhdj->text(), QStringLiteral("3"));
    // The catalogue's own 5 wins over the derived 3 * 2 = 6, while the price below is derived as 3
    // * 1.5 = 4.5.
    EXPECT_EQ(w->entry.xsdj->text(), QStringLiteral("5"));
    EXPECT_EQ(w->entry.ycdj->text(), QStringLiteral("4.5"));  // the catalogue has none: the derived price stays

    // An empty text hides the list.
    w->pjbm->setFocus();
    w->pjbm->setText(QStringLiteral("c"));
    ASSERT_FALSE(w->GridEh_cxkc->isHidden());
    w->pjbm->clear();
    EXPECT_TRUE(w->GridEh_cxkc->isHidden());
}

// "B" starts at the part number and "M" at the part name; "K", an empty value and an unknown one
// start at the supplier.
TEST_P(ReceiptWindowTest, FocusAtShowFollowsTheEntryParameter)
{
    const struct {
        const char* rkmrjdsz;
        QLineEdit* TForm_jhgl_rkd::*edit;
    } cases[] = {{"B", &TForm_jhgl_rkd::pjbm}, {"M", &TForm_jhgl_rkd::pjmc}, {"K", &TForm_jhgl_rkd::partnerName},
                 {"", &TForm_jhgl_rkd::partnerName},  {"X", &TForm_jhgl_rkd::partnerName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rkmrjdsz);
        // Has to be set before the window opens, because the focus is chosen when it is shown.
        context().Parameters.rkmrjdsz = QString::fromLatin1(c.rkmrjdsz);
        auto w = open();
        EXPECT_EQ(w->focusWidget(), (*w).*(c.edit));
        w->close();
    }
}

// PageUp, Home and PageDown lead to the part number, the supplier and the line list. The rest
// checks that fields drop keys that do not suit them but let editing and arrow keys through.
TEST_P(ReceiptWindowTest, WindowKeysMoveTheFocusAndEntryKeysAreFiltered)
{
    auto w = open();
    QTest::keyClick(w->bz, Qt::Key_PageUp);
    EXPECT_EQ(QApplication::focusWidget(), w->pjbm);
    QTest::keyClick(w->pjbm, Qt::Key_Home);
    EXPECT_EQ(QApplication::focusWidget(), w->partnerName);
    QTest::keyClick(w->partnerName, Qt::Key_PageDown);
    EXPECT_EQ(QApplication::focusWidget(), w->lineGrid->view());

    // Letters and the minus sign are dropped, so "1a-2" leaves 12; Backspace must still work.
    QTest::keyClicks(w->entry.kcsx, QStringLiteral("1a-2"));
    EXPECT_EQ(w->entry.kcsx->text(), QStringLiteral("12"));
    QTest::keyClick(w->entry.kcsx, Qt::Key_Backspace);
    EXPECT_EQ(w->entry.kcsx->text(), QStringLiteral("1"));
    const int payment = w->fkfs->currentIndex();
    // A letter or Delete must not change or clear a choice from the dictionary.
    QTest::keyClicks(w->fkfs, QStringLiteral("q"));
    QTest::keyClick(w->fkfs, Qt::Key_Delete);
    EXPECT_EQ(w->fkfs->currentIndex(), payment);
    // The default is the second of two payment kinds, so Up has an entry to move to.
    QTest::keyClick(w->fkfs, Qt::Key_Up);
    EXPECT_NE(w->fkfs->currentIndex(), payment);  // arrow keys still choose

    // Esc closes the window once no list is shown.
    QTest::keyClick(w->pjmc, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
}

// Ctrl+2, Ctrl+1 and Ctrl+A open the dictionary, the supplier list and the new-supplier dialog.
// Each handler closes its dialog, otherwise the key press would not return.
TEST_P(ReceiptWindowTest, DictionarySupplierListAndNewSupplierOpenWithTheReceiptsCodes)
{
    auto w = open();
    platform().onModal<catalogue::TForm_jcda_jbxxsz>([](catalogue::TForm_jcda_jbxxsz& d) { d.reject(); });
    QTest::keyClick(w->pjmc, Qt::Key_2, Qt::ControlModifier);
    platform().onModal<catalogue::TForm_khgl_gysda>([](catalogue::TForm_khgl_gysda& d) { d.reject(); });
    QTest::keyClick(w->pjmc, Qt::Key_1, Qt::ControlModifier);
    platform().onModal<catalogue::TForm_khgl_gysda_add>([](catalogue::TForm_khgl_gysda_add& d) {
        // Record id "0" opens the dialog for a new supplier.
        EXPECT_EQ(d.EditRecordId, QStringLiteral("0"));
        d.reject();
    });
    QTest::keyClick(w->pjmc, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(platform().shownWindows().size(), 3u);

    // The dictionary it opened refills the receipt's drop-downs when it closes.
    platform().onModal<catalogue::TForm_jcda_jbxxsz>([this](catalogue::TForm_jcda_jbxxsz& d) {
        // The old default is cleared first, so that 收据 is the one default left.
        db().exec(QStringLiteral("UPDATE JCDA002 SET mc_mr = '0' WHERE lx = '发票类型'"));
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("收据"), QStringLiteral("3"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("车型"), QStringLiteral("捷达"));
        d.reject();
    });
    QTest::keyClick(w->pjmc, Qt::Key_2, Qt::ControlModifier);
    // Refilling chooses the default again and must bring its rate along: 3 instead of 17.
    EXPECT_EQ(w->fplx->currentText(), QStringLiteral("收据"));
    EXPECT_EQ(w->document().header().taxRate, 3_money);
    EXPECT_EQ(w->cx->findText(QStringLiteral("捷达")), 0);
}

// Opens the part history, the name lookup and the line editor from one window. The history depends
// on the list: never opened, it gets the supplier alone; with lines, the current line; opened but
// empty, it does not open.
TEST_P(ReceiptWindowTest, LineEditorNameLookupAndPartHistoryOpenWithTheReceiptsCodes)
{
    auto w = open();
    w->partnerName->setText(QStringLiteral("东风配件"));

    // Part history with no line list: the supplier alone is preset.
    platform().onModal<TForm_jhgl_rkd_lscx>([](TForm_jhgl_rkd_lscx& d) {
        EXPECT_EQ(d.PurchaseHistoryPresets.gysmc, QStringLiteral("东风配件"));
        EXPECT_EQ(d.PurchaseHistoryPresets.pjmc, QString());
        d.reject();
    });
    QTest::keyClick(w->pjmc, Qt::Key_R, Qt::ControlModifier);

    // Enter in the empty name edit opens the lookup; closed without a pick it
    // leaves the entry as it was, its pick lands in the edit and hides the stock list.
    insert(QStringLiteral("JCDA003"), {{"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}});
    w->pjmc->setFocus();
    // Shown by hand, to tell a lookup closed without a pick, which leaves the list, from one with
    // a pick, which hides it.
    w->GridEh_cxkc->show();
    platform().onModal<TForm_jhgl_rkd_pjcx>([](TForm_jhgl_rkd_pjcx& d) { d.reject(); });
    QTest::keyClick(w->pjmc, Qt::Key_Return);
    EXPECT_TRUE(w->pjmc->text().isEmpty());
    EXPECT_TRUE(w->GridEh_cxkc->isVisible());
    platform().onModal<TForm_jhgl_rkd_pjcx>([](TForm_jhgl_rkd_pjcx& d) {
        d.Edit_jm->setText(QStringLiteral("SC"));
        // Return in the search edit takes the matching name and closes the lookup.
        QTest::keyClick(d.Edit_jm, Qt::Key_Return);
    });
    QTest::keyClick(w->pjmc, Qt::Key_Return);
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("刹车片"));
    EXPECT_FALSE(w->GridEh_cxkc->isVisible());
    EXPECT_EQ(w->entry.pjmc_jm->text(), QStringLiteral("SCP"));
    EXPECT_EQ(QApplication::focusWidget(), w->pjmc);

    w->pjbm->setText(QStringLiteral("P-1"));
    w->cx->setEditText(QStringLiteral("捷达"));
    w->entry.sl->setText(QStringLiteral("3"));
    w->entry.jhdj->setText(QStringLiteral("10"));
    w->entry.bz->setText(QStringLiteral("急件"));
    click(w->Btn_save);
    ASSERT_EQ(lines(kFirst), 1);

    // With lines the history is preset from the current line.
    platform().onModal<TForm_jhgl_rkd_lscx>([](TForm_jhgl_rkd_lscx& d) {
        EXPECT_EQ(d.PurchaseHistoryPresets.gysmc, QStringLiteral("东风配件"));
        EXPECT_EQ(d.PurchaseHistoryPresets.pjbm, QStringLiteral("P-1"));
        EXPECT_EQ(d.PurchaseHistoryPresets.pjmc, QStringLiteral("刹车片"));
        EXPECT_EQ(d.PurchaseHistoryPresets.cx, QStringLiteral("捷达"));
        // The store was never typed; it is the default the line was saved with.
        EXPECT_EQ(d.PurchaseHistoryPresets.ck, QStringLiteral("总库"));
        d.reject();
    });
    click(w->Btn_10);

    // A double-click edits the line; the editor reloads this window's list.
    platform().onModal<stock::TForm_jcda_qckcda_edit>([](stock::TForm_jcda_qckcda_edit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("入库配件[修改]"));
        EXPECT_EQ(d.LineEditTarget, stock::LineEditKind::ReceiptLine);
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("刹车片"));
        EXPECT_EQ(d.bz->text(), QStringLiteral("急件"));
        d.sl->setText(QStringLiteral("5"));
        QTest::mouseClick(d.Btn_edit, Qt::LeftButton);
    });
    // Stands for a double-click on the first line.
    Q_EMIT w->lineGrid->rowDoubleClicked(0);
    EXPECT_DOUBLE_EQ(w->lineGrid->value(QStringLiteral("sl")).toDouble(), 5);
    // The line is now worth 5 * 10 = 50, but the header still has 3 * 10 = 30 from the line save.
    EXPECT_DOUBLE_EQ(headerRow(kFirst).value("zjje").toDouble(), 30);  // until the next save, park, New or close
    // Two histories, two lookups and one editor; the last click below must not add a sixth.
    EXPECT_EQ(platform().shownWindows().size(), 5u);

    // With every line deleted the history shows nothing.
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    click(w->Btn_5);
    click(w->Btn_10);
    EXPECT_EQ(platform().shownWindows().size(), 5u);
}

// The editor starts from the line as stored, every field of it: saved
// unchanged, the line keeps every column.
TEST_P(ReceiptWindowTest, ALineSavedUnchangedByTheEditorKeepsEveryColumn)
{
    auto w = open();
    // The first text is both the edit's object name and the column, so one table serves typing and
    // checking. jhdj stands before the other prices because typing it can derive them. pjbz holds
    // the line's note, since bz is the header's edit.
    const char* const typed[][2] = {
        {"pjbm", "P-9"},  {"pjmc", "刹车片"}, {"cx", "桑塔纳"},  {"tycx", "捷达/宝来"}, {"cd", "上海"}, {"dw", "套"},
        {"pjfl", "制动"}, {"gg", "大号"},     {"ycbm", "YC-1"},  {"hhm", "HH-1"},       {"hw", "A-01"}, {"kcsx", "40"},
        {"kcxx", "2"},    {"sl", "3"},        {"jhdj", "10.5"},  {"xsdj", "15"},        {"ycdj", "16"}, {"pfdj", "14"},
        {"dbdj", "12"},   {"wbdj", "2.25"},   {"pjbz", "前轮用"}};
    for (const auto& field : typed) {
        QWidget* edit = w->findChild<QWidget*>(QString::fromLatin1(field[0]));
        ASSERT_NE(edit, nullptr) << field[0];
        // The fields are a mix of drop-downs and line edits, which take their text through
        // different calls.
        if (auto* combo = qobject_cast<QComboBox*>(edit)) combo->setEditText(QString::fromUtf8(field[1]));
        else static_cast<QLineEdit*>(edit)->setText(QString::fromUtf8(field[1]));
    }
    click(w->Btn_save);
    const auto stored = [this] {
        return db().rows(QStringLiteral("SELECT * FROM JHGL002 WHERE ywdh = :n"), {{QStringLiteral("n"), kFirst}});
    };
    const std::vector<Row> before = stored();
    ASSERT_EQ(before.size(), 1u);
    for (const auto& field : typed) {
        const QVariant value = before.front().value(QString::fromLatin1(field[0]));
        const std::optional<Money> number = Money::parse(QString::fromUtf8(field[1]));
        // A number column is compared by value, so 10.5 equals a stored 10.50. A text column such
        // as one holding "40" as a string is compared as text.
        if (number && value.typeId() != QMetaType::QString) EXPECT_EQ(Money::fromVariant(value), *number) << field[0];
        else EXPECT_EQ(value.toString(), QString::fromUtf8(field[1])) << field[0];
    }

    // Checks the fields where the form could differ from the stored value, then saves without a
    // change.
    platform().onModal<stock::TForm_jcda_qckcda_edit>([](stock::TForm_jcda_qckcda_edit& d) {
        for (const auto& [edit, text] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
                 {d.tycx, "捷达/宝来"}, {d.kcsx, "40"}, {d.jhdj, "10.50"}, {d.wbdj, "2.25"}, {d.bz, "前轮用"}})
            EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << qPrintable(edit->objectName());
        EXPECT_EQ(d.hw->currentText(), QStringLiteral("A-01"));
        QTest::mouseClick(d.Btn_edit, Qt::LeftButton);
    });
    Q_EMIT w->lineGrid->rowDoubleClicked(0);
    const std::vector<Row> after = stored();
    ASSERT_EQ(after.size(), 1u);
    // Goes through all columns the line had before, including those the editor does not show, so a
    // save that blanks one of them fails here.
    for (auto it = before.front().cbegin(); it != before.front().cend(); ++it)
        EXPECT_EQ(after.front().value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_TRUE(platform().messages().empty());
}

// New must write the header as it is now. Both the deletion and the choice of supplier come after
// the last line save, so the stored header is out of date until then.
TEST_P(ReceiptWindowTest, NewParksWithTheCurrentTotalAndSupplierCode)
{
    insert(QStringLiteral("KHGL002"), {{"bm", "G-7"}, {"mc", "东风配件"}});
    auto w = open();
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("3"), QStringLiteral("10"));
    saveLine(*w, QStringLiteral("机油"), QStringLiteral("1"), QStringLiteral("5"));
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    // Takes the total from 35 down to 5, while the header still holds the old sum.
    click(w->Btn_5);  // the first line
    w->partnerName->setFocus();
    w->partnerName->setText(QStringLiteral("东风"));
    // A double-click in the list is another way to pick the supplier, and it brings the code
    // along.
    Q_EMIT w->partnerList->rowDoubleClicked(0);
    platform().answer(MessageAnswer::Yes);
    click(w->Btn_1);
    const Row h = headerRow(kFirst);
    EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 5);
    EXPECT_EQ(h.value("gysmc").toString(), QStringLiteral("东风配件"));
    EXPECT_EQ(h.value("gysdm").toString(), QStringLiteral("G-7"));
}

// A kind that takes stock-list rows by Enter only, with the row's store, and
// has neither the command keys nor the part history.
const PurchaseVoucherKind& enterOnlyKind()
{
    // Static, so the returned reference stays valid for the window built from it.
    static const PurchaseVoucherKind kind = [] {
        // Starts from the receipt's own kind, so the window differs from a receipt only in the
        // values set below.
        PurchaseVoucherKind k = receiptKind();
        k.prefix = QStringLiteral("DH");
        k.commandKeys = false;
        k.partHistory = false;
        k.stockListKeys = StockListKeys::EnterWithRowStore;
        return k;
    }();
    return kind;
}

// The two dialogs do nothing because the test neither issues nor takes over; all else is the base
// window working from the kind's data.
class EnterOnlyWindow : public PurchaseVoucherWindow {
public:
    EnterOnlyWindow() : PurchaseVoucherWindow(enterOnlyKind(), nullptr) {}

protected:
    void openIssueDialog() override {}
    void openTakeOverDialog() override {}
};

// Shows that the behaviour follows the kind's data and not the receipt window's class: number
// prefix, hidden history button, keys in the stock list and command keys.
TEST_P(ReceiptWindowTest, KindDataChoosesTheStockListKeysTheCommandKeysAndThePartHistory)
{
    context().Parameters.rk_kcsxsz = QStringLiteral("SX");
    insert(QStringLiteral("JCDA001"), {{"pjbm", "C-1"}, {"pjmc", "刹车油"}, {"ckjj", 3}});
    EnterOnlyWindow w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.ywdh->text(), QStringLiteral("DH-20240315-001"));
    EXPECT_TRUE(w.Btn_10->isHidden());

    w.pjmc->setFocus();
    w.pjmc->setText(QStringLiteral("刹车"));
    QTest::keyClick(w.pjmc, Qt::Key_Down);
    // In the receipt a letter takes the row; with EnterWithRowStore it must leave the list open
    // and the entry empty.
    QTest::keyClick(w.GridEh_cxkc->view(), Qt::Key_A);  // takes nothing
    EXPECT_FALSE(w.GridEh_cxkc->isHidden());
    EXPECT_EQ(w.pjbm->text(), QString());
    QTest::keyClick(w.GridEh_cxkc->view(), Qt::Key_Return);
    EXPECT_EQ(w.pjbm->text(), QStringLiteral("C-1"));
    // The receipt would go back to 总库 here. This kind takes the row's store as it is, so the save
    // that follows is refused until a store is typed.
    EXPECT_EQ(w.entry.ck->currentText(), QString());  // the catalogue row's store, which it has none of

    click(w.Btn_save);
    ASSERT_EQ(platform().messageTexts(), QStringList{"[仓库]不能为空!"});
    w.entry.ck->setEditText(QStringLiteral("总库"));
    click(w.Btn_save);
    ASSERT_EQ(lines(w.ywdh->text()), 1);
    QTest::keyClick(w.pjmc, Qt::Key_S, Qt::ControlModifier);  // no such key here
    QTest::keyClick(w.pjmc, Qt::Key_R, Qt::ControlModifier);
    // The one message is the earlier refusal: neither Ctrl+S nor Ctrl+R did anything.
    EXPECT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().shownWindows().empty());
    w.close();
}

// A line save that fails in the database is undone as a whole. The window then closes, and closing
// drops the placeholder and the lock as for any window without lines.
TEST_P(ReceiptWindowTest, AFailedLineSaveWritesNothingTellsAndClosesTheWindow)
{
    auto w = open();
    // Changed after the window is open, so opening works and the line save is the step that fails
    // on the match text.
    context().Parameters.rkppbz = QStringLiteral("1=1; DROP TABLE JCDA001");
    saveLine(*w, QStringLiteral("刹车片"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(platform().messageTexts(), QStringList{"数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lines(kFirst), 0);
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
    EXPECT_EQ(lockHolder(kFirst), QString());
}

// Goes through the menu: register the commands, look up J3_1 and run it. The call returns after
// the window is closed, so the handler must close it.
TEST_P(ReceiptWindowTest, TheMenuItemOpensTheReceiptWindowModally)
{
    purchasing::registerReceiptCommands();
    // Turns null when its window is destroyed, which shows below that the opener does not leave a
    // closed window behind.
    QPointer<TForm_jhgl_rkd> opened;
    platform().onModal<TForm_jhgl_rkd>([&](TForm_jhgl_rkd& w) {
        opened = &w;
        EXPECT_EQ(w.ywdh->text(), kFirst);
        w.close();
    });
    const MenuOpener opener = menuCommand(QStringLiteral("J3_1"));
    ASSERT_TRUE(opener);
    opener(MenuPass{});
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
}

}  // namespace

// Without this the TEST_P bodies above would not run; it repeats them on each engine.
AXLE_ON_BOTH_ENGINES(ReceiptWindowTest);

}  // namespace axle::test
