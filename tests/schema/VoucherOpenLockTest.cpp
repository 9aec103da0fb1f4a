/*
 * Checks that a voucher number opened at one workstation is refused at another, in the wording of
 * its voucher family, and can be taken there once it is released. Two locks on the same database
 * stand for two users: one takes a number, the other is refused in three ways and succeeds after
 * the release. An empty number is accepted without a message and leaves no row in TempTable.
 */
#include "schema/VoucherOpenLock.h"
#include "support/TestPlatform.h"

namespace axle::test {
namespace {

class VoucherOpenLockTest : public WindowDbTest {
protected:
    void SetUp() override
    {
        WindowDbTest::SetUp();
        // Both contexts share the tenant and differ in the address, so the address is what tells
        // the holder from the other user.
        a_.TenantCode = b_.TenantCode = kTenantCode;
        a_.WorkstationIP = QStringLiteral("10.0.0.1");
        b_.WorkstationIP = QStringLiteral("10.0.0.2");
    }
    UserContext a_, b_;
};

TEST_P(VoucherOpenLockTest, HeldElsewhereShowsWhoAndWhichPerFamily)
{
    // The texts are compared whole, so small differences count: the stocktake family names no
    // customer or supplier, and its take-over text has 盘点单号 without the 为 found in its other two.
    const struct {
        VoucherFamily family;
        const char* open;      // window creation and fresh numbers
        const char* takeOver;  // take-over of a parked voucher
        const char* source;    // whole take-over of an order or quotation
    } cases[] = {
        {VoucherFamily::Sales, "客户名称:甲公司\n\n业务单号:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "客户名称:甲公司\n\n业务单号:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "客户名称:甲公司\n\n业务单号:N-1\n\n的单据己经被其它用户转入,你不能再转入!"},
        {VoucherFamily::Purchase, "供应商名称:甲公司\n\n业务单号为:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "供应商名称:甲公司\n\n业务单号为:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "供应商名称:甲公司\n\n业务单号为:N-1\n\n的单据己经被其它用户转入,你不能再转入!"},
        {VoucherFamily::Stocktake, "盘点单号为:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "盘点单号:N-1\n\n的单据己经被用户打开,您不能再打开此单据!",
         "盘点单号为:N-1\n\n的单据己经被其它用户转入,你不能再转入!"},
    };
    for (const auto& c : cases) {
        VoucherOpenLock mine(db(), a_, c.family);
        VoucherOpenLock theirs(db(), b_, c.family);
        ASSERT_TRUE(mine.take(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        EXPECT_FALSE(theirs.take(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        EXPECT_FALSE(theirs.takeForTakeOver(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        EXPECT_FALSE(theirs.takeSource(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        // Messages pile up over the rounds, so only the last three belong to this one: with six
        // texts after the second round, mid(3) skips those of the first.
        EXPECT_EQ(platform().messageTexts().mid(platform().messageTexts().size() - 3),
                  (QStringList{QString::fromUtf8(c.open), QString::fromUtf8(c.takeOver), QString::fromUtf8(c.source)}));
        // The same workstation again, and the other one once it is let go.
        EXPECT_TRUE(mine.take(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        mine.release(QStringLiteral("N-1"));
        EXPECT_TRUE(theirs.takeForTakeOver(QStringLiteral("N-1"), QStringLiteral("甲公司")));
        theirs.release(QStringLiteral("N-1"));
    }
}

TEST_P(VoucherOpenLockTest, AnEmptyNumberIsNeverRegistered)
{
    VoucherOpenLock mine(db(), a_, VoucherFamily::Purchase);
    EXPECT_TRUE(mine.take(QString(), QString()));
    mine.release(QString());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TempTable")).toInt(), 0);
    EXPECT_TRUE(platform().messages().empty());
}

AXLE_ON_BOTH_ENGINES(VoucherOpenLockTest);

}  // namespace
}  // namespace axle::test
