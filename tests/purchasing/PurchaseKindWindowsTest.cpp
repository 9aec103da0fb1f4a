/*
 * Runs the inbound transfer and order inquiry windows from opening to issuing or voiding, and
 * checks what they leave in the database, in the voucher locks and on the printer port. A voucher
 * is typed and parked in the window, then issued through the dialog of its kind, after which the
 * window moves on to the next number. Handlers for modal windows and answers to questions are
 * registered before the click or key that needs them, because that call returns only when the
 * modal part is over. The two windows share these steps and differ in number series, texts, money
 * fields and stock posting.
 */
#include <QPointer>
#include "ReceiptVoucherFixture.h"

#include "common/StockMatch.h"
#include "common/TextRoutines.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/TForm_jhgl_dbd.h"
#include "purchasing/TForm_jhgl_dbd_js.h"
#include "purchasing/TForm_jhgl_dhd.h"
#include "purchasing/TForm_jhgl_dhd_js.h"
#include "shell/MenuCommands.h"

#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;

// Prefix, day and a running number. The tests expect 001 for the first voucher and 002 once it has
// been issued or voided, so they rely on no earlier voucher of the same series being left in the
// tables.
const QString kTransfer = u"RD-20240315-001"_s;
const QString kTransferNext = u"RD-20240315-002"_s;
// Orders count in a series of their own, so a transfer made on the same day does not use up an
// order number.
const QString kOrder = u"DH-20240315-001"_s;
const QString kOrderNext = u"DH-20240315-002"_s;

// The inbound transfer and the order inquiry: the purchase voucher window
// under their own kinds, each with its issue dialog.
class PurchaseKindWindowsTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the dictionary entries and parameters below are written into
        // what it sets up.
        ReceiptVoucherTest::SetUp();
        // The 17 given here is the tax rate that comes back in the lines as the second part of
        // "1/17" or "0/17".
        dictionaryItem(u"发票类型"_s, u"增值税发票"_s, u"17"_s, u"1"_s);
        dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s, u"1"_s);
        dictionaryItem(u"仓库"_s, u"总库"_s, u"0"_s, u"1"_s);
        // Two transport modes and one packing mode: the order dialog's lists are checked against
        // these counts. It is expected to open with no transport mode chosen.
        dictionaryItem(u"运输方式"_s, u"汽运"_s);
        dictionaryItem(u"运输方式"_s, u"铁路"_s);
        dictionaryItem(u"包装方式"_s, u"纸箱"_s);
        SystemParameters& p = context().Parameters;
        // Stock is matched by code, name and store. The two test lines differ in code and name, so
        // posting them gives two stock rows.
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = u"JJRK"_s;
        // "2" offers both buttons in the issue dialogs, so the cases can click either one without
        // changing the parameter.
        p.rksfsh = u"2"_s;
        p.rk_dydj = u"1"_s;  // print after issuing: plain text to the port
        p.dysz = u"TZ"_s;
        p.print_dydk = u"LPT1"_s;
        p.printpreview = u"N"_s;
    }

    // The caller owns the window, which is destroyed with the returned pointer. Waiting until it
    // is active matters because the focus, and with it the key presses, depend on an active
    // window.
    template <class Window>
    std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A supplier and two lines (2 x 7.50, 1 x 5): total 20, parked.
    static void writeVoucher(PurchaseVoucherWindow& w)
    {
        w.partnerName->setText(u"东风配件"_s);
        for (const auto& [name, quantity, price] :
             {std::tuple{u"刹车片"_s, u"2"_s, u"7.5"_s}, std::tuple{u"机油"_s, u"1"_s, u"5"_s}}) {
            // Both lines go through the same entry fields, so Btn_save has to take over the first
            // before the second is typed.
            w.pjbm->setText(u"P-"_s + name);
            w.pjmc->setText(name);
            w.entry.sl->setText(quantity);
            w.entry.jhdj->setText(price);
            click(w.Btn_save);
        }
        // Parks the voucher: the header goes from "0", which opening the window wrote, to "1", a
        // state that can be issued.
        click(w.Btn_2);
    }

    // "rk_bs/zzsl" of the voucher's lines in id order.
    QStringList lineStates(const QString& ywdh)
    {
        QStringList states;
        // The order by id makes the list comparable as a whole. Passing the rate through a double
        // gives "17" even if the column returns 17.00.
        for (const Row& r : db().rows(u"SELECT rk_bs, zzsl FROM JHGL002 WHERE ywdh = :n ORDER BY id"_s, {{"n", ywdh}}))
            states << r.value("rk_bs").toString() + u'/' + QString::number(r.value("zzsl").toDouble());
        return states;
    }
    // Counts rows, not pieces: quantities 2 and 1 still give 2 when both lines are posted.
    int stockRows() { return count(u"KCGL001"_s, u"pjmc IN ('刹车片', '机油')"_s); }
    int suppliers() { return count(u"KHGL002"_s, u"mc = '东风配件'"_s); }
    // Each print to a port of its own, so that each print's bytes stand apart.
    void usePort(int number) { context().Parameters.print_dydk = u"LPT%1"_s.arg(number); }
    // Reads the port that is set at the moment, so it has to be called before usePort moves on.
    // The bytes are GBK and are decoded for the comparison with the expected texts.
    QString printed() { return fromGbk(platform().portBytes(context().Parameters.print_dydk)); }
};

