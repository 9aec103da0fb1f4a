#pragma once

// A signed-in session on a scratch database, for window tests: the data
// module points at the scratch database (as the built-in database), and the
// seeded ordinary user, who holds every right, is signed in with the
// parameters and company block loaded, as after a real sign-in.

#include "common/TData.h"
#include "common/UserContext.h"
#include "support/TestPlatform.h"

namespace axle::test {

class SessionTest : public WindowDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    UserContext& context() { return userContext(); }
    // Replaces the signed-in user's rights, e.g. "*qx1@,*qx58@".
    void setRights(const QString& rights);
    // Signs the built-in administrator in instead of the ordinary user.
    void signInAsAdministrator();
    // Reloads the parameters after a test changed SJWH003.
    void reloadParameters();
};

}  // namespace axle::test
