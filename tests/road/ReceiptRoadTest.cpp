// The purchase road of a fresh shop: the clerk signs in, receives parts from a
// new supplier on two receipts (partly paid at the first issue), the stock
// holds them at their moving average cost, the supplier is paid what is still
// owed, and the receipt statistics follow the payment state throughout.

#include "RoadFixture.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;

class ReceiptRoadTest : public RoadTest {
protected:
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
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"部分付款"_s), QStringList{first});
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"尚未付款"_s), QStringList{second});
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"全部付清"_s), QStringList{});

        payEverythingOwed(way, kSupplier);
        EXPECT_EQ(owed(kSupplier), QStringList{});
        EXPECT_EQ(payments(), QStringList{first + u',' + second + u"|262.00|0.00|262.00|现金"_s});
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"全部付清"_s), (QStringList{first, second}));
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"部分付款"_s), QStringList{});
        EXPECT_EQ(receiptStatistics(way, kSupplier, u"尚未付款"_s), QStringList{});
        // Paying moves no stock.
        EXPECT_EQ(stockRows(), (QStringList{u"P-1 刹车片 总库 6@27"_s, u"P-2 机油滤芯 总库 10@12.5"_s}));
        // Nothing went wrong on the way: the only boxes are the first receipt's
        // question on opening stock and the question before paying.
        const QStringList asked{stock::kFirstPostingQuestion,
                                u"本次付款【￥262.00】您确定要付款吗？"_s};
        EXPECT_EQ(platform().messageTexts(), way == Way::Windows ? asked : QStringList{});
    }
};

TEST_P(ReceiptRoadTest, ThroughTheWindows) { receiptRoad(Way::Windows); }

TEST_P(ReceiptRoadTest, ThroughTheFunctions) { receiptRoad(Way::Functions); }

}  // namespace

AXLE_ON_BOTH_ENGINES(ReceiptRoadTest);

}  // namespace axle::test
