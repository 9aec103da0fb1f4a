#pragma once

// Routines shared by the windows' forms: keyboard navigation, clearing the
// inputs, filling combo boxes from a table or with the user's branches, and
// the masked password box.

#include "common/KeptLists.h"
#include "common/UserContext.h"

#include <QList>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace axle {

// Enter moves the focus to the next input field (edits, drop-downs, dates,
// ticks; buttons and grids are passed over), the Left arrow to the previous
// control, unless one of the given grids has the focus. On a focused button
// Enter clicks it and then, unless it is the form's default button or its
// command moved the focus, moves on as Tab does (into a grid too); on the
// last input field it presses the form's default button
// (setFormDefaultButton), without one it moves on as Tab does. Up and
// Down in a drop-down whose text names no item start at its last or first item.
void FormKeyNavigate(QWidget* form, const QList<QWidget*>& grids = {});

// The button Enter presses on the form's last input field.
void setFormDefaultButton(QWidget* form, QAbstractButton* button);

// Empties every line edit (currency edits included) and the text of every
// combo box of the form, sets every date edit to today (the platform's clock)
// and every branch combo to the tenant code. Spin boxes keep their values.
void ClearFormInputs(QWidget* form);

// Marks a combo box as a branch choice, which ClearFormInputs sets to the
// tenant code instead of emptying it. FillBranchCombo marks its combo.
void markBranchCombo(QComboBox* combo);
bool isBranchCombo(const QWidget* widget);

// Refills the combo's items with the column's values of the tenant's rows of
// the table that satisfy the condition (empty: every row), ordered by id.
// Table and column must be plain identifiers (std::invalid_argument otherwise);
// database errors reach the caller. An editable combo keeps its text, a
// drop-down list shows no choice.
void FillComboFromTable(Database& db, const QString& table, const QString& column, QComboBox* combo,
                        const BoundCondition& condition = {});
// The same from the kept lists of common/KeptLists.h (read at the sign-in):
// the names of a dictionary kind, of the employees (salesmenOnly: the
// salesmen) or of the users.
void FillComboFromDictionary(Database& db, QComboBox* combo, const QString& lx);
void FillComboWithEmployees(Database& db, QComboBox* combo, bool salesmenOnly);
void FillComboWithUsers(Database& db, QComboBox* combo, UserNames which);

// Refills the combo with the names (SJWH001.zfdjc) of the branches listed in
// the user's QueryScope, entries "@name@" joined by "," (entries without the
// "@" marks count too), ordered by id.
void FillBranchCombo(QComboBox* combo, Database& db, const UserContext& context);
// The names FillBranchCombo lists.
QStringList BranchesInScope(Database& db, const UserContext& context);

// The masked password box: true when confirmed, with the typed text in value;
// on cancel value stays as it was.
bool PasswordInputBox(const QString& caption, const QString& prompt, QString& value);

}  // namespace axle
