// The wiring of the program's windows: after the start-up registration every
// command of the main menu, its hidden keys and the navigation panel opens
// something, every pop-up one module asks of another is installed, and no
// two modules register the same command.

#include "app/ModuleWindows.h"
#include "common/WindowOpeners.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_main.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

namespace axle::test {
namespace {

void unregisterMenuCommands()
{
    for (const QString& name : registeredMenuCommands()) registerMenuCommand(name, {});
}

// Every item a user can run: the leaves of the menu, the hidden keys, the
// navigation panel's buttons, keys and counts.
QStringList runnableItems()
{
    QSet<QString> parents;
    for (const MenuItem& entry : mainMenuItems()) parents.insert(entry.parent);
    QStringList items;
    for (const MenuItem& entry : mainMenuItems())
        if (!parents.contains(entry.name)) items << entry.name;
    for (const HiddenKeyItem& key : hiddenKeyItems()) items << key.name;
    items << navigationPanelCommands();
    items.removeDuplicates();
    return items;
}

TEST(OpenerCheck, EveryCommandAndPopupHasItsWindowAfterStartUp)
{
    unregisterMenuCommands();
    registerModuleWindows();
    TForm_main main;
    QStringList withoutWindow;
    for (const QString& item : runnableItems())
        if (!main.hasCommand(item)) withoutWindow << item;
    EXPECT_EQ(withoutWindow.join(u' ').toStdString(), "");
    EXPECT_EQ(unregisteredOpeners().join(u' ').toStdString(), "");
    EXPECT_FALSE(declaredOpeners().isEmpty());
    unregisterMenuCommands();
}

TEST(OpenerCheck, NoTwoModulesRegisterOneCommandSoTheirOrderIsFree)
{
    QHash<QString, QString> owner;
    for (const ModuleRegistration& registration : moduleRegistrations()) {
        unregisterMenuCommands();
        registration.run();
        for (const QString& name : registeredMenuCommands()) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(owner.contains(name)) << owner.value(name).toStdString() << " and " << registration.module;
            owner.insert(name, QString::fromUtf8(registration.module));
        }
    }
    unregisterMenuCommands();
}

TEST(OpenerCheck, FindsAPlantedOpenerNobodyInstalls)
{
    WindowOpener<int> planted{"planted"};
    EXPECT_TRUE(unregisteredOpeners().contains(u"planted"));
    EXPECT_THROW(planted.open(1), OpenerNotInstalled);
    int opened = 0;
    planted.install([&](int value) { opened = value; });
    EXPECT_FALSE(unregisteredOpeners().contains(u"planted"));
    planted.open(7);
    EXPECT_EQ(opened, 7);
}

TEST(OpenerCheck, FindsAPlantedMenuItemWithoutWindow)
{
    unregisterMenuCommands();
    registerModuleWindows();
    TForm_main main;
    EXPECT_TRUE(main.hasCommand(u"X4_1"_qs));
    registerMenuCommand(u"X4_1"_qs, {});
    EXPECT_FALSE(main.hasCommand(u"X4_1"_qs));
    unregisterMenuCommands();
}

}  // namespace
}  // namespace axle::test
