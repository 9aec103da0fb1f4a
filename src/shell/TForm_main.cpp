#include "shell/TForm_main.h"

#include "common/BusinessNumber.h"
#include "common/Messages.h"
#include "common/ParameterLoad.h"
#include "common/SystemLog.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/UserContext.h"
#include "platform/Platform.h"

#include <QStatusBar>

namespace axle {

TForm_main::TForm_main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_main"));
    setWindowTitle(QStringLiteral("鼎川汽配管理系统-服务器(dez)"));
    StatusPanel1 = new QLabel(this);
    StatusPanel2 = new QLabel(this);
    StatusPanel3 = new QLabel(this);
    StatusPanel1->setMinimumWidth(300);
    StatusPanel2->setMinimumWidth(350);
    StatusPanel3->setMinimumWidth(50);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2);
    statusBar()->addWidget(StatusPanel3, 1);
}

void TForm_main::xtcs_fresh()
{
    UserContext& context = userContext();
    context.MessageCaption = kMessageCaption;
    try {
        loadParametersAndCompany(Data().Conn(), context);
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("参数刷新失败,请正确配置系统参数!"), QStringLiteral("1"));
    }
}

void TForm_main::SoftQxFresh()
{
    UserContext& context = userContext();
    context.UserRights = loadUserRights(Data().Conn(), context);
}

void TForm_main::prepareForUser() { fixNumberDate(userContext(), Platform::instance().today()); }

void TForm_main::setStatusPanels(const QString& typedUserName)
{
    const UserContext& context = userContext();
    const QDate today = Platform::instance().today();
    StatusPanel1->setText(QStringLiteral("当前日期：") + today.toString(QStringLiteral("yyyy年MM月dd日")) +
                          QStringLiteral("   ") + WeekdayText(today));
    StatusPanel2->setText(QStringLiteral("计算机名：") + context.WorkstationName + QStringLiteral("  IP:") +
                          context.WorkstationIP);
    StatusPanel3->setText(QStringLiteral("当前帐套：") + context.AccountSetName + QStringLiteral("    ") +
                          QStringLiteral("用户名：") + typedUserName);
}

void TForm_main::showForUser()
{
    showMaximized();
    xtcs_fresh();
    SoftQxFresh();
    const QString name = userContext().CurrentUserName;
    WriteSystemLog(QStringLiteral("用户[") + name + QStringLiteral("]成功登录系统"), QStringLiteral("登录"));
}

TForm_main& mainWindow()
{
    static TForm_main* window = new TForm_main;
    return *window;
}

}  // namespace axle
