#include "SalesVoucherFixture.h"

#include "sales/SalesIssue.h"
#include "sales/SalesKindDialogs.h"
#include "sales/SalesLines.h"
#include "sales/TForm_xsgl_bjd.h"
#include "schema/RightsCatalogue.h"

#include <QLabel>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

const QString kQuote = u"BJ-0001"_s;

class QuotationTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        platform().setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
        row_ = stock(10);
        header(kQuote, u"1"_s, {{"yisje", 7}, {"dsjke", 7}, {"hxje", 1}, {"jhje", 3}, {"hkbs", "1"}, {"hkrq", "2024-03-20"}});
        line(kQuote, 4, 10, {{"glkc_id", row_}, {"ck_dd", "0"}});
        line(kQuote, 12, 5, {{"glkc_id", row_}, {"ck_dd", "1"}, {"sl_dd", 10}, {"xsdj_dd", 5}});
    }

    void quote(vouchers::IssueMode mode)
    {
        issueSalesVoucher(db(), context(), quotationKind(), voucherHeader(kQuote), issueAmounts(100, 8, 3, 0, 0), mode, clockTime());
    }

    qint64 row_ = 0;
};

TEST_P(QuotationTest, TheQuotationMovesNoStockAndTakesNoMoney)
{
    for (const auto mode : {vouchers::IssueMode::Direct, vouchers::IssueMode::Submit}) {
        SCOPED_TRACE(mode == vouchers::IssueMode::Direct ? "配件报价" : "审核报价");
        db().exec(u"UPDATE XSGL002 SET rk_bs = '0'"_s);
        quote(mode);
        EXPECT_DOUBLE_EQ(stockOf(row_), 10);
        const Row h = headerRow(kQuote);
        EXPECT_EQ(h.value("rk_bs").toString(), mode == vouchers::IssueMode::Direct ? u"2"_s : u"3"_s);
        EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 100);
        EXPECT_DOUBLE_EQ(h.value("yhje").toDouble(), 8);
        EXPECT_DOUBLE_EQ(h.value("yfyf").toDouble(), 3);
        EXPECT_DOUBLE_EQ(h.value("zjje_dd").toDouble(), 90);  // 40 + the billed 50
        // What was received, written off, promised and the cost stay as they were.
        EXPECT_DOUBLE_EQ(h.value("yisje").toDouble(), 7);
        EXPECT_DOUBLE_EQ(h.value("dsjke").toDouble(), 7);
        EXPECT_DOUBLE_EQ(h.value("hxje").toDouble(), 1);
        EXPECT_DOUBLE_EQ(h.value("jhje").toDouble(), 3);
        EXPECT_EQ(h.value("hkbs").toString(), u"1"_s);
        const QString lineState = mode == vouchers::IssueMode::Direct ? u"1"_s : u"0"_s;
        EXPECT_EQ(count(u"XSGL002"_s, u"ywdh = :n AND rk_bs = :s AND COALESCE(sl_1, 0) = 0 AND zzsl = 17"_s,
                        {{"n", kQuote}, {"s", lineState}}),
                  2);
    }
}

TEST_P(QuotationTest, OnlyAZeroQuantityIsRefusedAndTheCustomerIsNotChecked)
{
    customer(u"华通汽修"_s, {{"tzwl_bs", "己停止"}});
    context().Parameters.ckslsz = u"N"_s;
    context().Parameters.ckjgsz = u"N"_s;
    insert(u"KCGL001"_s, {{"pjmc", "刹车片"}, {"sl", 1}, {"jhdj", 50}});
    const qint64 dear = db().scalar(u"SELECT MAX(id) FROM KCGL001"_s).toLongLong();
    vouchers::LineValues entry;
    entry.pjmc = u"刹车片"_s;
    entry.price = 10_money;  // below the cost of 50
    for (const Money quantity : {5_money, -2_money}) {
        entry.sl = quantity;  // above the stock of 1, or negative
        EXPECT_NO_THROW(addSalesLine(db(), context(), quotationKind(), voucherHeader(kQuote), dear, entry));
    }
    entry.sl = 0_money;
    try {
        addSalesLine(db(), context(), quotationKind(), voucherHeader(kQuote), dear, entry);
        ADD_FAILURE() << "a zero quantity was saved";
    } catch (const SalesLineRefused& refused) {
        EXPECT_EQ(refused.text(), u"报价数量不能为零!"_s);
    }
    EXPECT_EQ(lines(kQuote), 4);
    // A stopped customer is quoted all the same.
    EXPECT_NO_THROW(quote(vouchers::IssueMode::Direct));
    EXPECT_EQ(headerRow(kQuote).value("rk_bs").toString(), u"2"_s);
}

