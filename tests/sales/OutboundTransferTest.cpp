/*
 * Checks outbound transfers at three points: the number series, the price offered for a new line,
 * and the amounts stored at the issue. The offer test feeds earlier vouchers into the database and
 * reads the proposal from the add dialog, which it then rejects. The amount test connects the
 * issue dialog's callback to the real issue function, so what was typed can be compared with the
 * stored header and the stock. Modal handlers have to be registered before the key press that
 * opens their dialog.
 */
#include "SalesVoucherFixture.h"

#include "common/BusinessNumber.h"
#include "sales/SalesIssue.h"
#include "sales/SalesKindDialogs.h"
#include "sales/SalesLineEntry.h"
#include "sales/TForm_xsgl_dbd.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

class OutboundTransferTest : public SalesVoucherTest {};

TEST_P(OutboundTransferTest, TransfersRunTheirOwnNumberSeries)
{
    const QString first = NextBusinessNumber(u"XSGL001"_s, u"DB"_s);
    EXPECT_TRUE(first.startsWith(u"DB-"_s));
    // An XS number is drawn in between to show that it does not advance the DB series.
    NextBusinessNumber(u"XSGL001"_s, u"XS"_s);
    const QString second = NextBusinessNumber(u"XSGL001"_s, u"DB"_s);
    // One digit is split off and compared, so the check relies on the first number not ending in
    // 9.
    EXPECT_EQ(second.left(second.size() - 1), first.left(first.size() - 1));
    EXPECT_EQ(second.right(1).toInt(), first.right(1).toInt() + 1);
}

// What the add dialog offers for a stock row (dbdj 9, xsdj 20) to 华通汽修.
struct OfferCase {
    const char* name;
    const char* earlier;  // number of an earlier voucher with that row, "" for none
    // The rk_bs of the earlier header. The cases treat "4" as booked, "1" as parked and "3" as
    // awaiting audit; a price is taken over from a booked transfer to the same customer.
    const char* state;
    double price;
    const char* customer;  // of the window
    const char* offered;
};

const OfferCase kOffers[] = {
    {"never transferred: the transfer price", "", "", 0, "华通汽修", "9"},
    {"sold before: still the transfer price", "XS-0100", "2", 30, "华通汽修", "9"},
    {"a booked transfer: its price", "DB-0100", "4", 12.5, "华通汽修", "12.5"},
    {"a parked transfer does not count", "DB-0100", "1", 12.5, "华通汽修", "9"},
    {"awaiting audit does not count", "DB-0100", "3", 12.5, "华通汽修", "9"},
    {"no customer: the transfer price", "DB-0100", "2", 12.5, "", "9"},
};

TEST_P(OutboundTransferTest, ANewLineIsOfferedTheLastTransferPriceOrElseTheTransferPrice)
{
    // The two prices differ, so an offer of 20 would reveal a fallback to the sales price.
    const qint64 row = insert(u"KCGL001"_s, {{"pjmc", "刹车片"}, {"ck", "总库"}, {"sl", 10}, {"dbdj", 9}, {"xsdj", 20}});
    for (const OfferCase& c : kOffers) {
        SCOPED_TRACE(c.name);
        db().exec(u"DELETE FROM XSGL002"_s);
        if (*c.earlier) {
            header(QString::fromUtf8(c.earlier), QString::fromUtf8(c.state), {{"khmc", "华通汽修"}});
            line(QString::fromUtf8(c.earlier), 1, c.price, {{"glkc_id", row}});
        }
        TForm_xsgl_dbd w;
        w.show();
        w.partnerName->setText(QString::fromUtf8(c.customer));
        // The condition narrows the stock grid to this one row, so Return acts on it.
        w.lineEntry().showStock(BoundCondition{u"SELECT * FROM KCGL001 WHERE id = :id"_s, {{"id", row}}});
        // Stays empty if the add dialog never opens, which makes the comparison below fail.
        QString offered;
        platform().onModal<TForm_xsgl_dbd_add>([&](TForm_xsgl_dbd_add& d) {
            offered = d.dj->text();
            d.reject();
        });
        QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Return);
        EXPECT_EQ(offered, QString::fromUtf8(c.offered));
        w.close();
        // DB-0100 is used by several cases, so its header has to go before the next one inserts it
        // again. The lines are cleared at the top of the loop.
        db().exec(u"DELETE FROM XSGL001"_s);
    }
}

// A typed amount due above total − discount + freight: the received amount
// may go up to it, and the due stored is the due it was checked against.
TEST_P(OutboundTransferTest, ATypedAmountDueIsTheDueStored)
{
    const qint64 row = stock(10);
    header(u"DB-0001"_s, u"1"_s);
    line(u"DB-0001"_s, 2, 50, {{"glkc_id", row}, {"ck_dd", "0"}});
    std::vector<SalesIssueChoice> chosen;
    // The callback issues with the amounts the dialog hands over, so the stored header shows what
    // the dialog really passed on.
    TForm_xsgl_dbd_js dialog({100_money, u"0"_s, 17_money}, [&](const SalesIssueChoice& choice) {
        chosen.push_back(choice);
        issueSalesVoucher(db(), context(), outboundTransferKind(), voucherHeader(u"DB-0001"_s), choice.amounts,
                          choice.mode, clockTime());
        return true;
    });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"调拨开单"_s);
    EXPECT_FALSE(dialog.ysje->isReadOnly());
    // The freight goes in first because changing it recalculates the due, here 100 + 5 = 105.00.
    // The due is typed afterwards so that it stands.
    dialog.yfyf->setText(u"5"_s);
    EXPECT_EQ(dialog.ysje->text(), u"105.00"_s);
    dialog.ysje->setText(u"120"_s);
    dialog.bcsk->setText(u"120"_s);
    dialog.Btn_1->click();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(platform().messages().empty());
    const Row h = headerRow(u"DB-0001"_s);
    EXPECT_DOUBLE_EQ(h.value("ysje").toDouble(), 120);
    EXPECT_DOUBLE_EQ(h.value("yisje").toDouble(), 120);
    // The discount absorbs the difference: 100 + 5 - 120 = -15, so total, discount and freight
    // still add up to the stored due.
    EXPECT_DOUBLE_EQ(h.value("yhje").toDouble(), -15);
    EXPECT_DOUBLE_EQ(stockOf(row), 8);

    // Above the typed due: refused.
    TForm_xsgl_dbd_js again({100_money, u"0"_s, 17_money}, [&](const SalesIssueChoice&) { return true; });
    again.show();
    // 95 lies above the typed due of 90 but below the calculated 100, so a refusal proves that the
    // typed value is the limit.
    again.ysje->setText(u"90"_s);
    again.bcsk->setText(u"95"_s);
    again.Btn_1->click();
    EXPECT_EQ(platform().messageTexts(), QStringList{vouchers::kReceivedNowTexts.aboveDue});
}

}  // namespace

AXLE_ON_BOTH_ENGINES(OutboundTransferTest);

}  // namespace axle::test
