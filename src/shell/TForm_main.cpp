#include "shell/TForm_main.h"

#include "common/AdminPassword.h"
#include "common/BusinessNumber.h"
#include "common/DatabaseBackup.h"
#include "common/Messages.h"
#include "common/ParameterLoad.h"
#include "common/Settings.h"
#include "common/SystemLog.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/UserContext.h"
#include "platform/Platform.h"
#include "platform/ReadBatch.h"
#include "shell/MainPicture.h"
#include "shell/ProgramExit.h"
#include "shell/Rights.h"
#include "shell/TForm_Report.h"
#include "shell/TForm_help_gywm.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_sjwh_kcymjc.h"
#include "shell/TForm_sjwh_sdxt.h"
#include "shell/TForm_sjwh_xtcs.h"
#include "shell/TForm_sjwh_zctbjtp.h"
#include "shell/TForm_user_change.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace axle {

namespace {

// Win+Delete locks the program while any of its windows is active and a user
// is signed in: an application-wide key filter stands in for the system hot key.
class LockKeyFilter : public QObject {
public:
    explicit LockKeyFilter(TForm_main* main) : QObject(main), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Delete || (key->modifiers() & ~Qt::KeypadModifier) != Qt::MetaModifier)
            return QObject::eventFilter(watched, event);
        if (userContext().TenantCode.isEmpty()) return false;
        if (!locking_) {
            locking_ = true;
            main_->runCommand(QStringLiteral("W1_11"));
            locking_ = false;
        }
        return true;
    }

private:
    TForm_main* main_;
    bool locking_ = false;
};

// Returns once the widget has been painted (at most a quarter of a second
// later, for a window the platform does not paint), events running meanwhile.
void waitForPaint(QWidget* widget)
{
    class PaintWatch : public QObject {
    public:
        explicit PaintWatch(QEventLoop& loop) : loop_(loop) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Quit takes effect once the paint, the window's flush with it, is done.
            if (event->type() == QEvent::Paint) loop_.quit();
            return false;
        }

    private:
        QEventLoop& loop_;
    };
    if (!widget->isVisible()) return;
    QEventLoop loop;
    PaintWatch watch(loop);
    widget->installEventFilter(&watch);
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
    widget->removeEventFilter(&watch);
}

// What the signed-in user's main window shows and allows, read together: the
// parameters, the company and the opening lists, the window's picture and
// texture, the user's rights. False when a read failed.
bool readForUser(MainPictureArea& area, UserContext& context)
{
    ReadBatch batch(Data().Conn());
    loadParametersAndCompany(batch, context);
    refreshMainPicture(batch, area, context, programFolder());
    loadUserRights(batch, context);
    try {
        batch.run();
    } catch (const DbError&) {
        return false;
    }
    return true;
}

template <class Window>
MenuOpener modalWindow(QWidget* parent)
{
    return [parent](const MenuPass&) {
        Window window(parent);
        Platform::instance().execModal(&window);
    };
}

}  // namespace

TForm_main::TForm_main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_main"));
    setWindowTitle(QStringLiteral("鼎川汽配管理系统-服务器(dez)"));
    PictureArea = new MainPictureArea(this);
    PictureArea->setObjectName(QStringLiteral("PictureArea"));
    setCentralWidget(PictureArea);
    StatusPanel1 = new QLabel(this);
    StatusPanel2 = new QLabel(this);
    StatusPanel3 = new QLabel(this);
    StatusPanel1->setMinimumWidth(300);
    StatusPanel2->setMinimumWidth(350);
    StatusPanel3->setMinimumWidth(50);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2);
    statusBar()->addWidget(StatusPanel3, 1);

    buildMenu();
    buildHiddenKeys();
    addOwnCommands();
    lockKeyFilter_ = new LockKeyFilter(this);
    qApp->installEventFilter(lockKeyFilter_);
}

TForm_main::~TForm_main()
{
    if (qApp) qApp->removeEventFilter(lockKeyFilter_);
}

void TForm_main::buildMenu()
{
    QSet<QString> parents;
    for (const MenuItem& entry : mainMenuItems()) parents.insert(entry.parent);
    for (const MenuItem& entry : mainMenuItems()) {
        // A hidden item is made but never put into its menu: it is never
        // shown, and its command and right work as any other's.
        QMenu* container = menus_.value(entry.parent);
        QAction* action = nullptr;
        if (parents.contains(entry.name)) {
            auto* submenu = new QMenu(entry.caption, container ? static_cast<QWidget*>(container) : menuBar());
            submenu->setObjectName(entry.name);
            menus_.insert(entry.name, submenu);
            action = submenu->menuAction();
        } else {
            action = new QAction(entry.caption, container);
            connect(action, &QAction::triggered, this, [this, name = entry.name] { runCommand(name); });
        }
        if (!entry.hidden) {
            if (container) container->addAction(action);
            else menuBar()->addAction(action);
        }
        action->setObjectName(entry.name);
        items_.insert(entry.name, action);
        menuItems_.insert(entry.name, &entry);
    }
}

void TForm_main::buildHiddenKeys()
{
    // Actions of the window itself: never shown anywhere, their keys work
    // while the main window is active.
    for (const HiddenKeyItem& key : hiddenKeyItems()) {
        auto* action = new QAction(this);
        action->setObjectName(key.name);
        action->setShortcuts(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, name = key.name] { runCommand(name); });
        items_.insert(key.name, action);
        if (!key.clicks.isEmpty()) keyClicks_.insert(key.name, key.clicks);
    }
}

