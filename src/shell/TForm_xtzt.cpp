/*
 * Turns the chosen account set into a running session: the pick is recorded in the user context,
 * the set's own database is opened and upgraded if it is marked Y, and then the login runs
 * modally. The window hides before connecting and comes back only when the connection or the
 * upgrade throws. After the login, control passes to the main window or the program ends. The OK
 * button and a pick in the grid share one handler, while Esc, the exit button and closing all
 * reach endProgram().
 */
#include "shell/TForm_xtzt.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "shell/DatabaseUpgrade.h"
#include "shell/ProgramExit.h"
#include "shell/TForm_main.h"
#include "shell/TForm_user.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace axle {

TForm_xtzt::TForm_xtzt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_xtzt"));
    setWindowTitle(QStringLiteral("系统帐套[dez]"));
    resize(520, 320);
    GridEh_zt = new AccountSetGrid(this);
    GridEh_zt->setObjectName(QStringLiteral("GridEh_zt"));
    BtnOk = new QPushButton(QStringLiteral("确定[&D]"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Without autoDefault, Enter pressed elsewhere in the dialog does not click this button.
    BtnOk->setAutoDefault(false);
    BtnExit = new QPushButton(QStringLiteral("退出[&E]"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    BtnExit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_zt);
    layout->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, &TForm_xtzt::BtnOkClick);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_xtzt::BtnExitClick);
    connect(GridEh_zt, &AccountSetGrid::picked, this, &TForm_xtzt::BtnOkClick);
}


// Runs on each show, so the show() after a failed connection also reloads the list.
void TForm_xtzt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_xtzt::FormShow()
{
    try {
        GridEh_zt->load(Data().Conn_zt());
        GridEh_zt->setFocus();
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("打开数据库失败！"), QStringLiteral("1"), QString(), kApplicationTitle);
        endProgram();
    }
}

void TForm_xtzt::BtnOkClick()
{
    if (!GridEh_zt->hasRows()) return;
    hide();
    const AccountSet set = GridEh_zt->current();
    UserContext& context = userContext();
    context.AccountSetName = set.ztm;
    try {
        // Only a set marked Y is reached through its own string ljc, and only then is the upgrade
        // run.
        if (set.sfsy == QLatin1String("Y")) {
            Data().reconnect(set.ljc);
            upgradeOpenedDatabase(Data().Conn());
        }
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"), QString(), kApplicationTitle);
        show();
        return;
    }
    // The set's fields name the database actually in use: a set not marked
    // for its own connection runs on the built-in database, and backups and
    // clearing must act on that one.
    context.CurrentDatabase = Data().Conn().databaseName();
    context.CurrentConnectionString = set.sfsy == QLatin1String("Y") ? set.ljc : QString();

    TForm_user login;
    if (Platform::instance().execModal(&login) == QDialog::Accepted) {
        mainWindow().showForUser();
    } else {
        endProgram();
    }
}

void TForm_xtzt::BtnExitClick() { endProgram(); }

void TForm_xtzt::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram();
}

void TForm_xtzt::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own answer to Esc is reject(), which would merely hide the window.
    if (event->key() == Qt::Key_Escape) {
        BtnExitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle
