#include "SalesVoucherFixture.h"

#include "sales/ShopLending.h"

#include <thread>

namespace axle::test {
namespace {

using namespace axle::sales;

// The own shop, a branch in the user's scope, a branch outside it, and a
// tenant that is no branch of the firm.
class ShopLendingTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        for (const QString& name : {context().TenantCode, kNear, kFar})
            db().exec(QStringLiteral("INSERT INTO SJWH001 (zfdjc) VALUES (:n)"), {{"n", name}});
        context().QueryScope = QStringLiteral("@%1@,@%2@,@%3@").arg(context().TenantCode, kNear, kStranger);
    }

    qint64 shopRow(const QString& shop, double sl, double jhdj = 10, Binds more = {})
    {
        for (auto [key, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"pjbm", "SB-9"}, {"pjmc", "水泵"}, {"pjmc_jm", "SB"}, {"cx", "捷达"}, {"ck", "总库"}, {"dw", "个"}})
            if (!more.contains(QLatin1String(key))) more.insert(QLatin1String(key), value);
        more.insert(QStringLiteral("SOFT_ZFDMC"), shop);
        more.insert(QStringLiteral("sl"), sl);
        more.insert(QStringLiteral("jhdj"), jhdj);
        more.insert(QStringLiteral("xsdj"), jhdj * 1.5);
        return insert(QStringLiteral("KCGL001"), more);
    }

    LendingEntry lending(LendDirection direction, qint64 own, const QString& shop, qint64 other, double quantity,
                         double price = 0)
    {
        return {direction, own, shop, other, Money::fromDouble(quantity), Money::fromDouble(price),
                QDate(2024, 3, 14), QStringLiteral("张三")};
    }

    int records() { return count(QStringLiteral("XSGL004")); }

    const QString kNear = QStringLiteral("东城分店");
    const QString kFar = QStringLiteral("西城分店");       // a branch outside the scope
    const QString kStranger = QStringLiteral("外市门店");  // in the scope, not a branch of the firm
};

TEST_P(ShopLendingTest, TheShopsAreTheOtherBranchesInScope)
{
    EXPECT_EQ(lendingShops(db(), context()), QStringList{kNear});
}

TEST_P(ShopLendingTest, BorrowAndLendMoveTheQuantityBetweenTheTwoRowsWithOneRecord)
{
    const qint64 own = shopRow(context().TenantCode, 2, 8.4);
    const qint64 other = shopRow(kNear, 5, 10.555);

    const qint64 borrowed = recordLending(db(), context(), lending(LendDirection::BorrowIn, own, kNear, other, 3));
    EXPECT_DOUBLE_EQ(stockOf(own), 5);
    EXPECT_DOUBLE_EQ(stockOf(other), 2);
    const Row r = row(QStringLiteral("XSGL004"), borrowed);
    EXPECT_EQ(r.value("jrc_bs").toString(), QStringLiteral("R"));
    EXPECT_EQ(r.value("glid_kc").toLongLong(), own);
    EXPECT_EQ(r.value("glid_zfd_kc").toLongLong(), other);
    EXPECT_EQ(r.value("soft_zfdmc").toString(), context().TenantCode);
    EXPECT_EQ(r.value("soft_zfdmc_rc").toString(), kNear);
    EXPECT_EQ(r.value("pjmc_jm").toString(), QStringLiteral("SB"));
    EXPECT_DOUBLE_EQ(r.value("sl").toDouble(), 3);
    EXPECT_DOUBLE_EQ(r.value("jhdj").toDouble(), 10.555);
    // No price typed: the lender's cost to the cent.
    EXPECT_DOUBLE_EQ(r.value("jrcdj").toDouble(), 10.56);
    EXPECT_EQ(r.value("rq").toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(r.value("czy").toString(), QStringLiteral("张三"));

    const qint64 lent = recordLending(db(), context(), lending(LendDirection::LendOut, own, kNear, other, 3));
    EXPECT_DOUBLE_EQ(stockOf(own), 2);
    EXPECT_DOUBLE_EQ(stockOf(other), 5);
    EXPECT_EQ(row(QStringLiteral("XSGL004"), lent).value("jrc_bs").toString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL004"), lent).value("jrcdj").toDouble(), 8.4);

    const qint64 priced = recordLending(db(), context(), lending(LendDirection::LendOut, own, kNear, other, 1, 9));
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL004"), priced).value("jrcdj").toDouble(), 9);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL004"), priced).value("jrcje").toDouble(), 9);
}

