// The sales road of a fresh shop: parts received on credit, part of them sold
// on credit to a new customer and issued at once; the sale takes its stock
// at the stock row's cost and leaves its amount in the receivables list.

#include "RoadFixture.h"

#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;
const QString kCustomer = u"东方修理厂"_s;

class SaleRoadTest : public RoadTest {
protected:
    // Sells the stock row's part: a reserved number, one line, the direct issue.
    QString sell(const QString& pjbm, double sl, double xsdj, double received)
    {
        const std::optional<QString> number =
            reserveBusinessNumber(db(), context(), u"XSGL001"_s, sales::salesKind().prefix, platform().today());
        EXPECT_TRUE(number.has_value());
        if (!number) return {};
        sales::SalesVoucherHeader header;
        header.ywdh = *number;
        header.ywrq = platform().today();
        header.khmc = kCustomer;
        header.fkfs = kOnCredit;
        header.zdy = header.ywy = context().CurrentUserName;
        const qint64 stockId =
            db().scalar(u"SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :t AND pjbm = :p"_s, {{u"t"_s, kTenantCode}, {u"p"_s, pjbm}})
                .toLongLong();
        sales::SalesLineFields line;
        line.pjbm = pjbm;
        line.sl = sl;
        line.xsdj = xsdj;
        sales::addSalesLine(db(), context(), header, stockId, line, {});
        sales::SalesIssueAmounts amounts;
        amounts.total = sales::salesLinesTotal(db(), context(), header.ywdh);
        amounts.received = received;
        sales::issueSalesVoucher(db(), context(), sales::salesKind(), header, amounts, sales::IssueMode::Direct);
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

AXLE_ON_BOTH_ENGINES(SaleRoadTest);

}  // namespace
}  // namespace axle::test
