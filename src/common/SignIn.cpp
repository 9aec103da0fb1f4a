/*
 * Reads the users in use from SJWH004, checks a typed name and password against them, and copies
 * the user found into the UserContext. SignInUser carries the row's values from findSignInUser to
 * applySignIn, which checks nothing itself: the check has to come first.
 */
#include "common/SignIn.h"
#include "common/KeptLists.h"

#include "common/Passwords.h"

namespace axle {

QStringList loginNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.exec(QStringLiteral("SELECT yhmc FROM SJWH004 WHERE zhty = 'N' AND nzgly = 'N' ORDER BY id"));
    while (q.next()) names << q.value(0).toString();
    return names;
}

std::optional<SignInUser> findSignInUser(Database& db, const QString& typedName, const QString& password)
{
    const auto candidates = db.rows(QStringLiteral("SELECT id, yhdm, yhmc, yhmm, zfdbs, cxfw, nzgly, cldj FROM SJWH004 "
                                                   "WHERE lower(yhmc) = lower(:name) AND zhty = 'N' ORDER BY id"),
                                    {{QStringLiteral("name"), typedName}});
    if (candidates.empty()) {
        verifyAgainstNothing(password);
        return std::nullopt;
    }
    // Names that differ only in letter case give several rows. A password that fails on one row is
    // tried on the next, and the lowest id that matches is taken.
    for (const Row& row : candidates) {
        if (!verifyPassword(row.value(QStringLiteral("yhmm")).toString(), password)) continue;
        SignInUser user;
        user.yhdm = row.value(QStringLiteral("yhdm")).toString();
        user.yhmc = row.value(QStringLiteral("yhmc")).toString();
        user.zfdbs = row.value(QStringLiteral("zfdbs")).toString();
        user.cxfw = row.value(QStringLiteral("cxfw")).toString();
        user.nzgly = row.value(QStringLiteral("nzgly")).toString();
        user.cldj = row.value(QStringLiteral("cldj")).toString();
        user.id = row.value(QStringLiteral("id")).toLongLong();
        return user;
    }
    return std::nullopt;
}

void applySignIn(UserContext& context, const SignInUser& user, const QString& workstationName,
                 const QString& workstationIp)
{
    // A change of operator comes through here as well, so the rows kept so far are dropped before
    // the context passes to the new user.
    forgetKeptRows();
    context.TenantCode = kTenantCode;
    context.BranchFlag = user.zfdbs;
    context.QueryScope = user.cxfw;
    context.CurrentUserCode = user.yhdm;
    context.CurrentUserName = user.yhmc;
    context.CurrentUserId = user.id;
    context.BuiltInAdminFlag = user.nzgly;
    context.WorkstationName = workstationName;
    context.WorkstationIP = workstationIp;
    // Both branches replace the whole filter, so that no name bound for the user before stays in
    // it. Both also leave a complete condition, with blanks around it, that can be joined to
    // others with AND; the name is bound, so a quote in it does no harm to the statement.
    if (user.cldj == QLatin1String("N")) {
        context.OwnVoucherFilter = {QStringLiteral(" sys_Name=:own_voucher_user "),
                                    {{QStringLiteral("own_voucher_user"), user.yhmc}}};
    } else {
        context.OwnVoucherFilter = {QStringLiteral(" 1=1 "), {}};
    }
}

}  // namespace axle
