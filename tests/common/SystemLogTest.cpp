/*
 * Checks that WriteSystemLog adds a row to SJWH005 only while the parameter rzsz_kg is switched
 * on, and that the row takes its user, workstation and tenant from the context. The clock is set
 * through the test platform, so the stored time can be compared exactly.
 */
#include "common/SystemLog.h"
#include "support/TestPlatform.h"

namespace axle::test {
namespace {

class SystemLogTest : public WindowDbTest {};

TEST_P(SystemLogTest, WritesOneRowOnlyWhileLoggingIsOn)
{
    UserContext context;
    context.TenantCode = kTenantCode;
    context.CurrentUserCode = QStringLiteral("0001");
    context.CurrentUserName = QStringLiteral("操作员");
    context.WorkstationName = QStringLiteral("SHOP-PC");
    context.WorkstationIP = QStringLiteral("10.1.2.3");
    platform().setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
    // An empty setting, as in a context whose parameters were never loaded, counts as off just
    // like "0".
    for (const char* off : {"0", ""}) {
        context.Parameters.rzsz_kg = QString::fromLatin1(off);
        WriteSystemLog(db(), context, QStringLiteral("用户[操作员]成功登录系统"), QStringLiteral("登录"));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SJWH005")).toInt(), 0);

    context.Parameters.rzsz_kg = QStringLiteral("1");
    WriteSystemLog(db(), context, QStringLiteral("用户[操作员]成功登录系统"), QStringLiteral("登录"));
    const auto rows = db().rows(QStringLiteral("SELECT sj, yh, jssm, ms, cz, SOFT_ZFDMC, sys_Code, sys_Name FROM SJWH005"));
    // Stops the test here if the row is missing, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("sj").toString(), QStringLiteral("2026-12-15 09:05:07"));
    EXPECT_EQ(rows[0].value("yh").toString(), QStringLiteral("操作员"));
    EXPECT_EQ(rows[0].value("jssm").toString(), QStringLiteral("SHOP-PC(10.1.2.3)"));
    EXPECT_EQ(rows[0].value("ms").toString(), QStringLiteral("用户[操作员]成功登录系统"));
    EXPECT_EQ(rows[0].value("cz").toString(), QStringLiteral("登录"));
    // The keys of a row are looked up in lower case, although the select spells the column
    // SOFT_ZFDMC.
    EXPECT_EQ(rows[0].value("soft_zfdmc").toString(), kTenantCode);
    EXPECT_EQ(rows[0].value("sys_code").toString(), QStringLiteral("0001"));
}

AXLE_ON_BOTH_ENGINES(SystemLogTest);

}  // namespace
}  // namespace axle::test
