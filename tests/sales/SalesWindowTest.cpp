/*
 * Drives the sales voucher window as a user would, with keys and clicks, and checks the window,
 * the database rows, the lock and the messages together. Opening a window reserves a number with a
 * header in state 0 and a lock; parking, voiding, issuing or cancelling a take-over gives that
 * voucher up and moves the window to a fresh number. Modal dialogs block the key press that opens
 * them, so their handlers and the answers to questions are registered beforehand. The set-up
 * supplies dictionary entries and three customers: one acceptable, one stopped and one over the
 * limit.
 */
#include "SalesVoucherFixture.h"

#include "catalogue/DictionaryCommands.h"
#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"
#include "common/BusinessNumber.h"
#include "common/TextRoutines.h"
#include "sales/SalesCommands.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLineDialogs.h"
#include "sales/SalesLines.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_jd.h"
#include "sales/TForm_xsgl_xsd_js.h"
#include "schema/RightsCatalogue.h"
#include "shell/MenuCommands.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <string_view>

namespace axle::test {
namespace {

using namespace axle::sales;

// Numbers run on within the day of the test clock, so tests can name the next voucher in advance.
const QString kFirst = QStringLiteral("XS-20240315-001");
const QString kSecond = QStringLiteral("XS-20240315-002");
const QString kThird = QStringLiteral("XS-20240315-003");

class SalesWindowTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        // The entries marked as default, 增值税发票 and 现金, are not the first of their lists. A window
        // that simply selected the first entry would show the wrong kinds.
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("普通发票"), QStringLiteral("0"));
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("增值税发票"), QStringLiteral("17"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("欠款"), QStringLiteral("0"));
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("运输方式"), QStringLiteral("自提"));
        // With the booked header XS-OLD2 this customer owes 1234.50 - 1000 = 234.50, below the
        // limit of 500, so the pick succeeds.
        customer(QStringLiteral("华通汽修"), {{"bm", "K01"}, {"mc_jm", "HTQX"}, {"mc_wbjm", "WCIW"}, {"xm", "王五"},
                                            {"dh", "0571-1"}, {"xyed_bs", "己启用"}, {"xyed", 500}});
        customer(QStringLiteral("华北停业"), {{"bm", "K02"}, {"mc_jm", "HBTY"}, {"tzwl_bs", "己停止"}});
        // XS-OLD books 100.01 on this customer, one cent over the limit of 100.
        customer(QStringLiteral("华南欠款"), {{"bm", "K03"}, {"mc_jm", "HNQK"}, {"xyed_bs", "己启用"}, {"xyed", 100}});
        header(QStringLiteral("XS-OLD"), QStringLiteral("2"), {{"khmc", "华南欠款"}, {"zjje", 100.01}});
        header(QStringLiteral("XS-OLD2"), QStringLiteral("4"), {{"khmc", "华通汽修"}, {"zjje", 1234.5}, {"yisje", 1000}});
    }

    // The sales voucher window, shown and active.
    std::unique_ptr<TForm_xsgl_xsd> open()
    {
        auto window = std::make_unique<TForm_xsgl_xsd>();
        window->show();
        window->activateWindow();
        // Key presses and focus checks need an active window. EXPECT is used because ASSERT cannot
        // return from a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Types a customer search and picks the first row of the drop-down by Enter.
    static void pickCustomer(TForm_xsgl_xsd& w, const QString& typed)
    {
        // Typing opens the drop-down, Down moves the focus into it, and Return takes the current
        // row. A failed ASSERT leaves just this helper, not the calling test.
        w.partnerName->setFocus();
        w.partnerName->setText(typed);
        ASSERT_TRUE(w.partnerList->isVisible());
        QTest::keyClick(w.partnerName, Qt::Key_Down);
        ASSERT_TRUE(w.partnerList->view()->hasFocus());
        QTest::keyClick(w.partnerList->view(), Qt::Key_Return);
    }

    // Lines as the line entry writes them, and the list reopened.
    void addLines(TForm_xsgl_xsd& w, qint64 stockRow)
    {
        // The two lines total 2 x 10 + 1 x 5 = 25. The second counts as posted, having taken 1
        // from stock already, so an issue takes 2 more and a void gives 1 back.
        line(w.ywdh->text(), 2, 10, {{"glkc_id", stockRow}, {"ck_dd", "0"}});
        line(w.ywdh->text(), 1, 5, {{"glkc_id", stockRow}, {"ck_dd", "0"}, {"rk_bs", "1"}, {"sl_1", 1}});
        // The rows were written behind the window's back; without the reload its list would still
        // count as never opened, and park, void and issue would do nothing.
        w.reloadLines();
    }

    static QString withoutRights(const QStringList& codes)
    {
        QString rights = schema::allRightsString();
        // The star and the @ belong to the searched text, so a code is removed whole: taking out
        // qx10 would leave qx106 in place.
        for (const QString& code : codes) rights.remove(QLatin1Char('*') + code + QLatin1Char('@'));
        return rights;
    }
};

