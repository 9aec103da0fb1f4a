#pragma once

// The rights routines every window uses. A rights string holds one entry
// "*" + code + "@" per granted right (codes such as "qx58"), entries joined by
// ","; a right is granted exactly when its entry occurs in the string,
// compared without regard to case. The signed-in user's string is
// UserContext::UserRights.

#include <QString>

class QAbstractButton;
class QAction;

namespace axle {

// Does the rights string grant the code?
bool rightsGrant(const QString& rights, const QString& code);
// Does the signed-in user hold the right?
bool hasRight(const QString& code);

// A menu item: enabled exactly when the user holds the right.
void ApplyMenuRight(QAction* item, const QString& code);
// Two menu items (a command and its key): both enabled or both disabled.
void ApplyMenuPairRight(QAction* item, QAction* second, const QString& code);

// Buttons: disabled when the user lacks the right; never enabled here, so a
// window's own disabling stands.
void ApplyButtonRight(QAbstractButton* button, const QString& code);
// A tool button, as a widget or as the action of a tool bar.
void ApplyToolButtonRight(QAbstractButton* button, const QString& code);
void ApplyToolButtonRight(QAction* button, const QString& code);
void ApplySpeedButtonRight(QAbstractButton* button, const QString& code);

}  // namespace axle
