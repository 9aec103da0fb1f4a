/*
 * Drives the purchase issue dialogs as a user would, by keys, typed text and clicks, and compares
 * the outcome with the database. A test sets the parameters and the voucher first, because the
 * dialog takes its presets from them when it opens. It then hands a function to the fixture's
 * dialog runner, which calls it on the shown dialog and returns the dialog's result code.
 * Afterwards header, lines, stock and messages show whether the voucher was issued ("2" directly,
 * "3" submitted) or is still parked ("1"). A refusal leaves the dialog open during the drive and
 * ends as Rejected.
 */
#include "PurchaseVoucherFixture.h"

#include "purchasing/PurchaseIssue.h"
#include "purchasing/TForm_jhgl_dbd_js.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "purchasing/TForm_jhgl_thd_js.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;
using namespace axle::vouchers;

using Dialog = TForm_jhgl_rkd_js;

// Adds shorthands for the receipt's dialog. The tests that cover the transfer and the return as
// well call runDialog with those types themselves.
class PurchaseIssueDialogTest : public PurchaseVoucherTest {
protected:
    int run(const std::function<void(Dialog&)>& drive) { return runDialog<Dialog>(drive); }
    static void press(Dialog& d, Qt::Key key)
    {
        // The key goes to the focused widget, as a real key press would, and what that widget
        // ignores travels up to the dialog. With no focus anywhere the dialog gets the key itself.
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key);
    }
};

TEST_P(PurchaseIssueDialogTest, CaptionsAndPresets)
{
    // Flag "1" presets the payment to the full amount due; it must be set before run builds the
    // dialog from the voucher.
    voucher.paymentFlag = u"1"_s;
    run([&](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), u"入库开单"_s);
        EXPECT_EQ(d.Btn_1->text(), u"配件入库[F1]"_s);
        EXPECT_EQ(d.Btn_2->text(), u"审核入库[F1]"_s);
        EXPECT_EQ(d.Btn_3->text(), u"取消开单[Esc]"_s);
        EXPECT_TRUE(d.zjje->isReadOnly());
        EXPECT_TRUE(d.yfje->isReadOnly());
        EXPECT_EQ(d.zjje->text(), u"100.00"_s);
        EXPECT_EQ(d.yfje->text(), u"100.00"_s);
        EXPECT_EQ(d.bcfk->text(), u"100.00"_s);  // paid on the spot
        // Paid equals due, 100.00 - 100.00 = 0, so there is no remainder to write off and the tick
        // stays disabled.
        EXPECT_FALSE(d.C_sfhx->isEnabled());
        EXPECT_FALSE(d.L_hxje->isVisible());
        EXPECT_FALSE(d.yhje->isVisible());
    });
}

// rksfsh offers the direct button ("0"), the submit button ("1") or both;
// F1 presses the one offered and nothing when both are.
TEST_P(PurchaseIssueDialogTest, TheParameterChoosesTheButton)
{
    // An empty parameter behaves like "2": both buttons are offered, F1 does nothing and the state
    // stays "1".
    const struct {
        const char* rksfsh;
        bool direct, submit;
        const char* stateAfterF1;
    } cases[] = {{"0", true, false, "2"}, {"1", false, true, "3"}, {"2", true, true, "1"}, {"", true, true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rksfsh);
        // A new voucher for each round, since the first one leaves state "1" and an issued voucher
        // would be refused.
        makeVoucher();
        context().Parameters.rksfsh = QString::fromLatin1(c.rksfsh);
        const int result = run([&](Dialog& d) {
            EXPECT_EQ(d.Btn_1->isEnabled(), c.direct);
            EXPECT_EQ(d.Btn_2->isEnabled(), c.submit);
            // True when exactly one button is offered, which is the case in which the focus is
            // expected on it.
            if (c.direct != c.submit) {
                EXPECT_EQ(d.focusWidget(), c.direct ? d.Btn_1 : d.Btn_2);
            }
            press(d, Qt::Key_F1);
        });
        // States "2" and "3" mean that the dialog issued and closed itself as Accepted. With "1"
        // it was still open after the key, and so ends as Rejected.
        const bool issued = QLatin1String(c.stateAfterF1) != "1"_L1;
        EXPECT_EQ(headerRow().value("rk_bs").toString(), QString::fromLatin1(c.stateAfterF1));
        EXPECT_EQ(result, issued ? QDialog::Accepted : QDialog::Rejected);
    }
}