TEST_P(PurchaseKindWindowsTest, TheMenuItemsOpenEachKindUnderItsOwnCaptionAndNumberSeries)
{
    // The opener for each menu code is looked up below, so the commands have to be registered
    // before.
    registerReceiptCommands();
    // The last argument is a null pointer that only carries the window type into the lambda; it is
    // not dereferenced.
    const auto check = [&](const char* menuCode, const QString& caption, const QString& number, auto* windowTag) {
        using Window = std::remove_pointer_t<decltype(windowTag)>;
        SCOPED_TRACE(menuCode);
        // A QPointer turns null when its object is destroyed, so the check after the opener shows
        // that the window was deleted and not just hidden.
        QPointer<Window> opened;
        platform().onModal<Window>([&](Window& w) {
            opened = &w;
            EXPECT_EQ(w.windowTitle(), caption);
            EXPECT_EQ(w.ywdh->text(), number);
            // Merely opening the window already reserves the number: a header in state "0" exists
            // and this workstation holds its lock. Closing it unused has to remove both, as
            // checked after the opener returns.
            EXPECT_EQ(headerRow(number).value("rk_bs").toString(), u"0"_s);
            EXPECT_EQ(lockHolder(number), context().WorkstationIP);
            w.close();
        });
        const MenuOpener opener = menuCommand(QString::fromLatin1(menuCode));
        // ASSERT leaves only this lambda, so the second kind is still checked if the first has no
        // opener.
        ASSERT_TRUE(opener);
        opener(MenuPass{});
        EXPECT_TRUE(opened.isNull());
        EXPECT_TRUE(headerRow(number).isEmpty());
        EXPECT_EQ(lockHolder(number), QString());
    };
    check("J3_5", u"入库调拨单"_s, kTransfer, static_cast<TForm_jhgl_dbd*>(nullptr));
    check("J3_3", u"订货询价单"_s, kOrder, static_cast<TForm_jhgl_dhd*>(nullptr));
}

