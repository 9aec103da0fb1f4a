// The sales road of a fresh shop: the clerk signs in, parts are received on
// credit, part of them sold on credit to a new customer and issued at once
// (the sale takes its stock at the stock row's cost and leaves its amount in
// the receivables list), part of the sale comes back (its stock row takes it
// back at the same cost, the return's amount stands against the sale), the
// customer settles what is still owed, and the sales statistics follow the
// payment state throughout.

#include "RoadFixture.h"

#include "sales/SalesLineDialogs.h"
#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLineDialogs.h"
#include "sales/SalesReturnLines.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_thd_js.h"
#include "sales/TForm_xsgl_thd_pjcx.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_js.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;
const QString kCustomer = u"东方修理厂"_s;

// The return line's question on the store the part comes back to.
const QString kReturnStoreQuestion =
    u"您退回的仓库为[总库],此仓库的标识为:0\r\r0-配件库 CCK-残次库 SBK-三包库\r\r您确认要退回此配件到指定的仓库吗?"_s;

class SaleRoadTest : public RoadTest<Receivables> {
protected:
    // ---- sale ------------------------------------------------------------------------

    // Sells sl of the stock row's part at xsdj to the customer on credit,
    // receives `received` at the direct issue; returns the sale's number.
    QString sell(Way way, const QString& pjbm, double sl, double xsdj, double received)
    {
        return way == Way::Windows ? sellInWindow(pjbm, sl, xsdj, received)
                                   : sellByFunctions(kCustomer, pjbm, sl, xsdj, received);
    }

