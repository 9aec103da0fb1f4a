// The sales road of a fresh shop: parts received on credit, part of them sold
// on credit to a new customer and issued at once; the sale takes its stock
// at the stock row's cost and leaves its amount in the receivables list.

#include "RoadFixture.h"

#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesVoucherKind.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;
const QString kCustomer = u"东方修理厂"_s;

class SaleRoadTest : public RoadTest {
protected:
    // A reserved number of the kind for the customer, on credit; no number: an empty one.
    sales::SalesVoucherHeader customerHeader(const sales::SalesVoucherKind& kind)
    {
        sales::SalesVoucherHeader header;
        const std::optional<QString> number =
            reserveBusinessNumber(db(), context(), u"XSGL001"_s, kind.prefix, platform().today());
        EXPECT_TRUE(number.has_value());
        if (!number) return header;
        header.ywdh = *number;
        header.ywrq = platform().today();
        header.khmc = kCustomer;
        header.fkfs = kOnCredit;
        header.zdy = header.ywy = context().CurrentUserName;
        return header;
    }

    // Sells the stock row's part: a reserved number, one line, the direct issue.
    QString sell(const QString& pjbm, double sl, double xsdj, double received)
    {
        sales::SalesVoucherHeader header = customerHeader(sales::salesKind());
        if (header.ywdh.isEmpty()) return {};
        const qint64 stockId =
            db().scalar(u"SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :t AND pjbm = :p"_s, {{u"t"_s, kTenantCode}, {u"p"_s, pjbm}})
                .toLongLong();
        sales::SalesLineFields line;
        line.pjbm = pjbm;
        line.sl = sl;
        line.xsdj = xsdj;
        sales::addSalesLine(db(), context(), header, stockId, line, {});
        sales::SalesIssueAmounts amounts;
        amounts.total = Money::fromDouble(sales::salesLinesTotal(db(), context(), header.ywdh));
        amounts.received = Money::fromDouble(received);
        sales::issueSalesVoucher(db(), context(), sales::salesKind(), header, amounts, sales::IssueMode::Direct);
        return header.ywdh;
    }

    // Returns part of the sale's first line to the store it came from, refunding nothing now.
    QString returnPart(const QString& sale, double sl, double xsdj)
    {
        sales::SalesVoucherHeader header = customerHeader(sales::salesReturnKind());
        if (header.ywdh.isEmpty()) return {};
        header.thyy = u"质量问题"_s;
        const qint64 sold =
            db().scalar(u"SELECT id FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n ORDER BY id"_s,
                        {{u"t"_s, kTenantCode}, {u"n"_s, sale}})
                .toLongLong();
        sales::addSalesReturnLine(db(), context(), header, sold, {sl, xsdj, u"总库"_s, u"0"_s, {}});
        sales::SalesReturnAmounts amounts;
        amounts.total = amounts.due = sales::salesLinesTotal(db(), context(), header.ywdh);
        sales::issueSalesReturn(db(), context(), header, amounts, vouchers::IssueMode::Direct);
        return header.ywdh;
    }

    QStringList receivables()
    {
        accounts::SettlementSearch search;
        search.exact = true;
        search.partner = kCustomer;
        const auto query = accounts::settlementListQuery(context(), accounts::receivableSide(), search);
        QStringList list;
        for (const Row& r : db().rows(query->sql, query->binds))
            list << r.value(u"ywdh"_s).toString() + u':' + money(r.value(u"sqje"_s).toDouble());
        return list;
    }
};

TEST_P(SaleRoadTest, ReceiveThenSellPartOfIt)
{
    signIn(Way::Functions);
    receive(Way::Functions, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 4, 25}, {u"P-2"_s, u"机油滤芯"_s, 10, 12.5}}, 0});
    const QString sale = sell(u"P-1"_s, 3, 40, 20);
    ASSERT_FALSE(sale.isEmpty());
    // Stock leaves at its cost; the other part is untouched.
    EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 1@25"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
    const auto headers = db().rows(u"SELECT rk_bs, zjje, yisje FROM XSGL001 WHERE ywdh = :n"_s, {{u"n"_s, sale}});
    ASSERT_EQ(headers.size(), 1u);
    const Row& header = headers.front();
    EXPECT_EQ(header.value(u"rk_bs"_s).toString(), u"2"_s);
    EXPECT_DOUBLE_EQ(header.value(u"zjje"_s).toDouble(), 120);
    EXPECT_DOUBLE_EQ(header.value(u"yisje"_s).toDouble(), 20);
    // 3 x 40 less the 20 received stays owed.
    EXPECT_EQ(receivables(), QStringList{sale + u":100.00"_s});
    EXPECT_EQ(platform().messageTexts(), QStringList{});
}

// A part of the sale comes back: its stock row takes it back at the same
// cost, and the return's amount stands against the sale in the receivables.
TEST_P(SaleRoadTest, ReceiveSellThenReturnPartOfIt)
{
    signIn(Way::Functions);
    receive(Way::Functions, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 4, 25}}, 0});
    const QString sale = sell(u"P-1"_s, 3, 40, 20);
    ASSERT_FALSE(sale.isEmpty());
    const QString back = returnPart(sale, 1, 40);
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(stockRows(), QStringList{u"P-1 刹车片 总库 2@25"_s});
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE ywdh = :n"_s, {{u"n"_s, sale}}).toDouble(), 2);
    const Row header = db().rows(u"SELECT rk_bs, zjje, jhje FROM XSGL001 WHERE ywdh = :n"_s, {{u"n"_s, back}}).front();
    EXPECT_EQ(header.value(u"rk_bs"_s).toString(), u"2"_s);
    EXPECT_DOUBLE_EQ(header.value(u"zjje"_s).toDouble(), 40);
    EXPECT_DOUBLE_EQ(header.value(u"jhje"_s).toDouble(), 25);
    EXPECT_EQ(receivables(), (QStringList{sale + u":100.00"_s, back + u":-40.00"_s}));
    EXPECT_EQ(platform().messageTexts(), QStringList{});
}

AXLE_ON_BOTH_ENGINES(SaleRoadTest);

}  // namespace
}  // namespace axle::test