// The transfer issues as a receipt does: the direct button posts into stock,
// the submit waits for the audit and registers the supplier; either prints
// the voucher under the transfer's title.
TEST_P(PurchaseKindWindowsTest, TheTransferPostsIntoStockAndPrintsAsAnInboundTransfer)
{
    const struct {
        // The button's object name, looked up with findChild on the dialog once it is open.
        const char* button;
        const char* state;
        QStringList lines;
        int stock;
    } cases[] = {{"Btn_1", "2", {u"1/17"_s, u"1/17"_s}, 2}, {"Btn_2", "3", {u"0/17"_s, u"0/17"_s}, 0}};
    int port = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Both rounds expect the same first number and exact row counts, so the previous round's
        // vouchers, stock and suppliers have to go.
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "KHGL002", "TempTable"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
        usePort(++port);
        auto w = open<TForm_jhgl_dbd>();
        writeVoucher(*w);
        EXPECT_EQ(headerRow(kTransfer).value("rk_bs").toString(), u"1"_s);
        // Registered before F1 is pressed, as that key press does not return until the issue
        // dialog has closed.
        platform().onModal<TForm_jhgl_dbd_js>([&](TForm_jhgl_dbd_js& d) {
            EXPECT_EQ(d.windowTitle(), u"入库调拨开单"_s);
            EXPECT_EQ(d.Btn_1->text(), u"调拨入库[F1]"_s);
            EXPECT_EQ(d.Btn_2->text(), u"审核入库[F1]"_s);
            // 2 x 7.50 + 1 x 5 = 20.00, without freight; the 3 entered below is stored apart in
            // yfyf and leaves zjje at 20.
            EXPECT_EQ(d.zjje->text(), u"20.00"_s);
            EXPECT_TRUE(d.C_dydj->isChecked());
            d.yfyf->setText(u"3"_s);
            click(d.findChild<QPushButton*>(QString::fromLatin1(c.button)));
        });
        // F1 in the window's name field opens the issue dialog. When the call returns, booking and
        // printing are done and can be checked.
        QTest::keyClick(w->pjmc, Qt::Key_F1);
        const Row h = headerRow(kTransfer);
        EXPECT_EQ(h.value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 20);
        EXPECT_DOUBLE_EQ(h.value("yfyf").toDouble(), 3);
        EXPECT_EQ(lineStates(kTransfer), c.lines);
        EXPECT_EQ(stockRows(), c.stock);
        EXPECT_EQ(suppliers(), 1);
        const QString text = printed();
        EXPECT_TRUE(text.contains(u"入库调拨单"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"运费："_s)) << text.toStdString();
        // The window moves on to a fresh transfer number.
        EXPECT_EQ(w->ywdh->text(), kTransferNext);
        // The lock on the issued voucher is released as the window moves on, so it does not stay
        // held by this workstation.
        EXPECT_EQ(lockHolder(kTransfer), QString());
        w->close();
    }
}

// The order inquiry is issued without money and never moves stock: the
// direct ordering books it "2" with its lines unposted and no supplier
// registration, the submit books it "3" and registers the supplier.
TEST_P(PurchaseKindWindowsTest, TheOrderIsIssuedWithItsDeliveryFieldsAndMovesNoStock)
{
    const struct {
        const char* button;
        const char* state;
        // Rows expected in the supplier table: the direct order registers none, unlike the direct
        // transfer.
        int suppliers;
    } cases[] = {{"Btn_1", "2", 0}, {"Btn_2", "3", 1}};
    int port = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "KHGL002", "TempTable"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
        usePort(++port);
        auto w = open<TForm_jhgl_dhd>();
        w->ywrq->setDate(QDate(2023, 12, 30));  // the arrival date follows today, not the voucher date
        writeVoucher(*w);
        // Three days after the platform's today. Had the dialog counted from the voucher date,
        // 2023-12-30, it would show 2024-01-02 and fail the check.
        const QDate arrival = Platform::instance().today().addDays(3);
        platform().onModal<TForm_jhgl_dhd_js>([&](TForm_jhgl_dhd_js& d) {
            EXPECT_EQ(d.windowTitle(), u"订货开单"_s);
            EXPECT_EQ(d.Btn_1->text(), u"配件订货[F1]"_s);
            EXPECT_EQ(d.Btn_2->text(), u"审核订货[F1]"_s);
            EXPECT_EQ(d.zjje->text(), u"20.00"_s);
            // The order's dialog still has these fields but hides them, so no money can be typed
            // and the header's amounts stay 0.
            for (QWidget* money : std::initializer_list<QWidget*>{d.yfyf, d.yfje, d.bcfk, d.C_sfhx})
                EXPECT_FALSE(money->isVisible());
            EXPECT_EQ(d.ysfs->count(), 2);
            EXPECT_EQ(d.ysfs->currentText(), QString());
            EXPECT_EQ(d.bzfs->count(), 1);
            EXPECT_EQ(d.yjdhrq->date(), arrival);
            // Index 1 is the second transport mode entered in SetUp, which the header must then
            // hold as text.
            d.ysfs->setCurrentIndex(1);
            d.bzfs->setCurrentIndex(0);
            d.dhdd->setText(u"杭州东站"_s);
            click(d.findChild<QPushButton*>(QString::fromLatin1(c.button)));
        });
        click(w->Btn_kd);
        const Row h = headerRow(kOrder);
        EXPECT_EQ(h.value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 20);
        EXPECT_EQ(h.value("ysfs").toString(), u"铁路"_s);
        EXPECT_EQ(h.value("bzfs").toString(), u"纸箱"_s);
        // Works whether the column comes back as text or as a date, since a QVariant holding a
        // date also converts to yyyy-MM-dd.
        EXPECT_EQ(h.value("yjdhrq").toString(), arrival.toString(u"yyyy-MM-dd"_s));
        EXPECT_EQ(h.value("dhdd").toString(), u"杭州东站"_s);
        // The money columns keep what the header had.
        for (const char* money : {"yfyf", "sfje", "dsfke", "hxje"}) EXPECT_DOUBLE_EQ(h.value(money).toDouble(), 0) << money;
        // The mark stays 0 even after direct ordering, where a transfer's lines would show 1; the
        // tax rate is stamped all the same.
        EXPECT_EQ(lineStates(kOrder), (QStringList{u"0/17"_s, u"0/17"_s}));
        EXPECT_EQ(stockRows(), 0);
        EXPECT_EQ(suppliers(), c.suppliers);
        // The print: the order's title, the line total payable, no freight line.
        const QString text = printed();
        EXPECT_TRUE(text.contains(u"订货单"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"运费："_s)) << text.toStdString();
        EXPECT_EQ(w->ywdh->text(), kOrderNext);
        EXPECT_EQ(lockHolder(kOrder), QString());
        w->close();
    }
}

