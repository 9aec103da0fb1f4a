#pragma once

// Sign-in checks shared by the login and the change-of-operator windows.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <optional>

namespace axle {

struct SignInUser {
    QString yhdm, yhmc, zfdbs, cxfw, nzgly, cldj;
    qint64 id = 0;  // the SJWH004 row
};

// The names offered in the login combo: users in use (zhty "N") who are not
// the built-in administrator, in the order the database returns them.
QStringList loginNames(Database& db);

// The user in use whose name equals the typed one, letter case aside, and
// whose stored password matches. Every failure looks the same and takes as
// long: an unknown name costs one password check as a wrong password does.
std::optional<SignInUser> findSignInUser(Database& db, const QString& typedName, const QString& password);

// Fills the user part of the context after a successful sign-in.
void applySignIn(UserContext& context, const SignInUser& user, const QString& workstationName,
                 const QString& workstationIp);

}  // namespace axle