TEST_P(ShopLendingTest, AnythingButTheRightRowsOfTheRightShopsWritesNothing)
{
    const qint64 own = shopRow(context().TenantCode, 2);
    const qint64 near = shopRow(kNear, 5);
    const qint64 far = shopRow(kFar, 5);
    const qint64 stranger = shopRow(kStranger, 5);
    const struct {
        const char* why;
        LendingEntry entry;
        QString refusal;
    } cases[] = {
        {"zero", lending(LendDirection::BorrowIn, own, kNear, near, 0), kBorrowZeroText},
        {"negative", lending(LendDirection::LendOut, own, kNear, near, -2), kLendNegativeText},
        {"the other row is another shop's", lending(LendDirection::BorrowIn, own, kNear, far, 1), kLendingRowGoneText},
        {"the own row is another shop's", lending(LendDirection::LendOut, near, kNear, near, 1), kLendingRowGoneText},
        {"the own row under the other shop", lending(LendDirection::BorrowIn, far, kNear, near, 1), kLendingRowGoneText},
        {"a branch outside the scope", lending(LendDirection::BorrowIn, own, kFar, far, 1), kShopRefusedText},
        {"no branch of the firm", lending(LendDirection::BorrowIn, own, kStranger, stranger, 1), kShopRefusedText},
        {"the own shop", lending(LendDirection::BorrowIn, own, context().TenantCode, own, 1), kShopRefusedText},
        {"a row gone", lending(LendDirection::BorrowIn, own, kNear, 99999, 1), kLendingRowGoneText},
    };
    for (const auto& c : cases) {
        try {
            recordLending(db(), context(), c.entry);
            ADD_FAILURE() << c.why << ": not refused";
        } catch (const LendingRefused& refused) {
            EXPECT_EQ(refused.text(), c.refusal) << c.why;
        }
    }
    EXPECT_EQ(records(), 0);
    for (qint64 id : {near, far, stranger}) EXPECT_DOUBLE_EQ(stockOf(id), 5);
    EXPECT_DOUBLE_EQ(stockOf(own), 2);
}

TEST_P(ShopLendingTest, TwoWorkstationsBorrowingAtOnceAreBothAppliedExactly)
{
    const qint64 own = shopRow(context().TenantCode, 0);
    const qint64 other = shopRow(kNear, 100);
    const int each = 6;
    auto borrow = [&](double quantity) {
        auto conn = scratch().connect();
        for (int i = 0; i < each; ++i)
            recordLending(*conn, context(), lending(LendDirection::BorrowIn, own, kNear, other, quantity));
    };
    std::thread a(borrow, 1.0), b(borrow, 2.0);
    a.join();
    b.join();
    EXPECT_DOUBLE_EQ(stockOf(own), 3.0 * each);
    EXPECT_DOUBLE_EQ(stockOf(other), 100 - 3.0 * each);
    EXPECT_EQ(records(), 2 * each);
}

TEST_P(ShopLendingTest, PricesShowOnlyBranchesInScopeAndNoCost)
{
    shopRow(context().TenantCode, 2);
    const qint64 near = shopRow(kNear, 5, 12, {{"pfdj", 14}});
    shopRow(kNear, 1, 12, {{"cx", "桑塔纳"}});
    shopRow(kFar, 5);
    shopRow(kStranger, 5);
    const BoundCondition q = shopPricesQuery(db(), context(), {QStringLiteral("SB-9"), QStringLiteral("水泵"),
                                                               QStringLiteral("捷达"), QString()});
    const auto rows = db().rows(q.text, q.binds);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("id").toLongLong(), near);
    EXPECT_EQ(rows.front().value("soft_zfdmc").toString(), kNear);
    EXPECT_DOUBLE_EQ(rows.front().value("pfdj").toDouble(), 14);
    EXPECT_FALSE(rows.front().contains("jhdj"));
    EXPECT_FALSE(rows.front().contains("jhje"));

    // The borrow dialog's grid: the chosen shop's rows of the part, and
    // nothing for a shop the user may not borrow from.
    const auto listed = [&](const QString& shop) {
        const BoundCondition stock = otherShopStockQuery(db(), context(), shop,
                                                         {QStringLiteral("SB-9"), QStringLiteral("水泵"),
                                                          QStringLiteral("捷达"), QString()});
        return db().rows(stock.text, stock.binds).size();
    };
    EXPECT_EQ(listed(kNear), 1u);
    EXPECT_EQ(listed(kFar), 0u);
    EXPECT_EQ(listed(kStranger), 0u);
}

