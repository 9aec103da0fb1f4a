#pragma once

// The main window: the main menu (the system's command vocabulary, built from
// the table of MenuCommands.h), the hidden keys, the status bar, the
// workstation's picture, the reload of parameters and rights, the Win+Delete
// lock and the exit question with its backup. One instance for the whole run,
// created hidden at start-up and shown after a successful sign-in.

#include "shell/MenuCommands.h"

#include <QHash>
#include <QLabel>
#include <QMainWindow>

class QAction;
class QMenu;

namespace axle {

class MainPictureArea;

// The exit question and the backup failure message.
inline const QString kExitQuestion = QStringLiteral("退出系统之前您是否要备份数据库？\n\n\n"
                                                    "是－备份退出  否－直接退出  取消－不退出");
inline const QString kExitBackupFailed =
    QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在？");

class TForm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_main(QWidget* parent = nullptr);
    ~TForm_main() override;

    // Reloads the parameters, the company block and the message caption, then
    // the workstation's picture and background. Shows
    // "参数刷新失败,请正确配置系统参数!" when the read fails.
    void xtcs_fresh();
    // Loads the signed-in user's rights string and applies it to the menu.
    void SoftQxFresh();

    // After a successful login: fixes the business-number date parts.
    void prepareForUser();
    // The three status panels, the user name as typed.
    void setStatusPanels(const QString& typedUserName);
    // Shows the window for the signed-in user: reload, rights, navigation
    // panel, login log line.
    void showForUser();

    // Runs a menu item or hidden key item, only while it is enabled: every
    // way of starting a command (menu, key, navigation panel, code) ends here.
    void runCommand(const QString& itemName);
    // The same, handing the window this pass instead of the item's own.
    void runCommand(const QString& itemName, const MenuPass& pass);

    // Whether running the item opens something: a registered opener, one of
    // the window's own, or (a hidden key item) the item it clicks has one.
    bool hasCommand(const QString& itemName) const;

    // The action of a menu item or hidden key item; nullptr for another name.
    QAction* item(const QString& itemName) const { return items_.value(itemName); }
    // A menu or submenu by item name ("W1", "W1_8").
    QMenu* menu(const QString& itemName) const { return menus_.value(itemName); }

    // The exit question (Esc, the close box): true when the program ends.
    bool FormCloseQuery();

    MainPictureArea* PictureArea;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QLabel* StatusPanel3;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void buildHiddenKeys();
    void addOwnCommands();
    void applyMenuRights();
    void runItem(const QString& itemName, const MenuPass* pass);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, const MenuItem*> menuItems_;
    QHash<QString, QString> keyClicks_;        // hidden key item -> the item it clicks
    QHash<QString, MenuOpener> ownCommands_;   // the shell's own windows, unless an opener is registered
    QObject* lockKeyFilter_ = nullptr;
};

// The one main window (created on first use).
TForm_main& mainWindow();

}  // namespace axle
