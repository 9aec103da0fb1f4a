#pragma once

// The main menu as data, and the openers behind its commands.
//
// Every item of the main menu is one row of mainMenuItems(): its name (the
// menu letter and position, "J3_2_1" being the first sub-item of "J3_2"),
// caption, right code and what the command hands to the window it opens.
// The windows live in modules the shell cannot link, so each module's opener
// is registered by name at start-up:
//
//     registerMenuCommand("X4_2_1", [](const MenuPass& pass) {
//         TForm_xsgl_xslscx form;
//         form.VoucherKind = pass.VoucherKind;
//         form.setWindowTitle(pass.Caption);
//         Platform::instance().execModal(&form);
//     });
//
// The main window runs an item only while it is enabled; an item without an
// opener does nothing. The voucher kind an item hands is its family's kind,
// read from the families registered at start (common/VoucherFamily.h): the
// menu is built after them.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace axle {

// What a command sets on its window before showing it; empty fields are not passed.
struct MenuPass {
    QString VoucherKind;
    QString Caption;
    QString AuditFilter;
    QString ChaseCondition;
    // The opener clicks the window's query button before showing it (the
    // navigation panel's counts open their lists already queried).
    bool QueryFirst = false;
};

struct MenuItem {
    QString name;
    QString caption;
    QString right;        // empty: always enabled
    QString parent;       // empty: a menu of the menu bar
    bool hidden = false;  // exists (rights applied) but is never shown
    bool builtInSetOnly = false;        // runs only on the built-in account set
    bool asksAdministrator = false;     // asks the administrator password first
    MenuPass pass;
};

// The whole menu in menu order; a parent comes before its items.
const QList<MenuItem>& mainMenuItems();

// The hidden items that only carry a key of the main window: each runs the
// item it names in clicks, or its own opener when clicks is empty.
struct HiddenKeyItem {
    QString name;
    QList<QKeySequence> keys;
    QString clicks;
};
const QList<HiddenKeyItem>& hiddenKeyItems();

using MenuOpener = std::function<void(const MenuPass&)>;

// Registers the opener of an item (an empty one removes it).
void registerMenuCommand(const QString& itemName, MenuOpener opener);
// The registered opener, or an empty one.
MenuOpener menuCommand(const QString& itemName);
// The names of the items with a registered opener.
QStringList registeredMenuCommands();

// Places a voucher window before it is shown: top = (screen height - window
// height - 34) / 2, left = (screen width - window width) / 2, rounded.
void placeVoucherWindow(QWidget* window);

}  // namespace axle
