#pragma once

// A signed-in session with the main window's rights applied, openers that
// record which menu commands ran with what they were handed, and helpers
// for the rows the navigation panel counts.

#include "schema/Rows.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_main.h"
#include "support/Session.h"

#include <QHash>

namespace axle::test {

inline const QString kOtherTenant = QStringLiteral("OTHER");

class NavigationTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        closeNavigationPanel();  // one an earlier sign-in opened
        mainWindow().SoftQxFresh();
    }

    void TearDown() override
    {
        closeNavigationPanel();
        for (const QString& name : recorded_) registerMenuCommand(name, {});
        SessionTest::TearDown();
    }

    // Records every run of these menu commands (in runs()) instead of opening windows.
    void recordCommands(const QStringList& names)
    {
        for (const QString& name : names) {
            recorded_ << name;
            registerMenuCommand(name, [this, name](const MenuPass& pass) {
                runs_ << name;
                lastPass_ = pass;
            });
        }
    }
    const QStringList& runs() const { return runs_; }
    const MenuPass& lastPass() const { return lastPass_; }
    void forgetRuns() { runs_.clear(); }

    // Replaces the user's rights and applies them to the menu.
    void grant(const QString& rights)
    {
        setRights(rights);
        mainWindow().SoftQxFresh();
    }

    // A row of the signed-in tenant unless the values name another.
    void insert(const QString& table, Binds values)
    {
        if (!values.contains(QStringLiteral("SOFT_ZFDMC"))) values.insert(QStringLiteral("SOFT_ZFDMC"), context().TenantCode);
        schema::insertRow(db(), table, values);
    }

    void setBalanceDay(const QString& day)
    {
        db().exec(QStringLiteral("UPDATE SJWH003 SET kcjc = :day"), {{QStringLiteral("day"), day}});
    }

    void enableLog()
    {
        db().exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = '1'"));
        reloadParameters();
    }

private:
    QStringList recorded_;
    QStringList runs_;
    MenuPass lastPass_;
};

}  // namespace axle::test