    QString sellInWindow(const QString& pjbm, double sl, double xsdj, double received)
    {
        using namespace sales;
        return onCreditInWindow<TForm_xsgl_xsd>("X4_1", [&](TForm_xsgl_xsd& w) {
            // Typing the code lists the stock rows; Enter on the row adds the line.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.pjbm->setFocus();
            QTest::keyClicks(w.pjbm, pjbm);
            EXPECT_EQ(w.GridEh_kc->recordCount(), 1);
            platform().onModal<TForm_xsgl_xsd_add>([&](TForm_xsgl_xsd_add& d) {
                d.sl->setText(QString::number(sl));
                d.dj->setText(QString::number(xsdj));
                click(d.Btn_1);
            });
            QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Return);
            issueAtOnce<TForm_xsgl_xsd_js>(w, [&](TForm_xsgl_xsd_js& d) { d.bcsk->setText(money(received)); });
        });
    }

    // ---- sales return ------------------------------------------------------------------

    // Returns sl of the sale's line at xsdj to the store it came from, on
    // credit (nothing refunded now); returns the return's number.
    QString returnPart(Way way, const QString& sale, double sl, double xsdj)
    {
        return way == Way::Windows ? returnInWindow(sale, sl, xsdj) : returnByFunctions(sale, sl, xsdj);
    }

    QString returnInWindow(const QString& sale, double sl, double xsdj)
    {
        using namespace sales;
        return onCreditInWindow<TForm_xsgl_thd>("X4_7", [&](TForm_xsgl_thd& w) {
            // Insert queries the customer's sold lines; Enter on the sale's line adds it.
            platform().onModal<TForm_xsgl_thd_pjcx>([](TForm_xsgl_thd_pjcx& d) { QTest::keyClick(&d, Qt::Key_F1); });
            QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Insert);
            ASSERT_EQ(w.GridEh_kc->recordCount(), 1);
            EXPECT_EQ(w.GridEh_kc->value(0, u"ywdh"_s).toString(), sale);
            platform().answer(MessageAnswer::Yes, kReturnStoreQuestion);
            platform().onModal<TForm_xsgl_thd_add>([&](TForm_xsgl_thd_add& d) {
                d.sl->setText(QString::number(sl));
                d.price->setText(QString::number(xsdj));
                QTest::keyClick(&d, Qt::Key_F1);
            });
            QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Return);
            w.thyy->setCurrentText(kReason);
            issueAtOnce<TForm_xsgl_thd_js>(w);
        });
    }

    QString returnByFunctions(const QString& sale, double sl, double xsdj)
    {
        vouchers::VoucherHeader header = customerHeader(sales::salesReturnKind(), kCustomer);
        if (header.ywdh.isEmpty()) return {};
        header.reason = kReason;
        const qint64 sold =
            db().scalar(u"SELECT id FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n ORDER BY id"_s,
                        {{u"t"_s, kTenantCode}, {u"n"_s, sale}})
                .toLongLong();
        sales::addSalesReturnLine(db(), context(), header, sold, {Money::fromDouble(sl), Money::fromDouble(xsdj), kStore, u"0"_s, {}}, clockTime());
        sales::SalesReturnAmounts amounts;
        amounts.total = amounts.due = sales::salesLinesTotal(db(), context(), header.ywdh);
        sales::issueSalesReturn(db(), context(), header, amounts, vouchers::IssueMode::Direct, clockTime());
        return header.ywdh;
    }

    // Opens the sales window of the menu item with the customer on credit,
    // lets drive enter and issue the voucher, and returns its number.
    template <class Window>
    QString onCreditInWindow(const char* item, std::function<void(Window&)> drive)
    {
        QString number;
        throughMenu<Window>(item, [&](Window& w) {
            number = w.ywdh->text();
            w.partnerName->setText(kCustomer);
            w.fkfs->setCurrentIndex(w.fkfs->findText(kOnCredit));
            drive(w);
            w.close();
        });
        return number;
    }

    // The header's columns as "rk_bs total received cost".
    QString salesHeader(const QString& ywdh)
    {
        const auto rows = db().rows(u"SELECT rk_bs, zjje, yisje, jhje FROM XSGL001 WHERE ywdh = :n"_s, {{u"n"_s, ywdh}});
        if (rows.size() != 1) return u"%1 headers"_s.arg(rows.size());
        const Row& r = rows.front();
        return QStringList{r.value(u"rk_bs"_s).toString(), money(r.value(u"zjje"_s).toDouble()),
                           money(r.value(u"yisje"_s).toDouble()), money(r.value(u"jhje"_s).toDouble())}
            .join(u' ');
    }

    void saleRoad(Way way)
    {
        SCOPED_TRACE(wayName(way));
        signIn(way);
        ASSERT_EQ(context().CurrentUserName, kClerk);
        receive(way, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 4, 25}, {u"P-2"_s, u"机油滤芯"_s, 10, 12.5}}, 0});

        const QString sale = sell(way, u"P-1"_s, 3, 40, 20);
        ASSERT_TRUE(sale.startsWith(u"XS"_s)) << sale.toStdString();
        // Stock leaves at its cost; the other part is untouched.
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 1@25"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        EXPECT_EQ(salesHeader(sale), u"2 120.00 20.00 75.00"_s);
        // 3 x 40 less the 20 received stays owed.
        EXPECT_EQ(owed(kCustomer), QStringList{sale + u":100.00"_s});
        EXPECT_EQ(statistics(way, kCustomer, u"部分结款"_s), QStringList{sale});
        EXPECT_EQ(statistics(way, kCustomer, u"尚未结款"_s), QStringList{});

        const QString back = returnPart(way, sale, 1, 40);
        ASSERT_TRUE(back.startsWith(u"TH"_s)) << back.toStdString();
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 2@25"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE ywdh = :n"_s, {{u"n"_s, sale}}).toDouble(), 2);
        EXPECT_EQ(salesHeader(back), u"2 40.00 0.00 25.00"_s);
        EXPECT_EQ(owed(kCustomer), (QStringList{sale + u":100.00"_s, back + u":-40.00"_s}));
        EXPECT_EQ(statistics(way, kCustomer, u"尚未结款"_s), QStringList{back});

        // The customer pays the 60 still owed; nothing is owed any more.
        settleEverythingOwed(way, kCustomer);
        expectSettledInFull(way, kCustomer, {sale, back}, 60);
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 2@25"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        expectBoxes(way, {stock::kFirstPostingQuestion, kReturnStoreQuestion, u"本次结款【￥60.00】您确定要结款吗？"_s});
    }
};

TEST_P(SaleRoadTest, ThroughTheWindows) { saleRoad(Way::Windows); }

TEST_P(SaleRoadTest, ThroughTheFunctions) { saleRoad(Way::Functions); }

AXLE_ON_BOTH_ENGINES(SaleRoadTest);

}  // namespace
}  // namespace axle::test
