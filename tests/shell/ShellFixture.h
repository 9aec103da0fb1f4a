#pragma once

// A signed-out program on a scratch database: the data module points at it
// as the built-in database, with a few users of known passwords.

#include "common/Passwords.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "shell/ProgramExit.h"
#include "shell/TForm_main.h"
#include "support/TestPlatform.h"

namespace axle::test {

class ShellTest : public WindowDbTest {
protected:
    void SetUp() override
    {
        WindowDbTest::SetUp();
        resetProgramEnd();
        userContext() = UserContext{};
        db().exec(QStringLiteral("DELETE FROM SJWH004"));
        addUser(db(), QStringLiteral("Clerk"), QStringLiteral("pw-1"), "N", "N");
        addUser(db(), QStringLiteral("王五"), QStringLiteral("pw-2"), "Y", "N");
        addUser(db(), QStringLiteral("sysadmin"), QStringLiteral("root-pw"), "N", "Y");
        installData(std::make_unique<TData>(scratch().server(), scratch().name()));
    }

    void TearDown() override
    {
        mainWindow().hide();
        installData(nullptr);
        WindowDbTest::TearDown();
    }

    static void addUser(Database& db, const QString& name, const QString& password, const char* stopped,
                        const char* builtIn)
    {
        db.exec(QStringLiteral("INSERT INTO SJWH004 (yhdm, yhmc, yhmm, zhty, nzgly, cldj, cxfw, zfdbs, yhqx, SOFT_ZFDMC) "
                               "VALUES (:code, :name, :hash, :stopped, :builtin, 'Y', '@TARNIK@', '0', '*qx1@', "
                               "'TARNIK')"),
                {{"code", name.left(2)},
                 {"name", name},
                 {"hash", hashPassword(password)},
                 {"stopped", QString::fromLatin1(stopped)},
                 {"builtin", QString::fromLatin1(builtIn)}});
    }
};

}  // namespace axle::test
