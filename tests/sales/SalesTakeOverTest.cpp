/*
 * Opens each kind of sales voucher window, brings up its take-over dialog and checks what the
 * window holds after an earlier voucher was chosen there. The tests loop over kKinds, write
 * vouchers under the kind's prefix, open a window and hand takeOver() a function that works the
 * dialog while it is modal. Inside that function listed() reads the numbers found and pick()
 * chooses one; checks on fields, lines and locks follow once the dialog has ended. Open-locks live
 * in TempTable, which the tests that take vouchers over empty between rounds.
 */
#include "SalesVoucherFixture.h"

#include "sales/SalesTakeOverDialog.h"
#include "sales/TForm_xsgl_bjd.h"
#include "sales/TForm_xsgl_dbd.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_jd.h"
#include "schema/RightsCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

// One row for each kind: its window, its parked and booked radios (no
// booked radio: booked vouchers are never reopened), whether the take-over
// loads the repayment date and whether it brings the return reason.
struct KindCase {
    const char* prefix;
    std::function<std::unique_ptr<SalesVoucherWindow>()> open;
    const char* parkedCaption;
    // Null means that the dialog of this kind has no R_ck at all, so a test must look at this
    // field before it touches that radio.
    const char* bookedCaption;
    bool loadsRepayment;
    bool bringsReason;
};

const KindCase kKinds[] = {
    {"XS", [] { return std::make_unique<TForm_xsgl_xsd>(); }, "己暂存", "己销售", true, false},
    {"BJ", [] { return std::make_unique<TForm_xsgl_bjd>(); }, "己暂存", "己报价", false, false},
    {"DB", [] { return std::make_unique<TForm_xsgl_dbd>(); }, "己暂存", "己调拨", true, false},
    {"TH", [] { return std::make_unique<TForm_xsgl_thd>(); }, "暂存", nullptr, false, true},
};

class SalesTakeOverTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        dictionaryItem(u"发票类型"_s, u"增值税发票"_s, u"17"_s, u"1"_s);
        dictionaryItem(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
        // The vouchers of earlier() carry this payment kind and its flag 0. 现金 has the flag 1, so
        // a check on the header can tell a loaded payment kind from the other one.
        dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s);
    }

    // Earlier vouchers of the kind, one per state, dated today.
    void earlier(const QString& prefix)
    {
        const auto voucher = [&](const QString& number, const QString& state) {
            // Repayment date and return reason are written for every kind, also for those that do
            // not load them. That way a test can see that such a window leaves them alone, and not
            // just that there was nothing to load.
            header(number, state, {{"khmc", "华通汽修"}, {"khmc_jm", "HTQX"}, {"khdm", "K01"}, {"fkfs", "欠款"},
                                   {"fkfs_bs", "0"}, {"fplx", "增值税发票"}, {"sl", 17}, {"ywrq", "2024-03-15"},
                                   {"ywy", "李四"}, {"bz", "老单"}, {"hkbs", "1"}, {"hkrq", "2024-04-01"},
                                   {"thyy", "质量问题"}});
            line(number, 2, 10);
        };
        voucher(prefix + u"-P"_s, u"1"_s);
        voucher(prefix + u"-B"_s, u"2"_s);
        voucher(prefix + u"-A"_s, u"3"_s);
    }

    // Opens the take-over of the window and lets the test drive it.
    void takeOver(SalesVoucherWindow& w, const std::function<void(SalesTakeOverDialog&)>& drive)
    {
        bool shown = false;
        platform().onModal<SalesTakeOverDialog>([&](SalesTakeOverDialog& d) {
            shown = true;
            drive(d);
            if (d.isVisible()) d.reject();
        });
        QTest::keyClick(w.partnerName, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(shown);
    }

    static QStringList listed(SalesTakeOverDialog& d)
    {
        QStringList numbers;
        for (int row = 0; row < d.GridEh_zc->recordCount(); ++row) numbers << d.GridEh_zc->value(row, u"ywdh"_s).toString();
        return numbers;
    }

    // The number has to be in the list already, so a search must come first. If it is not there,
    // the current row stays as it was and the double click applies to that one.
    static void pick(SalesTakeOverDialog& d, const QString& number)
    {
        for (int row = 0; row < d.GridEh_zc->recordCount(); ++row)
            if (d.GridEh_zc->value(row, u"ywdh"_s).toString() == number) d.GridEh_zc->setCurrentRow(row);
        d.GridEh_zcDblClick();
    }
};