TEST_P(QuotationTest, TheLastPriceIsTheLastQuotedToThatCustomer)
{
    const auto booked = [&](const QString& number, const QString& state, double price) {
        header(number, state, {{"khmc", "华通汽修"}});
        line(number, 1, price, {{"glkc_id", row_}});
    };
    booked(u"XS-0009"_s, u"2"_s, 30);   // a sale does not count
    booked(u"BJ-0007"_s, u"2"_s, 21);
    booked(u"BJ-0008"_s, u"3"_s, 25);   // submitted only
    EXPECT_EQ(lastSalePrice(db(), context(), u"华通汽修"_s, row_, quotationKind()), std::optional(21_money));
    EXPECT_EQ(lastSalePrice(db(), context(), u"华通汽修"_s, row_), std::optional(30_money));
    EXPECT_FALSE(lastSalePrice(db(), context(), QString(), row_, quotationKind()));
}

TEST_P(QuotationTest, TheWindowOffersNoMoneyNoRepaymentAndAppliesItsRights)
{
    QString rights = schema::allRightsString();
    for (const char* code : {"qx118", "qx119", "qx120", "qx121", "qx122", "qx124"})
        rights.remove(u"*"_s + QLatin1String(code) + u"@"_s);
    setRights(rights);
    context().Parameters.cksfsh = u"0"_s;
    auto w = std::make_unique<TForm_xsgl_bjd>();
    w->show();
    EXPECT_EQ(w->windowTitle(), u"报价单"_s);
    EXPECT_TRUE(w->ywdh->text().startsWith(u"BJ-"_s));
    EXPECT_FALSE(w->hkrq->isEnabled());
    EXPECT_FALSE(w->hkrq_bs->isEnabled());
    EXPECT_FALSE(w->L_qkze->isVisible());
    EXPECT_EQ(w->L_scdj->toolTip(), u"上次报价单价"_s);
    for (QPushButton* b : {w->Btn_kd, w->Btn_2, w->Btn_3, w->Btn_4, w->Btn_5, w->Btn_7}) EXPECT_FALSE(b->isEnabled());
    w->close();

    // With its rights: the issue dialog shows no received amount and quotes without a question.
    setRights(schema::allRightsString());
    dictionaryItem(u"发票类型"_s, u"增值税发票"_s, u"17"_s, u"1"_s);
    dictionaryItem(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
    w = std::make_unique<TForm_xsgl_bjd>();
    w->show();
    const QString number = w->ywdh->text();
    line(number, 2, 10, {{"glkc_id", row_}, {"ck_dd", "0"}});
    w->reloadLines();
    w->partnerName->setText(u"华通汽修"_s);
    bool shown = false;
    platform().onModal<TForm_xsgl_bjd_js>([&](TForm_xsgl_bjd_js& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), u"报价开单"_s);
        EXPECT_EQ(d.Btn_1->text(), u"配件报价[F1]"_s);
        EXPECT_FALSE(d.bcsk->isVisible());
        EXPECT_FALSE(d.C_sfhx->isVisible());
        QTest::keyClick(&d, Qt::Key_F1);
    });
    w->issueClicked();
    EXPECT_TRUE(shown);
    EXPECT_EQ(headerRow(number).value("rk_bs").toString(), u"2"_s);
    EXPECT_DOUBLE_EQ(stockOf(row_), 10);
    EXPECT_TRUE(platform().messages().empty());
}

}  // namespace

AXLE_ON_BOTH_ENGINES(QuotationTest);

}  // namespace axle::test