// With both buttons offered, either click issues its way.
TEST_P(PurchaseIssueDialogTest, DirectAndSubmitButtons)
{
    const struct {
        // A pointer to member, because the dialog does not exist yet when the table is built; it
        // is resolved on each round's own dialog.
        QPushButton* Dialog::*button;
        const char* state;
        // One entry per voucher line: the posting mark, then the tax rate. The rate 17 is stamped
        // by both ways of issuing, the mark 1 by the direct one alone.
        QStringList lines;
        bool posted;
    } cases[] = {{&Dialog::Btn_1, "2", {u"1/17"_s, u"1/17"_s}, true}, {&Dialog::Btn_2, "3", {u"0/17"_s, u"0/17"_s}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        makeVoucher();
        const int result = run([&](Dialog& d) {
            // Freight 5 raises the amount due from 100 to 105, so the 105 typed next pays it in
            // full. Without the freight the payment would exceed the amount due and be refused.
            type(d.yfyf, "5");
            type(d.bcfk, "105");
            QTest::mouseClick(d.*c.button, Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        const Row h = headerRow();
        EXPECT_EQ(h.value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_DOUBLE_EQ(h.value("yfyf").toDouble(), 5);
        EXPECT_DOUBLE_EQ(h.value("sfje").toDouble(), 105);
        EXPECT_DOUBLE_EQ(h.value("hxje").toDouble(), 0);
        EXPECT_EQ(h.value("sys_name").toString(), context().CurrentUserName);
        EXPECT_EQ(lineStates(), c.lines);
        EXPECT_EQ(stockRows(), c.posted ? postedStock : unpostedStock);
        EXPECT_EQ(suppliers(), registeredSupplier);
        EXPECT_TRUE(platform().messages().empty());
    }
}

// Freight, amount due, amount paid now and the write-off, as typed.
TEST_P(PurchaseIssueDialogTest, AmountsAndWriteOff)
{
    // The amount due is 100 plus freight, and the write-off is due minus paid if ticked: 110 - 80
    // = 30. The tick is offered for a payment above zero and below the amount due, so paying
    // nothing does not offer it although 100 stays open.
    const struct {
        const char* name;
        const char* fkfs_bs;
        const char* freight;
        const char* paid;  // typed before the freight; nullptr: left as preset
        bool tick;
        const char* due;
        const char* paidShown;
        bool writeOffOffered;
        const char* label;  // nullptr: hidden
        double hxje, sfje;
    } cases[] = {
        {"paid on the spot follows the freight", "1", "10", nullptr, false, "110.00", "110.00", false, nullptr, 0, 110},
        {"part paid, written off", "0", "10", "80", true, "110.00", "80", true, "核销金额为:￥30.00", 30, 80},
        {"part paid, not written off", "0", "0", "80", false, "100.00", "80", true, nullptr, 0, 80},
        {"paid in full", "0", "0", "100", false, "100.00", "100", false, nullptr, 0, 100},
        {"nothing paid", "0", "0", "0", false, "100.00", "0", false, nullptr, 0, 0},
        {"freight typed after a full payment makes it partial", "0", "30", "100", true, "130.00", "100", true,
         "核销金额为:￥30.00", 30, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeVoucher();
        // Set after makeVoucher and before run, so that the dialog is built with this round's
        // flag.
        voucher.paymentFlag = QString::fromLatin1(c.fkfs_bs);
        run([&](Dialog& d) {
            if (c.paid) type(d.bcfk, c.paid);
            // The freight comes last, so the dialog has to work out the remainder again without
            // the payment being touched. In the last row 100 covers 100 until freight 30 makes it
            // 130; the tick becomes available and 30 is written off.
            type(d.yfyf, c.freight);
            EXPECT_EQ(d.yfje->text(), QString::fromLatin1(c.due));
            EXPECT_EQ(d.bcfk->text(), QString::fromLatin1(c.paidShown));
            EXPECT_EQ(d.C_sfhx->isEnabled(), c.writeOffOffered);
            if (c.tick) QTest::mouseClick(d.C_sfhx, Qt::LeftButton);
            // The label depends on the tick, not on the remainder: with 80 of 100 paid and no tick
            // it stays hidden and hxje is booked as 0.
            EXPECT_EQ(d.L_hxje->isVisible(), c.label != nullptr);
            if (c.label) {
                EXPECT_EQ(d.L_hxje->text(), QString::fromUtf8(c.label));
            }
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        });
        const Row h = headerRow();
        EXPECT_EQ(h.value("rk_bs").toString(), u"2"_s);
        EXPECT_DOUBLE_EQ(h.value("hxje").toDouble(), c.hxje);
        EXPECT_DOUBLE_EQ(h.value("sfje").toDouble(), c.sfje);
        // dsfke takes the same amount as sfje, without the write-off: 80 paid and 30 written off
        // gives 80 in both.
        EXPECT_DOUBLE_EQ(h.value("dsfke").toDouble(), c.sfje);
    }
}

// A payment above the amount due or below zero is refused by either button
// before anything is written, on the receipt, the inbound transfer and the
// purchase return alike (a negative one would write off more than is due).
TEST_P(PurchaseIssueDialogTest, APaymentAboveTheAmountDueOrBelowZeroIsRefused)
{
    using Drive = std::function<void(PurchaseIssueDialog&)>;
    // The three dialogs are different types, so each is wrapped in a function of the same
    // signature. The drive sees their common base, which lets one table cover all three.
    const auto receipt = [this](const Drive& drive) { return runDialog<TForm_jhgl_rkd_js>(drive); };
    const auto transfer = [this](const Drive& drive) { return runDialog<TForm_jhgl_dbd_js>(drive); };
    const auto refund = [this](const Drive& drive) { return runDialog<TForm_jhgl_thd_js>(drive); };
    const struct {
        const char* what;
        std::function<int(const Drive&)> run;
        // The amount due is 100.00, so 100.01 is the first cent above the range and -0.01 the
        // first below it. Both ends are allowed: the amounts test issues with 0 and with the full
        // 100.
        const char* paid;
        QString refusal;
    } cases[] = {
        {"入库开单 above", receipt, "100.01", u"本次付款不能大于应付金额!"_s},
        {"入库开单 negative", receipt, "-10", u"本次付款不能小于零!"_s},
        {"入库调拨开单 above", transfer, "100.01", u"本次付款不能大于应付金额!"_s},
        {"入库调拨开单 negative", transfer, "-10", u"本次付款不能小于零!"_s},
        {"入库退货开单 above", refund, "100.01", u"本次收款不能大于应收金额!"_s},
        {"入库退货开单 negative", refund, "-10", u"本次收款不能小于零!"_s},
        {"入库退货开单 a cent below zero", refund, "-0.01", u"本次收款不能小于零!"_s},
    };
    for (const auto& c : cases) {
        // Both buttons are tried with each case, as a check tied to one of them would let the
        // other book the payment.
        for (QPushButton* IssueConfirmDialog::*button : {&IssueConfirmDialog::Btn_1, &IssueConfirmDialog::Btn_2}) {
            SCOPED_TRACE(c.what);
            makeVoucher();
            // Messages pile up over the rounds. Remembering the count lets mid(before) pick out
            // this round's, which must be exactly one.
            const qsizetype before = platform().messageTexts().size();
            const int result = c.run([&](PurchaseIssueDialog& d) {
                type(d.bcfk, c.paid);
                QTest::mouseClick(d.*button, Qt::LeftButton);
                // Checked within the drive, while the refusal has just been given: the dialog is
                // still open with the focus on the payment, ready for a correction.
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.focusWidget(), d.bcfk);
            });
            EXPECT_EQ(platform().messageTexts().mid(before), QStringList{c.refusal});
            EXPECT_EQ(result, QDialog::Rejected);
            const Row h = headerRow();
            EXPECT_EQ(h.value("rk_bs").toString(), u"1"_s);
            EXPECT_DOUBLE_EQ(h.value("hxje").toDouble(), 0);
            EXPECT_EQ(stockRows(), unpostedStock);
        }
    }
}

// A money field keeps what is typed; a text that is no number is refused by
// the field's caption with the focus on it, on the receipt, the inbound
// transfer and the purchase return alike, and nothing is issued.
TEST_P(PurchaseIssueDialogTest, AMoneyFieldThatHoldsNoNumberIsRefusedByItsCaption)
{
    // With the direct button alone on offer F1 has one to press. If both were offered, F1 would do
    // nothing and no refusal would appear.
    context().Parameters.rksfsh = u"0"_s;
    using Drive = std::function<void(PurchaseIssueDialog&)>;
    const auto receipt = [this](const Drive& drive) { return runDialog<TForm_jhgl_rkd_js>(drive); };
    const auto transfer = [this](const Drive& drive) { return runDialog<TForm_jhgl_dbd_js>(drive); };
    const auto refund = [this](const Drive& drive) { return runDialog<TForm_jhgl_thd_js>(drive); };
    const struct {
        const char* what;
        std::function<int(const Drive&)> run;
        // The amount due is tried on the return only, where it can be typed; on the receipt the
        // field is read-only.
        QLineEdit* PurchaseIssueDialog::*field;
        QString refusal;
    } cases[] = {
        {"入库开单 运输费", receipt, &PurchaseIssueDialog::yfyf, u"运输费必须是数字!"_s},
        {"入库开单 本次付款", receipt, &PurchaseIssueDialog::bcfk, u"本次付款必须是数字!"_s},
        {"入库调拨开单 运输费", transfer, &PurchaseIssueDialog::yfyf, u"运输费必须是数字!"_s},
        {"入库调拨开单 本次付款", transfer, &PurchaseIssueDialog::bcfk, u"本次付款必须是数字!"_s},
        {"入库退货开单 运输费", refund, &PurchaseIssueDialog::yfyf, u"运输费必须是数字!"_s},
        {"入库退货开单 应收金额", refund, &PurchaseIssueDialog::yfje, u"应收金额必须是数字!"_s},
        {"入库退货开单 本次收款", refund, &PurchaseIssueDialog::bcfk, u"本次收款必须是数字!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeVoucher();
        const qsizetype before = platform().messageTexts().size();
        const int result = c.run([&](PurchaseIssueDialog& d) {
            QLineEdit* field = d.*c.field;
            // The text mixes digits with a comma and a letter. Reading it back shows that the
            // field neither drops nor reformats characters, so the refusal has to come from the
            // issue step.
            type(field, "1,0x");
            EXPECT_EQ(field->text(), u"1,0x"_s);
            QTest::keyClick(field, Qt::Key_F1);
            // Compared before the drive ends, so the message is known to come from F1 and not from
            // closing the dialog.
            EXPECT_EQ(platform().messageTexts().mid(before), QStringList{c.refusal});
            EXPECT_EQ(d.focusWidget(), field);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(headerRow().value("rk_bs").toString(), u"1"_s);
        EXPECT_EQ(stockRows(), unpostedStock);
    }
}

// The print tick follows rk_dydj and the VAT tick a tax rate of 17.
TEST_P(PurchaseIssueDialogTest, PrintTicksAtShow)
{
    // The rows tell the two ticks apart: an empty parameter with rate 17 sets the VAT tick alone,
    // "1" with rate 0 the print tick alone. Rate 13 shows that a tax rate other than 17 does not
    // tick VAT.
    const struct {
        const char* rk_dydj;
        double rate;
        bool print, vat;
    } cases[] = {{"1", 17, true, true}, {"0", 13, false, false}, {"", 17, false, true}, {"1", 0, true, false}};
    for (const auto& c : cases) {
        // No new voucher is needed per round: the drive only reads the ticks, and both inputs are
        // set again each time.
        context().Parameters.rk_dydj = QString::fromLatin1(c.rk_dydj);
        voucher.taxRate = Money::fromDouble(c.rate);
        run([&](Dialog& d) {
            EXPECT_EQ(d.C_dydj->isChecked(), c.print) << c.rk_dydj;
            EXPECT_EQ(d.C_zzsp->isChecked(), c.vat) << c.rate;
        });
    }
}

// Esc and the cancel button close without writing.
TEST_P(PurchaseIssueDialogTest, CancelWritesNothing)
{
    // Both ways of closing share one voucher, so the checks after the loop would show a write by
    // either of them.
    for (bool escape : {true, false}) {
        const int result = run([&](Dialog& d) {
            // Freight is typed first so that an unwanted write would show as 10 in yfyf instead of
            // 0.
            type(d.yfyf, "10");
            if (escape) press(d, Qt::Key_Escape);
            else QTest::mouseClick(d.Btn_3, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(result, QDialog::Rejected);
    }
    EXPECT_EQ(headerRow().value("rk_bs").toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(headerRow().value("yfyf").toDouble(), 0);
}

// A voucher issued meanwhile (another workstation) is refused with its
// number; the window keeps its voucher and the dialog stays open.
TEST_P(PurchaseIssueDialogTest, AVoucherIssuedMeanwhileIsRefused)
{
    // This changes the stored state behind the dialog's back; the voucher in memory still opens it
    // as usual. The refusal therefore has to come from a check of the database at the moment of
    // issuing.
    setHeaderState(u"2"_s);
    const int result = run([&](Dialog& d) {
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(platform().messageTexts(), QStringList{issueRefusedText(voucher.ywdh)});
    EXPECT_EQ(stockRows(), unpostedStock);
    EXPECT_EQ(result, QDialog::Rejected);
}

// Another kind's dialog is the same dialog with its own texts, a typed amount
// due and an issue step of its own.
class ReturnLikeDialog : public PurchaseIssueDialog {
public:
    // The lambda stands in for the issue step: it records the mode and the amounts, and its true
    // lets the dialog close as Accepted. The base is constructed before issued exists, so the
    // callback must not run during construction; it runs on a button press.
    explicit ReturnLikeDialog(const vouchers::VoucherHeader& header)
        : PurchaseIssueDialog(header, {u"Form_x_js"_s, u"退货开单"_s, u"入库退货[F1]"_s, u"审核退货[F1]"_s, u"应收金额:"_s,
                                     u"本次收款:"_s, kReceivedNowTexts, true},
                              [this](const PurchaseIssueChoice& choice) {
                                  issued.emplace_back(choice.mode, issueAmountsOf(choice));
                                  return true;
                              })
    {
    }
    // One entry per issue that passed the dialog's checks; a refused payment adds none.
    std::vector<std::pair<IssueMode, IssueAmounts>> issued;
};

// Runs one dialog through a refusal and then a submit, to show that the checks stay with the
// dialog while the booking is left to the callback.
TEST_P(PurchaseIssueDialogTest, AnotherKindsTextsAndIssue)
{
    voucher.paymentFlag = u"1"_s;
    // Built here rather than through run, so that issued and result can still be read after the
    // dialog has closed.
    ReturnLikeDialog d(voucher);
    d.show();
    EXPECT_EQ(d.windowTitle(), u"退货开单"_s);
    EXPECT_FALSE(d.yfje->isReadOnly());
    type(d.yfje, "90");  // a receivable below the total: the received amount follows
    EXPECT_EQ(d.bcfk->text(), u"90"_s);
    // 95 is below the voucher's total of 100 but above the typed receivable of 90, so the limit
    // must be the typed amount.
    type(d.bcfk, "95");
    QTest::mouseClick(d.Btn_2, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{u"本次收款不能大于应收金额!"_s});
    // 60 of 90 leaves 30, which the tick then turns into the write-off.
    type(d.bcfk, "60");
    QTest::mouseClick(d.C_sfhx, Qt::LeftButton);
    QTest::mouseClick(d.Btn_2, Qt::LeftButton);
    // ASSERT rather than EXPECT, because the next lines read issued[0] and must not run on an
    // empty list.
    ASSERT_EQ(d.issued.size(), 1u);
    EXPECT_EQ(d.issued[0].first, IssueMode::Submit);
    EXPECT_DOUBLE_EQ(d.issued[0].second.paidNow.toDouble(), 60);
    EXPECT_DOUBLE_EQ(d.issued[0].second.writeOff.toDouble(), 30);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(headerRow().value("rk_bs").toString(), u"1"_s);  // the kind's own issue ran, not the receipt's
}

// The TEST_P bodies run only once their suite is instantiated with parameters; without that none
// of the tests above would execute.
AXLE_ON_BOTH_ENGINES(PurchaseIssueDialogTest);

}  // namespace
}  // namespace axle::test