TEST_P(SalesTakeOverTest, EachKindListsItsVouchersByTheRadiosAndTheirRights)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        const QString prefix = QString::fromLatin1(k.prefix);
        // Vouchers of the kinds already done stay in the tables. From the second kind on, a list
        // that must equal one number therefore also has to leave out the other prefixes.
        earlier(prefix);
        for (const bool withRights : {true, false}) {
            QString rights = schema::allRightsString();
            // Both rights go at once, so this round shows that R_ck and R_wsh are closed without
            // them, not which right belongs to which radio.
            if (!withRights) rights.remove(u"*qx861@"_s).remove(u"*QX862@"_s, Qt::CaseInsensitive);
            setRights(rights);
            auto w = k.open();
            w->show();
            takeOver(*w, [&](SalesTakeOverDialog& d) {
                EXPECT_EQ(d.windowTitle(), u"旧单转入"_s);
                EXPECT_EQ(d.R_zc->text(), QString::fromUtf8(k.parkedCaption));
                // The first date starts one day before the 15 March of the vouchers, so they are
                // found without changing the dates.
                EXPECT_EQ(d.rq1->date(), QDate(2024, 3, 14));
                EXPECT_TRUE(d.R_zc->isChecked());
                EXPECT_EQ(d.R_wsh->isEnabled(), withRights);
                // The first search goes through the key and the later ones through the button's
                // handler, so both ways are covered.
                QTest::keyClick(&d, Qt::Key_F1);
                EXPECT_EQ(listed(d), QStringList{prefix + u"-P"_s});
                if (k.bookedCaption) {
                    EXPECT_EQ(d.R_ck->text(), QString::fromUtf8(k.bookedCaption));
                    EXPECT_EQ(d.R_ck->isEnabled(), withRights);
                    // setChecked also works on a disabled radio. Without the rights the search
                    // must therefore not trust the radio alone: it still lists the parked voucher.
                    d.R_ck->setChecked(true);
                    d.Btn_saveClick();
                    EXPECT_EQ(listed(d), withRights ? QStringList{prefix + u"-B"_s} : QStringList{prefix + u"-P"_s});
                } else {
                    EXPECT_EQ(d.R_ck, nullptr);
                }
                d.R_wsh->setChecked(true);
                d.Btn_saveClick();
                EXPECT_EQ(listed(d), withRights ? QStringList{prefix + u"-A"_s} : QStringList{prefix + u"-P"_s});
                // Only the first date ticked: that day only.
                d.rq2_check->setChecked(false);
                d.rq1->setDate(QDate(2024, 3, 16));
                d.Btn_saveClick();
                EXPECT_TRUE(listed(d).isEmpty());
            });
            w->close();
        }
    }
}