TEST_P(SalesWindowTest, CreationTakesANumberUnderTheOpenLockAndShowFillsTheHeader)
{
    // The window takes its number, header row and lock before anything is typed, so a second
    // workstation cannot be working on the same number.
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售单"));
    EXPECT_EQ(w->ywdh->text(), kFirst);
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(lockHolder(kFirst), context().WorkstationIP);
    EXPECT_EQ(w->zdy->currentText(), context().CurrentUserName);
    EXPECT_FALSE(w->zdy->isEnabled());
    EXPECT_EQ(w->ywrq->date(), QDate(2024, 3, 15));
    // The repayment date is offered three days after the voucher's date, but its tick starts off.
    EXPECT_EQ(w->hkrq->date(), QDate(2024, 3, 18));
    EXPECT_FALSE(w->hkrq_bs->isChecked());
    EXPECT_EQ(w->CostColumnShown, QStringLiteral("0"));
    EXPECT_EQ(w->fplx->currentText(), QStringLiteral("增值税发票"));
    EXPECT_EQ(w->document().header().taxRate, 17_money);
    EXPECT_EQ(w->fkfs->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w->document().header().paymentFlag, QStringLiteral("1"));
    EXPECT_EQ(w->ysfs->findText(QStringLiteral("自提")), 0);
    EXPECT_EQ(w->takeOverCaption(), QStringLiteral("旧单转入"));
    EXPECT_EQ(w->lineListState(), LineListState::NeverOpened);

    // The kinds are picked, never typed; choosing one sets its value.
    QTest::keyClicks(w->fplx, QStringLiteral("x"));
    QTest::keyClick(w->fplx, Qt::Key_Delete);
    EXPECT_EQ(w->fplx->currentText(), QStringLiteral("增值税发票"));
    // Choosing 普通发票 changes the rate in the document at once, from 17 to 0; the payment kind below
    // sets its flag the same way.
    w->fplx->setCurrentIndex(0);
    EXPECT_EQ(w->document().header().taxRate, 0_money);
    w->fkfs->setCurrentIndex(0);
    EXPECT_EQ(w->document().header().paymentFlag, QStringLiteral("0"));

    // Without lines park, void and issue do nothing; closing drops the placeholder.
    QTest::keyClick(w->partnerName, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(w->partnerName, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(w->partnerName, Qt::Key_F1);
    QTest::keyClick(w->partnerName, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
    EXPECT_EQ(lockHolder(kFirst), QString());
    // Destroyed before the last check, so that a message raised while the window goes away would
    // be noticed too.
    w.reset();
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(SalesWindowTest, TheSearchLabelsShowTheirMnemonicsAndAltMovesToTheirFields)
{
    auto w = open();
    const struct {
        const char* caption;
        QWidget* field;
        Qt::Key key;
    } labels[] = {{"配件编码[&X]:", w->pjbm, Qt::Key_X}, {"配件名称[&C]:", w->pjmc, Qt::Key_C}, {"车型[&H]:", w->cx, Qt::Key_H}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.caption);
        const QLabel* label = nullptr;
        // The label is found through its buddy, the link Qt uses to move the focus when the
        // label's mnemonic is pressed.
        for (const QLabel* candidate : w->findChildren<QLabel*>()) {
            if (candidate->buddy() == l.field) label = candidate;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(l.caption));
        // The focus starts in an unrelated field, so that the check after the Alt key cannot pass
        // without a move.
        w->bz->setFocus();
        QTest::keyClick(w.get(), l.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), l.field);
    }
}

TEST_P(SalesWindowTest, TheInitialFocusFollowsTheParameter)
{
    const struct {
        const char* ckmrjdsz;
        const char* focus;
    } cases[] = {{"B", "pjbm"}, {"M", "pjmc"}, {"K", "khmc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ckmrjdsz);
        // Set before the window is opened, as the parameter decides where the focus goes when it
        // is shown.
        context().Parameters.ckmrjdsz = QString::fromLatin1(c.ckmrjdsz);
        auto w = open();
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }
}

// A fresh number whose lock another workstation holds is given up for the
// next one, its placeholder deleted; when every number tried is held the
// window holds none, says so, leaves no header and writes no line.
TEST_P(SalesWindowTest, ANumberHeldByAnotherWorkstationIsGivenUpForTheNext)
{
    // The lock has to be there before the window opens, because the number is chosen during
    // creation.
    lockElsewhere(kFirst);
    {
        auto w = open();
        EXPECT_TRUE(platform().messages().empty());
        EXPECT_EQ(w->ywdh->text(), kSecond);
        EXPECT_TRUE(headerRow(kFirst).isEmpty());
        EXPECT_EQ(headerRow(kSecond).value("rk_bs").toString(), QStringLiteral("0"));
        EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
        EXPECT_EQ(lockHolder(kFirst), QString::fromLatin1(kOtherIp));
        // The next voucher moves on the same way.
        lockElsewhere(kThird);
        // With the take-over flag set this button lets the present voucher go and asks for a fresh
        // number. 003 is locked elsewhere, so 004 comes next.
        w->setTakenOver(true);
        QTest::mouseClick(w->Btn_2, Qt::LeftButton);
        EXPECT_EQ(w->ywdh->text(), QStringLiteral("XS-20240315-004"));
        EXPECT_TRUE(headerRow(kThird).isEmpty());
        EXPECT_TRUE(platform().messages().empty());
    }
    // The first window is destroyed at the end of the inner scope. Locks and headers of the day
    // are then removed, so that numbering starts at 001 again.
    db().exec(QStringLiteral("DELETE FROM TempTable"));
    db().exec(QStringLiteral("DELETE FROM XSGL001 WHERE ywdh LIKE 'XS-20240315-%'"));
    // Locks exactly as many numbers as the window tries, 001 onwards with three digits, so that
    // the last attempt fails too.
    for (int n = 1; n <= kNumberAttempts; ++n) lockElsewhere(QStringLiteral("XS-20240315-%1").arg(n, 3, 10, QLatin1Char('0')));
    auto w = open();
    EXPECT_EQ(platform().messageTexts(), QStringList{kNumberTakenText});
    EXPECT_EQ(w->ywdh->text(), QString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(count(QStringLiteral("XSGL001"), QStringLiteral("ywdh LIKE 'XS-20240315-%'")), 0);
    // A window without a number stays open, so adding a line must be refused here; otherwise the
    // line would be stored under an empty number.
    EXPECT_THROW(sales::addSalesLine(db(), context(), w->kind(), w->currentHeader(), stock(5), {}), sales::SalesLineRefused);
    EXPECT_EQ(lines(QString()), 0);
}

// F1 opens "销售开单" over the lines' total; its F1 issues directly: the
// voucher is booked, stock taken, and the window moves on to a fresh number
// under its own lock.
TEST_P(SalesWindowTest, F1IssuesThroughTheDialogAndStartsAFreshVoucher)
{
    context().Parameters.cksfsh = QStringLiteral("0");
    context().Parameters.ck_dydj = QStringLiteral("0");
    const qint64 row = stock(10);
    auto w = open();
    pickCustomer(*w, QStringLiteral("HTQX"));
    addLines(*w, row);
    QString total, received;
    // The handler runs inside the F1 press further down. It copies the amounts into locals,
    // because the dialog is gone when they are compared.
    platform().onModal<TForm_xsgl_xsd_js>([&](TForm_xsgl_xsd_js& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("销售开单"));
        total = d.zjje->text();
        received = d.bcsk->text();
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->partnerName, Qt::Key_F1);
    EXPECT_EQ(total, QStringLiteral("25.00"));
    EXPECT_EQ(received, QStringLiteral("25.00"));
    const Row h = headerRow(kFirst);
    EXPECT_EQ(h.value("rk_bs").toString(), QStringLiteral("2"));
    // The amount received is prefilled with the total, so an untouched dialog books the voucher as
    // paid in full.
    EXPECT_DOUBLE_EQ(h.value("yisje").toDouble(), 25);
    EXPECT_EQ(h.value("khmc").toString(), QStringLiteral("华通汽修"));
    EXPECT_DOUBLE_EQ(stockOf(row), 8);  // the line posted before took its part already
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_EQ(w->partnerName->text(), QString());
    EXPECT_TRUE(platform().messages().empty());
}

// A take-over into a window that shows lines of its own voucher opens the
// line list afresh on the chosen voucher: the grid, the edit, the delete and
// the issue work on its lines; the window's own voucher stays parked with its
// lines untouched.
TEST_P(SalesWindowTest, ATakeOverIntoAWindowShowingLinesWorksOnTheChosenVouchersLines)
{
    context().Parameters.cksfsh = QStringLiteral("0");
    context().Parameters.ck_dydj = QStringLiteral("0");
    const qint64 stockRow = stock(10);
    const QString chosen = QStringLiteral("XS-20240314-005");
    header(chosen, QStringLiteral("1"), {{"khmc", "华通汽修"}, {"khmc_jm", "HTQX"}, {"khdm", "K01"}, {"fkfs", "现金"},
                                         {"fkfs_bs", "1"}, {"fplx", "增值税发票"}, {"sl", 17}, {"ywrq", "2024-03-14"}});
    // The row id is kept to read this line back after the edit, independently of its place in the
    // grid.
    const qint64 first = line(chosen, 1, 4, {{"glkc_id", stockRow}, {"ck_dd", "0"}, {"pjmc", "机油滤芯"}});
    line(chosen, 3, 2, {{"glkc_id", stockRow}, {"ck_dd", "0"}, {"pjmc", "火花塞"}});
    auto w = open();
    pickCustomer(*w, QStringLiteral("HTQX"));
    const qint64 own = line(kFirst, 2, 10, {{"glkc_id", stockRow}, {"ck_dd", "0"}});
    // Lines written directly do not park the header as the line entry does, so its state is set by
    // hand.
    db().exec(QStringLiteral("UPDATE XSGL001 SET rk_bs = '1' WHERE ywdh = :n"), {{"n", kFirst}});
    w->reloadLines();
    ASSERT_EQ(w->lineGrid->recordCount(), 1);

    platform().onModal<TForm_xsgl_xsd_jd>([&](TForm_xsgl_xsd_jd& d) {
        d.Btn_saveClick();
        // The voucher is looked up by its number, since the set-up's other headers may be listed
        // too and the order is not fixed here.
        for (int r = 0; r < d.GridEh_zc->recordCount(); ++r)
            if (d.GridEh_zc->value(r, QStringLiteral("ywdh")).toString() == chosen) d.GridEh_zc->setCurrentRow(r);
        // The answer is prepared before the double-click, which asks the question and returns when
        // it has been answered.
        platform().answer(MessageAnswer::Yes, QStringLiteral("是否确定转入业务单号为【XS-20240314-005】的单据?"));
        d.GridEh_zcDblClick();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(w->ywdh->text(), chosen);
    DataGrid& grid = *w->lineGrid;
    ASSERT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(grid.value(0, QStringLiteral("ywdh")).toString(), chosen);
    EXPECT_EQ(grid.value(0, QStringLiteral("pjmc")).toString(), QStringLiteral("机油滤芯"));
    EXPECT_EQ(grid.value(1, QStringLiteral("pjmc")).toString(), QStringLiteral("火花塞"));

    // The edit and the delete work on the chosen voucher's lines.
    grid.setCurrentRow(0);
    platform().onModal<TForm_xsgl_xsd_edit>([](TForm_xsgl_xsd_edit& d) {
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("机油滤芯"));
        d.sl->setText(QStringLiteral("2"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(grid.view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL002"), first).value("sl").toDouble(), 2);
    grid.setCurrentRow(1);
    platform().answer(MessageAnswer::Yes, kDeleteLineQuestion);
    QTest::keyClick(grid.view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(lines(chosen), 1);
    // The window's own voucher still has its line: the delete went to the voucher that was taken
    // over.
    EXPECT_EQ(lines(kFirst), 1);
    ASSERT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.value(QStringLiteral("pjmc")).toString(), QStringLiteral("机油滤芯"));

    // The issue books the chosen voucher over the lines shown.
    QString total;
    platform().onModal<TForm_xsgl_xsd_js>([&](TForm_xsgl_xsd_js& d) {
        total = d.zjje->text();
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(w->partnerName, Qt::Key_F1);
    // After the edit and the delete one line of 2 x 4 is left, hence 8.00. The original lines
    // would have come to 1 x 4 + 3 x 2 = 10.00.
    EXPECT_EQ(total, QStringLiteral("8.00"));
    EXPECT_EQ(headerRow(chosen).value("rk_bs").toString(), QStringLiteral("2"));
    // Only the 2 of the edited line leave the stock of 10. The window's own line refers to the
    // same stock row but stays unposted, which the check of its rk_bs confirms.
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 8);
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_NE(row(QStringLiteral("XSGL002"), own).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(platform().messages().size(), 2u);  // the take-over's and the delete's questions
}

// Shift+D voids, except in a field that takes typed text, where it is the
// letter; Shift+Delete voids as well.
TEST_P(SalesWindowTest, ShiftDVoidsExceptWhereItIsATypedLetter)
{
    const qint64 row = stock(10);
    auto w = open();
    // Lines as the line entry writes them: the first one parks the header.
    const auto addLine = [&] {
        line(w->ywdh->text(), 2, 10, {{"glkc_id", row}, {"ck_dd", "0"}});
        db().exec(QStringLiteral("UPDATE XSGL001 SET rk_bs = '1' WHERE ywdh = :n"), {{"n", w->ywdh->text()}});
        w->reloadLines();
    };
    addLine();
    // Two line edits, an editable combo box and a date edit. The date edit takes no letter, but
    // the key must not void the voucher there either.
    for (QWidget* field : std::initializer_list<QWidget*>{w->bz, w->pjmc, w->ysfs, w->ywrq}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        // The key goes to the widget that really has the focus, as it would for a user; in a
        // compound field that may differ from the field itself.
        QTest::keyClick(QApplication::focusWidget(), 'D', Qt::ShiftModifier);
    }
    EXPECT_EQ(w->bz->text(), QStringLiteral("D"));
    EXPECT_EQ(w->pjmc->text(), QStringLiteral("D"));
    EXPECT_EQ(w->ysfs->currentText(), QStringLiteral("D"));
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_EQ(lines(kFirst), 1);

    // In the grid: the void's question; Yes voids, and the number, free
    // again, is the fresh placeholder's.
    const QString question = QStringLiteral("是否作废业务单号为【XS-20240315-001】的单据?");
    for (const char* keys : {"Shift+D", "Shift+Delete"}) {
        SCOPED_TRACE(keys);
        // Compared as a string_view, because comparing two char pointers would compare addresses
        // and not the text.
        const bool letter = keys == std::string_view("Shift+D");
        const auto press = [&] {
            if (letter) QTest::keyClick(w->lineGrid->view(), 'D', Qt::ShiftModifier);
            else QTest::keyClick(w->lineGrid->view(), Qt::Key_Delete, Qt::ShiftModifier);
        };
        // No comes first and must leave line and state untouched. After Yes the placeholder has
        // the same number again but state 0 and a list that was never opened.
        platform().answer(MessageAnswer::No, question);
        press();
        EXPECT_EQ(lines(kFirst), 1);
        EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
        platform().answer(MessageAnswer::Yes, question);
        press();
        EXPECT_EQ(lines(kFirst), 0);
        EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("0"));
        EXPECT_EQ(w->lineListState(), LineListState::NeverOpened);
        // Puts a line back so that the second round has something to void.
        addLine();
    }
    // Two rounds with a No and a Yes each; the keys typed into the fields earlier added no
    // question.
    EXPECT_EQ(platform().messages().size(), 4u);
}

// Enter walks from the search fields onto "速查"; there Enter runs the quick
// search and goes on into the stock grid on its first row, where the next
// Enter takes that row into the add dialog.
TEST_P(SalesWindowTest, EnterRunsTheQuickSearchAndGoesOnIntoTheStockGrid)
{
    // P-1 and P-2 match both name and model, P-3 the model alone. The count therefore tells a
    // search by one field (3) from the combined one (2).
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-1"}, {"pjmc", "刹车片"}, {"cx", "捷达"}, {"ck", "总库"}, {"sl", 5}});
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-2"}, {"pjmc", "刹车盘"}, {"cx", "捷达"}, {"ck", "总库"}, {"sl", 5}});
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-3"}, {"pjmc", "机油"}, {"cx", "捷达"}, {"ck", "总库"}, {"sl", 5}});
    auto w = open();
    w->pjmc->setFocus();
    w->pjmc->setText(QStringLiteral("刹车"));
    QTest::keyClick(w->pjmc, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->cx);
    w->cx->setEditText(QStringLiteral("捷达"));
    ASSERT_EQ(w->GridEh_kc->recordCount(), 3);  // the model alone
    QTest::keyClick(w->cx, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->LbB_qc);

    QTest::keyClick(w->LbB_qc, Qt::Key_Return);
    EXPECT_EQ(w->GridEh_kc->recordCount(), 2);  // name and model
    EXPECT_EQ(QApplication::focusWidget(), w->GridEh_kc->view());
    EXPECT_EQ(w->GridEh_kc->currentRow(), 0);
    // Read from the grid rather than assumed, as the test does not rely on the order of the two
    // matches.
    const QString firstCode = w->GridEh_kc->value(QStringLiteral("pjbm")).toString();

    QString offered;
    platform().onModal<TForm_xsgl_xsd_add>([&](TForm_xsgl_xsd_add& d) {
        offered = d.pjbm->text();
        // Left without saving: the test ends at the row offered, and no line is added.
        d.reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(offered, firstCode);
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(SalesWindowTest, TheCustomerPickRefusesStoppedAndOverTheLimitAndTakesTheOthers)
{
    auto w = open();
    // A stopped customer: refused, the arrears label untouched.
    pickCustomer(*w, QStringLiteral("HBTY"));
    // The arrears label stays empty after this refusal, since a stopped customer is turned away
    // before arrears are worked out.
    EXPECT_EQ(platform().messageTexts(), QStringList{"此客户己停止住来,不能销售配件给此客户！"});
    EXPECT_EQ(w->partnerName->text(), QString());
    EXPECT_EQ(w->focusWidget(), w->partnerName);
    EXPECT_FALSE(w->partnerList->isVisible());
    EXPECT_EQ(w->L_qkze->text(), QString());

    // Over the limit by a cent: refused, the arrears shown.
    pickCustomer(*w, QStringLiteral("华南"));
    EXPECT_EQ(platform().messageTexts().last(), QStringLiteral("此客户欠款金额大于信用额度,不能销售配件给此客户！"));
    EXPECT_EQ(w->partnerName->text(), QString());
    EXPECT_EQ(w->L_qkze->text(), QStringLiteral("￥100.01"));

    // Within the limit: taken with its fields; the list hides.
    pickCustomer(*w, QStringLiteral("k01"));
    EXPECT_EQ(platform().messages().size(), 2u);
    EXPECT_EQ(w->partnerName->text(), QStringLiteral("华通汽修"));
    EXPECT_EQ(w->picked.pinyin, QStringLiteral("HTQX"));
    EXPECT_EQ(w->picked.wubi, QStringLiteral("WCIW"));
    EXPECT_EQ(w->picked.code, QStringLiteral("K01"));
    EXPECT_EQ(w->picked.contact, QStringLiteral("王五"));
    EXPECT_EQ(w->picked.phone, QStringLiteral("0571-1"));
    EXPECT_EQ(w->L_qkze->text(), QStringLiteral("￥234.50"));
    EXPECT_EQ(w->focusWidget(), w->partnerName);
    EXPECT_FALSE(w->partnerList->isVisible());

    // Nothing found, a blank text, or leaving the edit hide the list; Esc hides it before it closes.
    w->partnerName->setText(QStringLiteral("没有"));
    EXPECT_FALSE(w->partnerList->isVisible());
    w->partnerName->setText(QStringLiteral("华"));
    EXPECT_TRUE(w->partnerList->isVisible());
    // The first Esc belongs to the open list. With the list hidden the key closes the window, so
    // taking both steps at once would end the voucher by surprise.
    QTest::keyClick(w->partnerName, Qt::Key_Escape);
    EXPECT_FALSE(w->partnerList->isVisible());
    EXPECT_TRUE(w->isVisible());
    w->partnerName->setText(QStringLiteral("华通"));
    EXPECT_TRUE(w->partnerList->isVisible());
    w->bz->setFocus();
    EXPECT_FALSE(w->partnerList->isVisible());
}

TEST_P(SalesWindowTest, ParkVoidAndCloseMoveTheVoucherAndItsLock)
{
    const qint64 row = stock(10);
    auto w = open();
    pickCustomer(*w, QStringLiteral("华通"));
    w->ysfs->setEditText(QStringLiteral("自提"));
    w->bz->setText(QStringLiteral("急"));
    w->hkrq_bs->setChecked(true);
    addLines(*w, row);
    ASSERT_EQ(w->lineListState(), LineListState::OpenWithLines);

    // Park (Ctrl+N): the header saved as parked, a fresh number under its own lock.
    platform().answer(MessageAnswer::Yes,
                      QStringLiteral("业务单号为【XS-20240315-001】将被暂存,您可以在[旧单转入]中调出继续编辑,确认您的操作吗?"));
    QTest::keyClick(w->bz, Qt::Key_N, Qt::ControlModifier);
    Row h = headerRow(kFirst);
    EXPECT_EQ(h.value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(h.value("khmc").toString(), QStringLiteral("华通汽修"));
    EXPECT_EQ(h.value("khdm").toString(), QStringLiteral("K01"));
    EXPECT_EQ(h.value("fplx").toString(), QStringLiteral("增值税发票"));
    EXPECT_DOUBLE_EQ(h.value("sl").toDouble(), 17);
    EXPECT_EQ(h.value("fkfs_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(h.value("zdy").toString(), context().CurrentUserName);
    EXPECT_EQ(h.value("ysfs").toString(), QStringLiteral("自提"));
    EXPECT_EQ(h.value("bz").toString(), QStringLiteral("急"));
    // The total is taken from the two stored lines, 20 + 5, and the time from the platform's
    // clock.
    EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 25);
    EXPECT_EQ(h.value("ywsj").toString(), QStringLiteral("10:30:00"));
    EXPECT_EQ(h.value("hkbs").toString(), QStringLiteral("1"));
    // Parking lets go of the old number and locks the new one, so the parked voucher can be taken
    // over from any workstation.
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(headerRow(kSecond).value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_EQ(w->lineListState(), LineListState::NeverOpened);
    EXPECT_EQ(w->partnerName->text(), QString());
    EXPECT_EQ(w->picked.code, QString());
    EXPECT_EQ(w->L_qkze->text(), QString());
    EXPECT_EQ(w->bz->text(), QString());
    EXPECT_TRUE(w->hkrq_bs->isChecked());  // the repayment date stays
    EXPECT_EQ(w->focusWidget(), w->partnerName);
    EXPECT_TRUE(logDescriptions().isEmpty());

    // Void (Shift+Delete): the posted line's quantity back, the voucher gone, logged.
    addLines(*w, row);
    platform().answer(MessageAnswer::No, QStringLiteral("是否作废业务单号为【XS-20240315-002】的单据?"));
    QTest::keyClick(w->lineGrid->view(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(lines(kSecond), 2);
    platform().answer(MessageAnswer::Yes, QStringLiteral("是否作废业务单号为【XS-20240315-002】的单据?"));
    QTest::keyClick(w->lineGrid->view(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(lines(kSecond), 0);
    // Just the posted line returns its sl_1 of 1, so 10 becomes 11; the unposted line of 2 never
    // touched the stock. The first voucher was parked, which moves none.
    EXPECT_DOUBLE_EQ(stockOf(row), 11);
    EXPECT_EQ(logDescriptions(), QStringList{"作废:作废单号为[XS-20240315-002]的销售单据"});
    // The voided number is free again: the fresh placeholder takes it.
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(headerRow(kSecond).value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);

    // Issue with lines and no customer: refused with the focus on the customer.
    addLines(*w, row);
    // The focus is moved away first, so that finding it on the customer afterwards is the work of
    // the refusal.
    w->bz->setFocus();
    QTest::keyClick(w->bz, Qt::Key_F1);
    EXPECT_EQ(platform().messageTexts().last(), QStringLiteral("[客户名称]不能为空!"));
    EXPECT_EQ(w->focusWidget(), w->partnerName);

    // Close with lines parks without asking.
    w->close();
    EXPECT_EQ(headerRow(kSecond).value("rk_bs").toString(), QStringLiteral("1"));
    // Closing saves the header as a park does, total included, although the issue just before was
    // refused for lack of a customer.
    EXPECT_DOUBLE_EQ(headerRow(kSecond).value("zjje").toDouble(), 25);
    EXPECT_EQ(lockHolder(kSecond), QString());
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
}

TEST_P(SalesWindowTest, CloseWithAnEmptiedLineListLeavesTheHeaderAsItWas)
{
    auto w = open();
    // The total of 7 fits no lines, as there are none: a save on closing would turn it into 0 and
    // fill in the time.
    db().exec(QStringLiteral("UPDATE XSGL001 SET rk_bs = '1', zjje = 7 WHERE ywdh = :n"), {{"n", kFirst}});
    w->reloadLines();
    // An opened but empty list differs from one never opened: the header is neither saved nor
    // deleted, and the lock is released all the same.
    ASSERT_EQ(w->lineListState(), LineListState::OpenEmpty);
    w->close();
    EXPECT_EQ(headerRow(kFirst).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(headerRow(kFirst).value("zjje").toDouble(), 7);
    EXPECT_TRUE(headerRow(kFirst).value("ywsj").isNull());
    EXPECT_EQ(lockHolder(kFirst), QString());
}

TEST_P(SalesWindowTest, TheTakeOverButtonCancelsATakeOverByItsCaption)
{
    auto w = open();
    // "旧单转入": the take-over dialog; closed without a choice, the window keeps its voucher.
    platform().onModal<TForm_xsgl_xsd_jd>([](TForm_xsgl_xsd_jd& d) { d.reject(); });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ywdh->text(), kFirst);
    EXPECT_EQ(lockHolder(kFirst), context().WorkstationIP);

    // As after a take-over: the caption says cancel; the loaded number is let go.
    w->setTakenOver(true);
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lockHolder(kFirst), QString());
    EXPECT_EQ(w->ywdh->text(), kSecond);
    EXPECT_EQ(lockHolder(kSecond), context().WorkstationIP);
    EXPECT_EQ(w->takeOverCaption(), QStringLiteral("旧单转入"));
}

TEST_P(SalesWindowTest, AShownHeaderIsTheHeaderTheWindowHoldsAfterwards)
{
    auto w = open();
    vouchers::VoucherHeader shown;
    shown.ywdh = QStringLiteral("XS-20240314-009");
    shown.ywrq = QDate(2024, 3, 14);
    shown.partner = QStringLiteral("华通汽修");
    shown.partnerPinyin = QStringLiteral("HTQX");
    shown.partnerWubi = QStringLiteral("WCIW");
    shown.partnerCode = QStringLiteral("K01");
    shown.contact = QStringLiteral("王五");
    shown.phone = QStringLiteral("0571-1");
    shown.paymentKind = QStringLiteral("欠款");
    shown.paymentFlag = QStringLiteral("0");
    // A kind missing from the dictionary is the hard case: the combo box has to take it in
    // together with its rate of 6, otherwise showing and saving an old voucher would change its
    // tax.
    shown.invoiceKind = QStringLiteral("旧票种");  // no longer in the dictionary: kept with its stored rate
    shown.taxRate = 6_money;
    shown.clerk = w->zdy->currentText();
    shown.salesman = QStringLiteral("张三");
    shown.transport = QStringLiteral("自提");
    shown.packing = QStringLiteral("纸箱");
    shown.note = QStringLiteral("急件");
    shown.repayment = Repayment{true, QDate(2024, 3, 20)};
    w->showHeader(shown, vouchers::HeaderShown::Reopened);

    // Flattens a header into strings so that one comparison covers the fields and a failure prints
    // both lists. The repayment date counts only when it is ticked.
    const auto fields = [](const vouchers::VoucherHeader& h) {
        return QStringList{h.ywdh, h.ywrq.toString(Qt::ISODate), h.partner, h.partnerPinyin, h.partnerWubi, h.partnerCode, h.contact, h.phone,
                           h.paymentKind, h.paymentFlag, h.invoiceKind, QString::number(h.taxRate.toDouble()), h.clerk, h.salesman, h.transport, h.packing, h.note,
                           h.repayment && h.repayment->ticked ? h.repayment->date.toString(Qt::ISODate) : QString()};
    };
    EXPECT_EQ(fields(w->currentHeader()), fields(shown));
    EXPECT_EQ(w->fplx->currentData().toString(), QStringLiteral("6"));
    // The customer name was set by the program here; a search started by it would open the
    // drop-down over a voucher that already has its customer.
    EXPECT_FALSE(w->partnerList->isVisible());  // no customer search ran
}

TEST_P(SalesWindowTest, ButtonsAndTheirKeysFollowTheRights)
{
    setRights(withoutRights({QStringLiteral("qx106"), QStringLiteral("qx107"), QStringLiteral("qx108"),
                             QStringLiteral("qx109"), QStringLiteral("qx110"), QStringLiteral("qx112"),
                             QStringLiteral("qx264"), QStringLiteral("qx29"), QStringLiteral("qx500"),
                             QStringLiteral("qx501")}));
    auto w = open();
    // The buttons are switched off by the missing rights, while those in the next loop do not
    // depend on the codes removed here.
    for (QPushButton* b : {w->Btn_3, w->Btn_2, w->Btn_4, w->Btn_5, w->Btn_7, w->Btn_kd, w->Btn_8, w->Btn_9})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {w->Btn_1, w->Btn_6, w->Btn_10, w->LbB_qc}) EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(w->CtrlR1->isEnabled());
    EXPECT_FALSE(w->CtrlC1->isEnabled());
    EXPECT_TRUE(w->CtrlK1->isEnabled());
    EXPECT_TRUE(w->But_add->isEnabled());

    // The keys of disabled buttons do nothing.
    w->setTakenOver(true);
    for (int key : {int(Qt::Key_1), int(Qt::Key_2), int(Qt::Key_Z)})
        QTest::keyClick(w->partnerName, Qt::Key(key), Qt::ControlModifier);
    EXPECT_TRUE(platform().shownWindows().empty());
    EXPECT_EQ(w->ywdh->text(), kFirst);
}

TEST_P(SalesWindowTest, CustomerListDictionaryAndNewCustomerOpenWithTheSalesCodes)
{
    auto w = open();
    // Each dialog is answered by its own handler and dismissed; the count of three windows
    // afterwards proves that each key opened one.
    platform().onModal<catalogue::TForm_khgl_khda>([](catalogue::TForm_khgl_khda& d) { d.reject(); });
    QTest::keyClick(w->partnerName, Qt::Key_1, Qt::ControlModifier);
    platform().onModal<catalogue::TForm_jcda_jbxxsz>([](catalogue::TForm_jcda_jbxxsz& d) { d.reject(); });
    QTest::keyClick(w->partnerName, Qt::Key_2, Qt::ControlModifier);
    platform().onModal<catalogue::TForm_khgl_khda_add>([](catalogue::TForm_khgl_khda_add& d) {
        // The id 0 tells the customer form to create a customer rather than edit an existing one.
        EXPECT_EQ(d.EditRecordId, QStringLiteral("0"));
        d.reject();
    });
    QTest::keyClick(w->partnerName, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(platform().shownWindows().size(), 3u);
    EXPECT_TRUE(w->partnerName->text().isEmpty());  // closed without a save: nothing comes back

    // A new customer comes back into the window; the code of the last pick stays.
    pickCustomer(*w, QStringLiteral("华通"));
    platform().onModal<catalogue::TForm_khgl_khda_add>([](catalogue::TForm_khgl_khda_add& d) {
        d.mc->setText(QStringLiteral("新客户"));
        d.mc_jm->setText(QStringLiteral("XKH"));
        d.xm->setText(QStringLiteral("李四"));
        d.dh->setText(QStringLiteral("139"));
        QTest::mouseClick(d.BtnSave, Qt::LeftButton);
    });
    QTest::keyClick(w->partnerName, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->partnerName->text(), QStringLiteral("新客户"));
    EXPECT_EQ(w->picked.pinyin, QStringLiteral("XKH"));
    // The form was given no Wubi code, so the expected one is computed from the name by the same
    // routine.
    EXPECT_EQ(w->picked.wubi, WubiInitials(db(), QStringLiteral("新客户")));
    EXPECT_EQ(w->picked.contact, QStringLiteral("李四"));
    EXPECT_EQ(w->picked.phone, QStringLiteral("139"));
    EXPECT_EQ(w->picked.code, QStringLiteral("K01"));
    EXPECT_FALSE(w->partnerList->isVisible());

    // The dictionary it opened refills the kinds when it closes; a default
    // stays when none is marked any more.
    w->fplx->setCurrentIndex(0);
    platform().onModal<catalogue::TForm_jcda_jbxxsz>([this](catalogue::TForm_jcda_jbxxsz& d) {
        db().exec(QStringLiteral("UPDATE JCDA002 SET mc_mr = '0'"));
        dictionaryItem(QStringLiteral("包装方式"), QStringLiteral("纸箱"));
        d.reject();
    });
    QTest::keyClick(w->partnerName, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w->fplx->currentText(), QStringLiteral("增值税发票"));
    EXPECT_EQ(w->document().header().taxRate, 17_money);
    // The packing kind was added while the dialog was open, so finding it proves that the combo
    // box was refilled from the database.
    EXPECT_EQ(w->bzfs->findText(QStringLiteral("纸箱")), 0);
}

// The dictionary opened from the main menu reloads no voucher window, an open one included.
TEST_P(SalesWindowTest, TheDictionaryFromTheMainMenuReloadsNoVoucherWindow)
{
    auto w = open();
    catalogue::registerDictionaryCommands();
    platform().onModal<catalogue::TForm_jcda_jbxxsz>([this](catalogue::TForm_jcda_jbxxsz& d) {
        dictionaryItem(QStringLiteral("包装方式"), QStringLiteral("纸箱"));
        d.reject();
    });
    // Run through the menu registry with the voucher window still open, to set this route apart
    // from the window's own Ctrl+2.
    menuCommand(QStringLiteral("D2_3"))(MenuPass{});
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    // The same entry is found at index 0 when the window itself opened the dictionary; here the
    // list keeps its old content.
    EXPECT_EQ(w->bzfs->findText(QStringLiteral("纸箱")), -1);
    // The command registry is shared beyond this test, so the entries are replaced by empty ones
    // before it ends.
    registerMenuCommand(QStringLiteral("D2_3"), {});
    registerMenuCommand(QStringLiteral("D2_4"), {});
}

TEST_P(SalesWindowTest, TheMenuItemOpensTheSalesVoucher)
{
    registerSalesVoucherCommands();
    // The window runs modally from the menu, so the checks and the close take place in the
    // handler; without the close the command would not return.
    platform().onModal<TForm_xsgl_xsd>([](TForm_xsgl_xsd& w) {
        EXPECT_EQ(w.ywdh->text(), kFirst);
        w.close();
    });
    menuCommand(QStringLiteral("X4_1"))(MenuPass{});
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    // Closed without lines, so the reserved header is deleted again.
    EXPECT_TRUE(headerRow(kFirst).isEmpty());
    registerMenuCommand(QStringLiteral("X4_1"), {});
}

}  // namespace

// Parameterised tests run only once they are instantiated, so the suite needs this line for its
// tests to be executed.
AXLE_ON_BOTH_ENGINES(SalesWindowTest);

}  // namespace axle::test
