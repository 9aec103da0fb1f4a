// The purchase road of a fresh shop: the clerk signs in, receives parts from a
// new supplier on two receipts (partly paid at the first issue), the stock
// holds them at their moving average cost, part of the first receipt goes
// back to the supplier on credit, the supplier is paid what is still owed,
// and the receipt statistics follow the payment state throughout.

#include "RoadFixture.h"

#include "purchasing/PurchaseVoucherKind.h"
#include "purchasing/ReturnLineDialogs.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/ReturnPosting.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "purchasing/TForm_jhgl_thd_js.h"
#include "purchasing/TForm_jhgl_thd_pjcx.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;

class ReceiptRoadTest : public RoadTest<Payables> {
protected:
    // Returns sl of the receipt's line of the part to the supplier at its
    // purchase price, from the store it came into, on credit; returns the
    // return's number.
    QString returnToSupplier(Way way, const QString& receipt, const QString& pjmc, double sl)
    {
        const Row source =
            db().rows(u"SELECT id, jhdj FROM JHGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n AND pjmc = :p"_s,
                      {{u"t"_s, kTenantCode}, {u"n"_s, receipt}, {u"p"_s, pjmc}})
                .front();
        return way == Way::Windows ? returnInWindow(source, sl) : returnByFunctions(source, sl);
    }

    QString returnInWindow(const Row& source, double sl)
    {
        using namespace purchasing;
        QString number;
        throughMenu<TForm_jhgl_thd>("J3_7", [&](TForm_jhgl_thd& w) {
            number = w.ywdh->text();
            w.partnerName->setText(kSupplier);
            w.fkfs->setCurrentIndex(w.fkfs->findText(kOnCredit));
            // Insert queries the supplier's purchase lines; Enter on the source line adds it.
            platform().onModal<TForm_jhgl_thd_pjcx>([](TForm_jhgl_thd_pjcx& d) { click(d.Btn_cx); });
            QTest::keyClick(w.GridEh_source->view(), Qt::Key_Insert);
            int picked = -1;
            for (int row = 0; row < w.GridEh_source->recordCount(); ++row)
                if (w.GridEh_source->value(row, u"id"_s) == source.value(u"id"_s)) picked = row;
            ASSERT_GE(picked, 0);
            w.GridEh_source->setCurrentRow(picked);
            platform().answer(MessageAnswer::Yes, kStoreQuestion);
            platform().onModal<TForm_jhgl_thd_add>([&](TForm_jhgl_thd_add& d) {
                d.sl->setText(QString::number(sl));
                QTest::keyClick(&d, Qt::Key_F1);
            });
            QTest::keyClick(w.GridEh_source->view(), Qt::Key_Return);
            w.thyy->setCurrentText(kReason);
            issueAtOnce<TForm_jhgl_thd_js>(w);
            w.close();
        });
        return number;
    }

    QString returnByFunctions(const Row& source, double sl)
    {
        using namespace purchasing;
        const QString number = NextBusinessNumber(u"JHGL001"_s, returnKind().prefix);
        VoucherOpenLock lock(db(), context(), VoucherFamily::Purchase);
        lock.take(number, kSupplier);
        vouchers::VoucherHeader h;
        h.ywdh = number;
        h.ywrq = platform().today();
        h.partner = kSupplier;
        h.paymentKind = kOnCredit;
        h.paymentFlag = u"0"_s;
        h.invoiceKind = kInvoice;
        h.clerk = context().CurrentUserName;
        h.reason = kReason;
        h.total = addReturnLine(db(), context(), h, source.value(u"id"_s).toLongLong(),
                                {Money::fromDouble(sl), Money::fromVariant(source.value(u"jhdj"_s)), kStore, u"0"_s, {}});
        issuePurchaseVoucher(db(), context(), h, {}, IssueMode::Direct, clockTime(), th_stock_js);
        lock.release(number);
        return number;
    }

    // The return line's question on the store the goods leave from.
    const QString kStoreQuestion =
        u"您指定的仓库为[总库],此仓库的标识为:0\n\n0-配件库 CCK-残次库 SBK-三包库\n\n您确认要从指定的仓库中退回此配件吗?"_s;

    void receiptRoad(Way way)
    {
        SCOPED_TRACE(wayName(way));
        signIn(way);
        ASSERT_EQ(context().CurrentUserName, kClerk);
        EXPECT_EQ(context().TenantCode, kTenantCode);

        const QString first = receive(way, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 4, 25}, {u"P-2"_s, u"机油滤芯"_s, 10, 12.5}}, 25});
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 4@25"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        const QString second = receive(way, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 2, 31}}, 0});
        ASSERT_NE(first, second);
        // (4 x 25 + 2 x 31) / 6 = 27.
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 6@27"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        EXPECT_EQ(suppliers(), QStringList{u"东风配件/DFPJ"_s});

        // 225 less the 25 paid at the issue, and the whole of the second.
        EXPECT_EQ(owed(kSupplier), (QStringList{first + u":200.00"_s, second + u":62.00"_s}));
        EXPECT_EQ(statistics(way, kSupplier, u"部分付款"_s), QStringList{first});
        EXPECT_EQ(statistics(way, kSupplier, u"尚未付款"_s), QStringList{second});
        EXPECT_EQ(statistics(way, kSupplier, u"全部付清"_s), QStringList{});

        // Two oil filters go back: the stock row gives them up at its cost,
        // the receipt's line can give back 8 more, and the return's 25 stands
        // against what is owed.
        const QString back = returnToSupplier(way, first, u"机油滤芯"_s, 2);
        ASSERT_TRUE(back.startsWith(u"RT"_s)) << back.toStdString();
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 6@27"_s, u"P-2 机油滤芯 总库 8@12.5"_s}));
        EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM JHGL002 WHERE ywdh = :n AND pjmc = :p"_s,
                                     {{u"n"_s, first}, {u"p"_s, u"机油滤芯"_s}})
                             .toDouble(),
                         8);
        const Row returned = db().rows(u"SELECT rk_bs, zjje, thyy FROM JHGL001 WHERE ywdh = :n"_s, {{u"n"_s, back}}).front();
        EXPECT_EQ(returned.value(u"rk_bs"_s).toString(), u"2"_s);
        EXPECT_DOUBLE_EQ(returned.value(u"zjje"_s).toDouble(), 25);
        EXPECT_EQ(returned.value(u"thyy"_s).toString(), kReason);
        EXPECT_EQ(owed(kSupplier), (QStringList{first + u":200.00"_s, second + u":62.00"_s, back + u":-25.00"_s}));
        EXPECT_EQ(statistics(way, kSupplier, u"尚未付款"_s), (QStringList{second, back}));

        settleEverythingOwed(way, kSupplier);
        expectSettledInFull(way, kSupplier, {first, second, back}, 237);
        // Paying moves no stock.
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 6@27"_s, u"P-2 机油滤芯 总库 8@12.5"_s}));
        // Nothing went wrong on the way: the only boxes are the first receipt's
        // question on opening stock, the return line's on its store and the
        // question before paying.
        expectBoxes(way, {stock::kFirstPostingQuestion, kStoreQuestion, u"本次付款【￥237.00】您确定要付款吗？"_s});
    }
};

TEST_P(ReceiptRoadTest, ThroughTheWindows) { receiptRoad(Way::Windows); }

TEST_P(ReceiptRoadTest, ThroughTheFunctions) { receiptRoad(Way::Functions); }

}  // namespace

AXLE_ON_BOTH_ENGINES(ReceiptRoadTest);

}  // namespace axle::test
