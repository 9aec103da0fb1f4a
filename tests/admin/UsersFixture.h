#pragma once

// A signed-in session with the system log switched on, and the user rows and
// log lines the users tests read.

#include "admin/Users.h"
#include "support/Session.h"

namespace axle::test {

class UsersSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        context().Parameters.rzsz_kg = QStringLiteral("1");
    }

    static admin::UserDraft newUser(const QString& name, const QString& password = QStringLiteral("pw"))
    {
        admin::UserDraft draft;
        draft.enterprise = kTenantCode;
        draft.scope = kTenantCode;
        draft.code = QStringLiteral("0099");
        draft.name = name;
        draft.password = password;
        draft.confirmation = password;
        draft.note = QStringLiteral("柜台");
        return draft;
    }

    // The one row of the name in the tenant; empty when there is none.
    Row userRow(const QString& name, const QString& tenant = kTenantCode)
    {
        const auto rows = db().rows(QStringLiteral("SELECT * FROM SJWH004 WHERE yhmc = :n AND SOFT_ZFDMC = :t"),
                                    {{"n", name}, {"t", tenant}});
        return rows.size() == 1 ? rows.front() : Row{};
    }

    // The log entries as "description|action", oldest first.
    QStringList logLines()
    {
        QStringList lines;
        for (const Row& r : db().rows(QStringLiteral("SELECT ms, cz FROM SJWH005 ORDER BY id")))
            lines << r.value("ms").toString() + QLatin1Char('|') + r.value("cz").toString();
        return lines;
    }
};

}  // namespace axle::test
