#include "support/Session.h"

#include "common/BusinessNumber.h"
#include "common/ParameterLoad.h"
#include "common/SignIn.h"

namespace axle::test {

namespace {

// The first SJWH004 row whose nzgly is the flag, as a sign-in finds it.
SignInUser seededUser(Database& db, const QString& builtInAdmin)
{
    const auto rows = db.rows(QStringLiteral("SELECT id, yhdm, yhmc, zfdbs, cxfw, nzgly, cldj FROM SJWH004 "
                                             "WHERE nzgly = :flag ORDER BY id LIMIT 1"),
                              {{QStringLiteral("flag"), builtInAdmin}});
    if (rows.empty()) throw DbError(QStringLiteral("the template has no such user"));
    const Row& r = rows.front();
    return {r.value("yhdm").toString(), r.value("yhmc").toString(), r.value("zfdbs").toString(),
            r.value("cxfw").toString(),  r.value("nzgly").toString(), r.value("cldj").toString(),
            r.value("id").toLongLong()};
}

}  // namespace

void SessionTest::SetUp()
{
    WindowDbTest::SetUp();
    installData(std::make_unique<TData>(scratch().server(), scratch().name()));
    UserContext& c = userContext();
    c = UserContext{};
    applySignIn(c, seededUser(db(), QStringLiteral("N")), platform().workstationName(), platform().workstationIp());
    c.CurrentDatabase = scratch().name();
    c.AccountSetName = QStringLiteral("测试帐套");
    fixNumberDate(c, platform().today());
    c.MessageCaption = kMessageCaption;
    loadParametersAndCompany(db(), c);
    c.UserRights = loadUserRights(db(), c);
}

void SessionTest::TearDown()
{
    installData(nullptr);
    userContext() = UserContext{};
    WindowDbTest::TearDown();
}

void SessionTest::setRights(const QString& rights)
{
    db().exec(QStringLiteral("UPDATE SJWH004 SET yhqx = :r WHERE id = :id"),
              {{QStringLiteral("r"), rights}, {QStringLiteral("id"), userContext().CurrentUserId}});
    userContext().UserRights = rights;
}

void SessionTest::signInAsAdministrator()
{
    UserContext& c = userContext();
    applySignIn(c, seededUser(db(), QStringLiteral("Y")), platform().workstationName(), platform().workstationIp());
    c.UserRights = loadUserRights(db(), c);
}

void SessionTest::reloadParameters() { loadParametersAndCompany(db(), userContext()); }

}  // namespace axle::test
