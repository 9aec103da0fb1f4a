#include "shell/SignInPanel.h"
#include "common/WidgetParts.h"

#include "common/FieldChecks.h"
#include "common/Messages.h"
#include "common/SignIn.h"
#include "common/UserContext.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QLabel>

namespace axle {

SignInControls buildSignInControls(QWidget* window, QGridLayout* layout)
{
    SignInControls c;
    c.yhmc = new QComboBox(window);
    c.yhmc->setObjectName(QStringLiteral("yhmc"));
    c.yhmc->setEditable(true);
    c.yhmc->setInsertPolicy(QComboBox::NoInsert);
    c.yhmm = makePasswordEdit(window, QStringLiteral("yhmm"));
    c.yhmm->setMaxLength(255);
    c.BtnLogin = makeButton(window, QStringLiteral("登录[&D]"), QStringLiteral("BtnLogin"));
    c.BtnExit = makeButton(window, QStringLiteral("退出[&E]"), QStringLiteral("BtnExit"));

    layout->addWidget(makeFieldLabel(window, QStringLiteral("用户名称:"), c.yhmc), 0, 0);
    layout->addWidget(c.yhmc, 0, 1, 1, 2);
    layout->addWidget(makeFieldLabel(window, QStringLiteral("用户密码:"), c.yhmm), 1, 0);
    layout->addWidget(c.yhmm, 1, 1, 1, 2);
    layout->addWidget(c.BtnLogin, 2, 1);
    layout->addWidget(c.BtnExit, 2, 2);
    return c;
}

void fillLoginNames(QComboBox* names, Database& db)
{
    names->clear();
    names->addItems(loginNames(db));
    names->setCurrentIndex(-1);
    names->setEditText(QString());
}

bool signIn(Database& db, const SignInControls& controls)
{
    const QString typed = controls.yhmc->currentText();
    if (typed.trimmed().isEmpty()) {
        ShowMessageKind(QStringLiteral("【用户名称】不能为空！"), QStringLiteral("1"), QString(), kApplicationTitle);
        controls.yhmc->setFocus();
        return false;
    }
    const auto user = findSignInUser(db, typed, controls.yhmm->text());
    if (!user) {
        ShowMessageKind(QStringLiteral("您输入的用户名或密码不正确！"), QStringLiteral("1"), QString(), kApplicationTitle);
        // Typed again from the start.
        controls.yhmm->clear();
        controls.yhmm->setFocus();
        controls.yhmm->selectAll();
        return false;
    }
    Platform& platform = Platform::instance();
    applySignIn(userContext(), *user, platform.workstationName(), platform.workstationIp());
    return true;
}

}  // namespace axle