// Void logs each kind's own noun; cancelling a take-over of a transfer also
// empties the line entry but keeps the store, the order's keeps the entry.
TEST_P(PurchaseKindWindowsTest, VoidLogsTheKindsNounAndCancellingATakeOverClearsOnlyTheTransfersEntry)
{
    // The lambda takes over the window, so the transfer's is destroyed before the order's is
    // opened.
    const auto check = [&](auto window, const QString& number, const QString& next, const QString& log,
                           bool entryCleared) {
        SCOPED_TRACE(number.toStdString());
        writeVoucher(*window);
        // The answer has to be ready before Btn_3 is clicked, because the click asks this question
        // and waits for the reply.
        platform().answer(MessageAnswer::Yes, u"是否作废业务单号为【"_s + number + u"】的单据?"_s);
        click(window->Btn_3);
        EXPECT_EQ(lines(number), 0);
        EXPECT_EQ(logDescriptions().last(), log);

        // Puts the window straight into the take-over state without loading an old voucher, so
        // Btn_6 has something to cancel.
        window->setTakenOver(true);
        window->pjmc->setText(u"刹车片"_s);
        window->entry.jhdj->setText(u"7"_s);
        click(window->Btn_6);
        EXPECT_EQ(window->takeOverCaption(), u"旧单转入"_s);
        // The window stands on 002: the voided 001 is not handed out again.
        EXPECT_EQ(window->ywdh->text(), next);
        // One flag covers name and price, as a kind either clears the entry or keeps it. The store
        // is compared without the flag because both kinds keep it.
        EXPECT_EQ(window->pjmc->text().isEmpty(), entryCleared);
        EXPECT_EQ(window->entry.jhdj->text().isEmpty(), entryCleared);
        EXPECT_EQ(window->entry.ck->currentText(), u"总库"_s);
        window->close();
    };
    check(open<TForm_jhgl_dbd>(), kTransfer, kTransferNext, u"作废:作废单号为["_s + kTransfer + u"]的入库调拨单据"_s,
          true);
    check(open<TForm_jhgl_dhd>(), kOrder, kOrderNext, u"作废:作废单号为["_s + kOrder + u"]的订货单据"_s, false);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(PurchaseKindWindowsTest);

}  // namespace axle::test
