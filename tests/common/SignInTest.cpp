/*
 * Checks signing in against user rows on both engines, from the password check to the filled
 * UserContext. The fixture writes three accounts that differ in their flags: one ordinary, one
 * stopped and one built-in administrator. findSignInUser turns a name and password into an
 * optional user, and applySignIn copies that user into the context, including the filter that
 * limits which vouchers are seen. The last test covers loadParametersAndCompany, which needs the
 * tenant code in the context before it is called.
 */
#include "common/ParameterLoad.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
#include "support/TestDatabases.h"

namespace axle::test {
namespace {

class SignInTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Emptied first, because the test of loginNames expects exactly one name and any other
        // user in the table would break it.
        db().exec(QStringLiteral("DELETE FROM SJWH004"));
        addUser(QStringLiteral("Manager"), QStringLiteral("pw-1"), "N", "N", "N");
        addUser(QStringLiteral("王五"), QStringLiteral("pw-2"), "Y", "N", "Y");
        // Both the built-in flag and the flag for others' vouchers are set here, while Manager has
        // neither; the voucher filter tests rest on this contrast.
        addUser(QStringLiteral("sysadmin"), QStringLiteral("root-pw"), "N", "Y", "Y");
    }

    void addUser(const QString& name, const QString& password, const char* stopped, const char* builtIn,
                 const char* others)
    {
        // The code is the first two characters of the name, so names added here should differ in
        // them to keep the codes apart. The password is stored only as its hash.
        db().exec(QStringLiteral("INSERT INTO SJWH004 (yhdm, yhmc, yhmm, zhty, nzgly, cldj, cxfw, zfdbs, yhqx, "
                                 "SOFT_ZFDMC) VALUES (:code, :name, :hash, :stopped, :builtin, :others, '@TARNIK@', "
                                 "'0', '*qx1@', :tenant)"),
                  {{"code", name.left(2)},
                   {"name", name},
                   {"hash", hashPassword(password)},
                   {"stopped", QString::fromLatin1(stopped)},
                   {"builtin", QString::fromLatin1(builtIn)},
                   {"others", QString::fromLatin1(others)},
                   {"tenant", kTenantCode}});
    }
};

TEST_P(SignInTest, AcceptsOnlyAUserInUseWithTheRightPassword)
{
    const struct {
        const char* name;
        const char* password;
        bool accepted;
    } cases[] = {
        {"Manager", "pw-1", true},     // right password
        {"manager", "pw-1", true},     // names match without regard to case
        {"Manager", "pw-x", false},    // wrong password
        {"王五", "pw-2", false},        // stopped account
        {"nobody", "pw-1", false},     // unknown name
        {"", "pw-1", false},           // empty name
        {"sysadmin", "root-pw", true}, // built-in administrator typed by name
    };
    for (const auto& c : cases) {
        const auto user = findSignInUser(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(user.has_value(), c.accepted) << c.name << " / " << c.password;
    }
}

// Of the three accounts one is stopped and one is built in, which leaves a single name. The
// administrator can still sign in by typing the name, as the test above shows.
TEST_P(SignInTest, OffersUsersInUseButNotTheBuiltInAdministrator)
{
    EXPECT_EQ(loginNames(db()), QStringList{QStringLiteral("Manager")});
}

TEST_P(SignInTest, FillsTheContextAndBindsTheOwnVoucherFilter)
{
    UserContext context;
    // The result is dereferenced unchecked, so the account has to exist with this password. The
    // name is typed in capitals, yet the context must carry the stored spelling, "Manager".
    applySignIn(context, *findSignInUser(db(), QStringLiteral("MANAGER"), QStringLiteral("pw-1")), "WS-1", "10.0.0.5");
    EXPECT_EQ(context.TenantCode, kTenantCode);
    EXPECT_EQ(context.CurrentUserName, QStringLiteral("Manager"));
    EXPECT_EQ(context.QueryScope, QStringLiteral("@TARNIK@"));
    EXPECT_EQ(context.WorkstationIP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(context.BuiltInAdminFlag, QStringLiteral("N"));
    // A user limited to own vouchers selects only rows written under the name,
    // the name travelling as a bound value however it is spelt.
    db().exec(QStringLiteral("INSERT INTO JHGL001 (ywdh, SOFT_ZFDMC, sys_Name) VALUES ('RK-1', 'TARNIK', 'Manager'), "
                             "('RK-2', 'TARNIK', 'Other'), ('RK-3', 'TARNIK', 'x'' OR ''1''=''1')"));
    // No blank follows WHERE, so the filter text must bring its own, as " 1=1 " does. Of the three
    // vouchers only RK-1 bears the user's name, hence 1.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM JHGL001 WHERE" + context.OwnVoucherFilter.text,
                          context.OwnVoucherFilter.binds)
                  .toInt(),
              1);

    // The same context is used again: the second sign-in must replace the filter and also drop the
    // name bound by the first.
    applySignIn(context, *findSignInUser(db(), QStringLiteral("sysadmin"), QStringLiteral("root-pw")), "WS-1", "10.0.0.5");
    EXPECT_EQ(context.OwnVoucherFilter.text, QStringLiteral(" 1=1 "));
    EXPECT_TRUE(context.OwnVoucherFilter.binds.isEmpty());
}

TEST_P(SignInTest, NewestParameterRowCountsAndMissingRowsKeepTheRecord)
{
    UserContext context;
    context.TenantCode = kTenantCode;
    // A marker value that no row holds, so it survives only if loading without a parameter row
    // leaves the field alone.
    context.Parameters.djbhsz = QStringLiteral("kept");
    db().exec(QStringLiteral("DELETE FROM SJWH003"));
    loadParametersAndCompany(db(), context);
    EXPECT_EQ(context.Parameters.djbhsz, QStringLiteral("kept"));

    db().exec(QStringLiteral("INSERT INTO SJWH003 (djbhsz, bl_xsdj, rzsz_kg, SOFT_ZFDMC) VALUES ('1', 1.25, '1', 'TARNIK')"));
    db().exec(QStringLiteral("INSERT INTO SJWH003 (djbhsz, bl_xsdj, rzsz_kg, SOFT_ZFDMC) VALUES ('2', 1.5, '0', 'TARNIK')"));
    // Inserted last but for another tenant: "0" in djbhsz would show that the newest row was taken
    // without regard to the tenant. The expected "2" is from the later of the two TARNIK rows.
    db().exec(QStringLiteral("INSERT INTO SJWH003 (djbhsz, SOFT_ZFDMC) VALUES ('0', 'OTHER')"));
    db().exec(QStringLiteral("INSERT INTO SJWH002 (dwmc, dh, SOFT_ZFDMC) VALUES ('一号店', '010-1', 'TARNIK')"));
    loadParametersAndCompany(db(), context);
    EXPECT_EQ(context.Parameters.djbhsz, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(context.Parameters.bl_xsdj, 1.5);
    EXPECT_EQ(context.Parameters.rzsz_kg, QStringLiteral("0"));
    EXPECT_EQ(context.Company.dwmc, QStringLiteral("一号店"));
    EXPECT_EQ(context.Company.dh, QStringLiteral("010-1"));
}

AXLE_ON_BOTH_ENGINES(SignInTest);

}  // namespace
}  // namespace axle::test