TEST_P(ShopLendingTest, DeleteLeavesTheRowsAndLogsPartQuantityAndBothShops)
{
    const qint64 own = shopRow(context().TenantCode, 2);
    const qint64 other = shopRow(kNear, 5);
    const qint64 borrowed = recordLending(db(), context(), lending(LendDirection::BorrowIn, own, kNear, other, 3));
    const qint64 lent = recordLending(db(), context(), lending(LendDirection::LendOut, own, kNear, other, 1));
    // A borrow record is not the lend list's to delete.
    EXPECT_FALSE(deleteLendingRecord(db(), context(), LendDirection::LendOut, borrowed));
    EXPECT_TRUE(deleteLendingRecord(db(), context(), LendDirection::BorrowIn, borrowed));
    EXPECT_TRUE(deleteLendingRecord(db(), context(), LendDirection::LendOut, lent));
    EXPECT_EQ(records(), 0);
    EXPECT_DOUBLE_EQ(stockOf(own), 4);
    EXPECT_DOUBLE_EQ(stockOf(other), 3);
    const QString tenant = context().TenantCode;
    QStringList logs;
    for (const Row& r : db().rows(QStringLiteral("SELECT ms FROM SJWH005 WHERE cz = '删除' ORDER BY id")))
        logs << r.value("ms").toString();
    EXPECT_EQ(logs, (QStringList{
                        QStringLiteral("删除配件借入中配件名称为[水泵]的记录,数量为[3],借入分店为[%1],借出分店为[%2]")
                            .arg(tenant, kNear),
                        QStringLiteral("删除配件借出中配件名称为[水泵]的记录,数量为[1],借入分店为[%1],借出分店为[%2]")
                            .arg(kNear, tenant)}));
}

TEST_P(ShopLendingTest, ListSearchKeepsToTheDirectionTheFiltersAndTheBranches)
{
    const qint64 own = shopRow(context().TenantCode, 20);
    const qint64 other = shopRow(kNear, 20);
    recordLending(db(), context(), lending(LendDirection::BorrowIn, own, kNear, other, 1));
    recordLending(db(), context(), lending(LendDirection::BorrowIn, own, kNear, other, 2));
    recordLending(db(), context(), lending(LendDirection::LendOut, own, kNear, other, 4));
    insert(QStringLiteral("XSGL004"), {{"jrc_bs", "R"}, {"pjmc", "水泵"}, {"sl", 8}, {"SOFT_ZFDMC", kNear}});
    const auto quantities = [&](const LendingListSearch& search) {
        const BoundCondition q = lendingListQuery(context(), search);
        QList<double> found;
        for (const Row& r : db().rows(q.text, q.binds)) found << r.value("sl").toDouble();
        return found;
    };
    LendingListSearch s;
    EXPECT_EQ(quantities(s), (QList<double>{1, 2}));
    s.branches = context().TenantCode;
    EXPECT_EQ(quantities(s), (QList<double>{1, 2}));
    s.branches = kNear;
    EXPECT_EQ(quantities(s), QList<double>{});
    s.branches = context().TenantCode + QLatin1Char(',') + kNear;
    EXPECT_EQ(quantities(s), (QList<double>{1, 2}));
    s.pjmc = QStringLiteral("s");
    EXPECT_EQ(quantities(s), (QList<double>{1, 2}));
    s.exact = true;
    EXPECT_EQ(quantities(s), QList<double>{});
    s.pjmc = QStringLiteral("sb");
    EXPECT_EQ(quantities(s), (QList<double>{1, 2}));
    s = {};
    s.direction = LendDirection::LendOut;
    s.to = QDate(2024, 3, 13);
    EXPECT_EQ(quantities(s), QList<double>{});
    s.to = QDate(2024, 3, 14);
    EXPECT_EQ(quantities(s), QList<double>{4});
}

AXLE_ON_BOTH_ENGINES(ShopLendingTest);

}  // namespace
}  // namespace axle::test