// The order decides what a refusal leaves behind. If the window let go of its own lock first and
// the chosen voucher turned out to be held, it would go on showing its own voucher with no lock on
// it.
TEST_P(SalesTakeOverTest, ATakeOverTakesTheChosenLockFirstAndLetsGoOfTheWindowsOwnAfter)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        const QString prefix = QString::fromLatin1(k.prefix);
        earlier(prefix);
        lockElsewhere(prefix + u"-A"_s);
        auto w = k.open();
        w->show();
        const QString own = w->ywdh->text();
        // Remembered before any take-over: a kind that does not load the repayment date must still
        // show this one afterwards and not the 1 April of the voucher.
        const QDate picker = w->hkrq->date();
        ASSERT_EQ(lockHolder(own), context().WorkstationIP);

        // Held elsewhere: refused; the window stays on its own voucher with its lock.
        takeOver(*w, [&](SalesTakeOverDialog& d) {
            d.R_wsh->setChecked(true);
            d.Btn_saveClick();
            // The answer has to stand ready before pick(), because the question comes up inside
            // the double click.
            platform().answer(MessageAnswer::Yes, u"是否确定转入业务单号为【"_s + prefix + u"-A】的单据?"_s);
            pick(d, prefix + u"-A"_s);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(platform().messageTexts().last(),
                  u"客户名称:华通汽修\n\n业务单号:"_s + prefix + u"-A\n\n的单据己经被用户打开,您不能再打开此单据!"_s);
        EXPECT_EQ(w->ywdh->text(), own);
        EXPECT_EQ(lockHolder(own), context().WorkstationIP);
        // State 0 marks the window's own row as a mere placeholder. It must survive the refusal
        // and is gone after the granted take-over below.
        EXPECT_EQ(headerRow(own).value("rk_bs").toString(), u"0"_s);

        // Granted: the chosen voucher with its lock; the window's own released and its placeholder gone.
        // A kind with booked vouchers takes over a booked one, the return a parked one.
        const QString chosen = prefix + (k.bookedCaption ? u"-B"_s : u"-P"_s);
        takeOver(*w, [&](SalesTakeOverDialog& d) {
            // A kind without booked vouchers needs no click here, since the dialog opens with the
            // parked radio checked.
            if (k.bookedCaption) d.R_ck->setChecked(true);
            d.Btn_saveClick();
            platform().answer(MessageAnswer::Yes);
            pick(d, chosen);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(w->ywdh->text(), chosen);
        EXPECT_EQ(lockHolder(chosen), context().WorkstationIP);
        EXPECT_EQ(lockHolder(own), QString());
        EXPECT_TRUE(headerRow(own).isEmpty());
        EXPECT_EQ(w->takeOverCaption(), u"取消转入"_s);
        EXPECT_EQ(w->partnerName->text(), u"华通汽修"_s);
        EXPECT_EQ(w->picked.code, u"K01"_s);
        EXPECT_EQ(w->fkfs->currentText(), u"欠款"_s);
        EXPECT_EQ(w->document().header().paymentFlag, u"0"_s);
        EXPECT_EQ(w->bz->text(), u"老单"_s);
        EXPECT_EQ(w->lineGrid->recordCount(), 1);
        EXPECT_EQ(w->hkrq_bs->isChecked(), k.loadsRepayment);
        EXPECT_EQ(w->hkrq->date(), k.loadsRepayment ? QDate(2024, 4, 1) : picker);
        // Looked up by object name because just one kind has this box. The assertion works both
        // ways: the box must exist for the return and must be absent from the others.
        auto* reason = w->findChild<QComboBox*>(u"thyy"_s);
        ASSERT_EQ(reason != nullptr, k.bringsReason);
        if (reason) {
            EXPECT_EQ(reason->currentText(), u"质量问题"_s);
        }
        w->close();
        // The lock written for the other workstation does not go away when the window closes, so
        // the table is emptied before the next kind.
        db().exec(u"DELETE FROM TempTable"_s);
    }
}

// The kinds that show a customer's arrears: a parked or a booked voucher
// taken over shows its own customer's, not the last picked one's nor none.
TEST_P(SalesTakeOverTest, ATakeOverShowsTheTakenOverCustomersArrears)
{
    customer(u"华通汽修"_s, {{"bm", "K01"}, {"mc_jm", "HTQX"}});
    // Arrears are the total less what was received: 300 - 100 = 200. The booked row of 远大车行 below
    // gives 80, and its state 4 counts too.
    header(u"XS-OWE"_s, u"2"_s, {{"khmc", "华通汽修"}, {"zjje", 300}, {"yisje", 100}});
    header(u"XS-OWE2"_s, u"4"_s, {{"khmc", "远大车行"}, {"zjje", 80}});
    for (const KindCase& k : kKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        if (prefix != u"XS"_s && prefix != u"DB"_s) continue;
        SCOPED_TRACE(k.prefix);
        const auto voucher = [&](const QString& number, const QString& state, const char* customer) {
            header(number, state, {{"khmc", customer}, {"fkfs", "欠款"}, {"fkfs_bs", "0"}, {"fplx", "增值税发票"},
                                   {"sl", 17}, {"ywrq", "2024-03-15"}, {"zjje", 20}});
            line(number, 2, 10);
        };
        voucher(prefix + u"-P"_s, u"1"_s, "远大车行");
        voucher(prefix + u"-B"_s, u"2"_s, "华通汽修");
        // 华通汽修 owes 200, and 20 on each booked voucher of a kind so far.
        const QString owed = prefix == u"XS"_s ? u"￥220.00"_s : u"￥240.00"_s;
        for (const bool booked : {false, true}) {
            SCOPED_TRACE(booked ? "booked" : "parked");
            auto w = k.open();
            w->show();
            w->activateWindow();
            // The pick below drives the partner list from the focused field, and keyboard focus
            // takes effect only in an active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            // The parked round starts from another customer's amount, so a label that is not
            // refreshed would keep 华通汽修's figure. The booked round picks nobody first, so a label
            // that is never filled shows up there.
            if (!booked) {
                // The last pick: 华通汽修 and its arrears.
                w->partnerName->setFocus();
                w->partnerName->setText(u"HTQX"_s);
                ASSERT_TRUE(w->partnerList->isVisible());
                QTest::keyClick(w->partnerName, Qt::Key_Down);
                QTest::keyClick(w->partnerList->view(), Qt::Key_Return);
                ASSERT_EQ(w->L_qkze->text(), owed);
            }
            takeOver(*w, [&](SalesTakeOverDialog& d) {
                if (booked) d.R_ck->setChecked(true);
                d.Btn_saveClick();
                platform().answer(MessageAnswer::Yes);
                pick(d, prefix + (booked ? u"-B"_s : u"-P"_s));
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(w->partnerName->text(), booked ? u"华通汽修"_s : u"远大车行"_s);
            EXPECT_EQ(w->L_qkze->text(), booked ? owed : u"￥80.00"_s);
            w->close();
            db().exec(u"DELETE FROM TempTable"_s);
        }
    }
}

// Every kind: a window showing lines of its own voucher shows the lines of
// the voucher it takes over, not its own.
TEST_P(SalesTakeOverTest, ATakeOverIntoAWindowShowingLinesShowsTheChosenVouchersLines)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        const QString prefix = QString::fromLatin1(k.prefix);
        const QString chosen = prefix + u"-P"_s;
        earlier(prefix);
        auto w = k.open();
        w->show();
        const QString own = w->ywdh->text();
        // Turns the empty placeholder into a parked voucher, so that it is a real voucher with
        // lines that has to outlast the take-over.
        db().exec(u"UPDATE XSGL001 SET rk_bs = '1' WHERE ywdh = :n"_s, {{"n", own}});
        // Two lines with another part name, against the single 刹车片 line of the chosen voucher:
        // count, number and name each give away a grid that was not reloaded.
        line(own, 1, 3, {{"pjmc", "机油滤芯"}});
        line(own, 4, 3, {{"pjmc", "机油滤芯"}});
        // The lines were written straight to the table behind the window's back, so the grid has
        // to be told to read them.
        w->reloadLines();
        ASSERT_EQ(w->lineGrid->recordCount(), 2);
        takeOver(*w, [&](SalesTakeOverDialog& d) {
            d.Btn_saveClick();
            platform().answer(MessageAnswer::Yes);
            pick(d, chosen);
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(w->ywdh->text(), chosen);
        ASSERT_EQ(w->lineGrid->recordCount(), 1);
        EXPECT_EQ(w->lineGrid->value(u"ywdh"_s).toString(), chosen);
        EXPECT_EQ(w->lineGrid->value(u"pjmc"_s).toString(), u"刹车片"_s);
        // The own lines leave the grid but stay stored.
        EXPECT_EQ(lines(own), 2);
        w->close();
        db().exec(u"DELETE FROM TempTable"_s);
    }
}

}  // namespace

AXLE_ON_BOTH_ENGINES(SalesTakeOverTest);

}  // namespace axle::test