void TForm_main::addOwnCommands()
{
    ownCommands_.insert(QStringLiteral("Esc1"), [this](const MenuPass&) { close(); });
    ownCommands_.insert(QStringLiteral("CtrlAltR1"), modalWindow<TForm_Report>(this));
    ownCommands_.insert(QStringLiteral("W1_9"), modalWindow<TForm_sjwh_zctbjtp>(this));
    ownCommands_.insert(QStringLiteral("W1_10"), modalWindow<TForm_user_change>(this));
    ownCommands_.insert(QStringLiteral("W1_11"), modalWindow<TForm_sjwh_sdxt>(this));
    ownCommands_.insert(QStringLiteral("H9_2"), modalWindow<TForm_help_gywm>(this));
    ownCommands_.insert(QStringLiteral("W1_2"), modalWindow<TForm_sjwh_xtcs>(this));
    ownCommands_.insert(QStringLiteral("W1_8_3"), modalWindow<TForm_sjwh_kcymjc>(this));
    ownCommands_.insert(QStringLiteral("H9_4"), [this](const MenuPass&) { showNavigationPanel(this); });
    ownCommands_.insert(QStringLiteral("H9_1"), [](const MenuPass&) {
        const QString help = QDir(programFolder()).filePath(kHelpFileName);
        if (!QFileInfo::exists(help)) {
            ShowMessageKind(kHelpFileMissingText, QStringLiteral("1"));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    });
    ownCommands_.insert(QStringLiteral("H9_3"), [](const MenuPass&) {
        const QString site = makerWebSite().trimmed();
        if (site.isEmpty()) {
            ShowMessageKind(kWebSiteMissingText, QStringLiteral("1"));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromUserInput(site));
    });
}

void TForm_main::runCommand(const QString& itemName) { runItem(itemName, nullptr); }

bool TForm_main::hasCommand(const QString& itemName) const
{
    if (const QString target = keyClicks_.value(itemName); !target.isEmpty()) return hasCommand(target);
    return static_cast<bool>(menuCommand(itemName)) || ownCommands_.contains(itemName);
}

void TForm_main::runCommand(const QString& itemName, const MenuPass& pass) { runItem(itemName, &pass); }

void TForm_main::runItem(const QString& itemName, const MenuPass* pass)
{
    QAction* action = item(itemName);
    if (!action || !action->isEnabled()) return;
    if (const QString target = keyClicks_.value(itemName); !target.isEmpty()) {
        runItem(target, pass);
        return;
    }
    const MenuItem* entry = menuItems_.value(itemName);
    if (entry && entry->builtInSetOnly && userContext().CurrentDatabase != kBuiltInDatabase) {
        ShowMessageKind(QStringLiteral("只有系统内置帐套才能设置帐套！"), QStringLiteral("1"));
        return;
    }
    if (entry && entry->asksAdministrator && !askAdministratorPassword(Data().Conn())) return;
    MenuOpener opener = menuCommand(itemName);
    if (!opener) opener = ownCommands_.value(itemName);
    if (opener) opener(pass ? *pass : entry ? entry->pass : MenuPass{});
}

void TForm_main::xtcs_fresh()
{
    UserContext& context = userContext();
    context.MessageCaption = kMessageCaption;
    try {
        loadParametersAndCompany(Data().Conn(), context);
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("参数刷新失败,请正确配置系统参数!"), QStringLiteral("1"));
        return;
    }
    refreshMainPicture(*PictureArea, Data().Conn(), context, programFolder());
}

void TForm_main::SoftQxFresh()
{
    UserContext& context = userContext();
    context.UserRights = loadUserRights(Data().Conn(), context);
    applyMenuRights();
}

void TForm_main::applyMenuRights()
{
    for (const MenuItem& entry : mainMenuItems())
        if (!entry.right.isEmpty()) ApplyMenuRight(items_.value(entry.name), entry.right);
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
    UserContext& context = userContext();
    context.MessageCaption = kMessageCaption;
    if (readForUser(*PictureArea, context)) {
        applyMenuRights();
    } else {
        // Read again one by one, as each refresh does it: what failed is said.
        xtcs_fresh();
        SoftQxFresh();
    }
    // The main window on the screen first; the panel is made after it.
    waitForPaint(PictureArea);
    runCommand(QStringLiteral("H9_4"));  // the business-navigation panel
    const QString name = userContext().CurrentUserName;
    WriteSystemLog(QStringLiteral("用户[") + name + QStringLiteral("]成功登录系统"), QStringLiteral("登录"));
}

bool TForm_main::FormCloseQuery()
{
    const UserContext& context = userContext();
    const MessageAnswer answer = Platform::instance().message(
        {context.MessageCaption, kExitQuestion, MessageIcon::Question, MessageButtons::YesNoCancel});
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No) return false;
    if (answer == MessageAnswer::Yes) {
        const QString file =
            QDir(backupFolder()).filePath(backupFileName(context.CurrentDatabase, Platform::instance().now()));
        switch (backupWithProgress(Data().Conn(), file)) {
        case BackupOutcome::Written: break;
        case BackupOutcome::Stopped: ShowMessageKind(kBackupStoppedText, QStringLiteral("2")); return false;
        case BackupOutcome::Failed: ShowMessageKind(kExitBackupFailed, QStringLiteral("1")); return false;
        }
    }
    try {
        WriteSystemLog(QStringLiteral("用户[") + context.CurrentUserName + QStringLiteral("]退出系统"),
                       QStringLiteral("退出"));
    } catch (const DbError&) {
        // A log row that cannot be written does not keep the user in.
    }
    endProgram();
    return true;
}

void TForm_main::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) event->accept();
    else event->ignore();
}

void TForm_main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimizing the main window minimizes the whole program.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible() && !window->isMinimized()) window->showMinimized();
    }
}

TForm_main& mainWindow()
{
    static TForm_main* window = new TForm_main;
    return *window;
}

}  // namespace axle
