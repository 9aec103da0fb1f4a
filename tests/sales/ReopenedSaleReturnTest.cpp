#include "SalesVoucherFixture.h"

#include "platform/DataGrid.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLineDialogs.h"
#include "sales/SalesLines.h"
#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesTakeOver.h"
#include "sales/SalesTakeOverDialog.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/UrgentParts.h"

#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;
using vouchers::IssueMode;

const QString kReturn = u"TH-0001"_s;

// A booked sale (or transfer) of 5 from a row of 10 and of 3 from another
// row of 10, a return of 2 of the first line posted against it, and the sale
// reopened by the take-over of a booked voucher.
class ReopenedSaleReturnTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        platform().setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
    }

    static vouchers::LineValues fields(double sl)
    {
        return {{.pjbm = u"P-1"_s, .pjmc = u"刹车片"_s, .sl = Money::fromDouble(sl), .price = 20_money}};
    }

    void sellReturnAndReopen(const SalesVoucherKind& kind)
    {
        sale = kind.prefix + u"-0001"_s;
        returnedRow = stock(10);
        keptRow = stock(10);
        header(sale, u"0"_s);
        returned = addSalesLine(db(), context(), kind, voucherHeader(sale), returnedRow, fields(5)).id();
        kept = addSalesLine(db(), context(), kind, voucherHeader(sale), keptRow, fields(3)).id();
        issueSalesVoucher(db(), context(), kind, voucherHeader(sale), issueAmounts(160, 0, 0, 0, 0), IssueMode::Direct, clockTime());

        header(kReturn, u"0"_s);
        vouchers::VoucherHeader back = voucherHeader(kReturn);
        back.repayment.reset();
        addSalesReturnLine(db(), context(), back, returned, {2_money, 18_money, u"总库"_s, u"0"_s, u"坏了"_s}, clockTime());
        issueSalesReturn(db(), context(), back, {36_money, 0_money, 36_money, 0_money, 0_money}, IssueMode::Direct, clockTime());
        ASSERT_DOUBLE_EQ(stockOf(returnedRow), 7);
        ASSERT_EQ(soldLineReturnable(db(), context(), returned), 3_money);

        const QString own = kind.prefix + u"-0009"_s;
        header(own, u"0"_s);
        lockHere(own);
        ASSERT_TRUE(takeOverSalesVoucher(db(), context(), {VoucherState::Posted, VoucherState::Audited}, own, sale));
    }

    double returnable(qint64 line)
    {
        return db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", line}}).toDouble();
    }
    double quantity(qint64 line)
    {
        return db().scalar(u"SELECT sl FROM XSGL002 WHERE id = :id"_s, {{"id", line}}).toDouble();
    }
    double returnedSoFar(qint64 line)
    {
        return db().scalar(u"SELECT sl_yt FROM VIEW_XSGL001_JOIN_XSGL002 WHERE id = :id"_s, {{"id", line}}).toDouble();
    }

    template <class Refused>
    QString refusalOf(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const Refused& refused) {
            return refused.text();
        }
        return {};
    }

    QString sale;
    qint64 returnedRow = 0, keptRow = 0, returned = 0, kept = 0;
};

// What came back stays returned through edits, and the line and its voucher
// stay while the return names them; the other line goes as before.
TEST_P(ReopenedSaleReturnTest, WhatWasReturnedStaysReturned)
{
    for (const SalesVoucherKind* kind : {&salesKind(), &outboundTransferKind()}) {
        SCOPED_TRACE(kind->prefix.toStdString());
        for (const char* table : {"XSGL001", "XSGL002", "KCGL001", "TempTable"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
        sellReturnAndReopen(*kind);
        const vouchers::VoucherHeader h = voucherHeader(sale);

        editSalesLine(db(), context(), *kind, h, returned, fields(4));
        EXPECT_DOUBLE_EQ(quantity(returned), 4);
        EXPECT_DOUBLE_EQ(returnable(returned), 2);
        EXPECT_DOUBLE_EQ(returnedSoFar(returned), 2);
        EXPECT_DOUBLE_EQ(stockOf(returnedRow), 7);

        EXPECT_EQ(refusalOf<SalesLineRefused>([&] { editSalesLine(db(), context(), *kind, h, returned, fields(1)); }),
                  u"[出库数量:1] 小于 [己退数量:2],不能修改!"_s);
        EXPECT_DOUBLE_EQ(quantity(returned), 4);
        EXPECT_DOUBLE_EQ(returnable(returned), 2);

        EXPECT_EQ(refusalOf<SalesLineRefused>([&] { deleteSalesLine(db(), context(), *kind, sale, returned); }),
                  u"此配件己有退货单[TH-0001],不能删除!"_s);
        EXPECT_DOUBLE_EQ(quantity(returned), 4);
        EXPECT_DOUBLE_EQ(stockOf(returnedRow), 7);

        EXPECT_EQ(refusalOf<VoidRefused>([&] { voidSalesVoucher(db(), context(), *kind, sale); }),
                  u"此单据己有退货单[TH-0001],不能作废!"_s);
        EXPECT_EQ(lines(sale), 2);
        EXPECT_FALSE(headerRow(sale).isEmpty());
        EXPECT_DOUBLE_EQ(stockOf(returnedRow), 7);
        EXPECT_DOUBLE_EQ(stockOf(keptRow), 7);
        EXPECT_TRUE(logDescriptions().filter(u"作废"_s).isEmpty());

        // The line no return names goes, giving back what it took.
        EXPECT_TRUE(deleteSalesLine(db(), context(), *kind, sale, kept));
        EXPECT_DOUBLE_EQ(stockOf(keptRow), 10);

        // Issued again: of the 4 sold now, 2 came back and 2 can still come back.
        issueSalesVoucher(db(), context(), *kind, h, issueAmounts(80, 0, 0, 0, 0), IssueMode::Direct, clockTime());
        EXPECT_DOUBLE_EQ(stockOf(returnedRow), 8);
        EXPECT_EQ(soldLineReturnable(db(), context(), returned), 2_money);

        // Down to exactly what came back: nothing more to return.
        editSalesLine(db(), context(), *kind, h, returned, fields(2));
        EXPECT_DOUBLE_EQ(returnable(returned), 0);
        EXPECT_DOUBLE_EQ(returnedSoFar(returned), 2);
    }
}

// The urgent-line edit keeps what came back the same way.
TEST_P(ReopenedSaleReturnTest, TheUrgentLineEditKeepsWhatCameBack)
{
    const QString number = u"XS-0001"_s;
    header(number, u"1"_s);
    const qint64 urgent = line(number, 5, 20, {{"glkc_id", 0}, {"ck_dd", "2"}, {"rk_bs", "1"}, {"sl_1", 5},
                                               {"sl_yk", 5}, {"sl_kt", 3}});
    vouchers::LineValues e;
    e.pjmc = u"大灯"_s;
    e.sl = Money::fromDouble(4);
    e.price = Money::fromDouble(20);
    editUrgentLine(db(), context(), number, urgent, e);
    EXPECT_DOUBLE_EQ(quantity(urgent), 4);
    EXPECT_DOUBLE_EQ(returnable(urgent), 2);
    e.sl = Money::fromDouble(1.5);
    EXPECT_EQ(refusalOf<UrgentPartRefused>([&] { editUrgentLine(db(), context(), number, urgent, e); }),
              u"[出库数量:1.5] 小于 [己退数量:2],不能修改!"_s);
    EXPECT_DOUBLE_EQ(quantity(urgent), 4);
    EXPECT_EQ(refusalOf<UrgentPartRefused>([&] { editUrgentLine(db(), context(), number, urgent + 99, e); }),
              kUrgentLineGone);
}

// Only a posted return holds the line: a return still parked does not.
TEST_P(ReopenedSaleReturnTest, AReturnNotYetPostedDoesNotHoldTheLine)
{
    const QString number = u"XS-0001"_s;
    const qint64 row = stock(5);
    header(number, u"1"_s);
    const qint64 sold = line(number, 5, 20, {{"glkc_id", row}, {"rk_bs", "1"}, {"sl_1", 5}, {"sl_yk", 5}, {"sl_kt", 5}});
    header(kReturn, u"1"_s);
    line(kReturn, 2, 18, {{"ywdh_bj", number}, {"glth_id", sold}, {"glkc_id", row}, {"rk_bs", "0"}});
    header(u"TH-0002"_s, u"2"_s);
    line(u"TH-0002"_s, 1, 18, {{"ywdh_bj", u"XS-0002"_s}, {"glth_id", sold}, {"rk_bs", "1"}});  // another sale's line
    EXPECT_TRUE(deleteSalesLine(db(), context(), salesKind(), number, sold));
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
}

// The window: the reopened sale's returned line is neither deleted nor
// lowered below what came back, and the messages say why.
TEST_P(ReopenedSaleReturnTest, TheWindowSaysWhyTheReturnedLineStays)
{
    dictionaryItem(u"发票类型"_s, u"增值税发票"_s, u"17"_s, u"1"_s);
    dictionaryItem(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
    context().Parameters.ckslsz = u"Y"_s;
    sellReturnAndReopen(salesKind());
    db().exec(u"DELETE FROM TempTable"_s);
    db().exec(u"UPDATE XSGL001 SET ywrq = '2024-03-14' WHERE ywdh = :n"_s, {{"n", sale}});

    auto w = std::make_unique<TForm_xsgl_xsd>();
    w->show();
    platform().onModal<SalesTakeOverDialog>([&](SalesTakeOverDialog& d) {
        d.R_ck->setChecked(true);
        d.Btn_saveClick();
        platform().answer(MessageAnswer::Yes);
        for (int r = 0; r < d.GridEh_zc->recordCount(); ++r)
            if (d.GridEh_zc->value(r, u"ywdh"_s).toString() == sale) d.GridEh_zc->setCurrentRow(r);
        d.GridEh_zcDblClick();
        if (d.isVisible()) d.reject();
    });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(w->ywdh->text(), sale);
    ASSERT_EQ(w->lineGrid->recordCount(), 2);
    w->lineGrid->setCurrentRow(0);
    ASSERT_EQ(w->lineGrid->value(u"id"_s).toLongLong(), returned);

    platform().onModal<TForm_xsgl_xsd_edit>([](TForm_xsgl_xsd_edit& d) {
        d.sl->setText(u"1"_s);
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    QTest::keyClick(w->lineGrid->view(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(platform().messageTexts().last(), u"[出库数量:1] 小于 [己退数量:2],不能修改!"_s);
    EXPECT_DOUBLE_EQ(quantity(returned), 5);
    EXPECT_DOUBLE_EQ(returnable(returned), 3);

    platform().answer(MessageAnswer::Yes, kDeleteLineQuestion);
    QTest::keyClick(w->lineGrid->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(platform().messageTexts().last(), u"此配件己有退货单[TH-0001],不能删除!"_s);
    EXPECT_EQ(w->lineGrid->recordCount(), 2);
    EXPECT_DOUBLE_EQ(stockOf(returnedRow), 7);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(ReopenedSaleReturnTest);

}  // namespace axle::test
