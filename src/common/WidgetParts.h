#pragma once

// Small builders for the controls every window makes: each control carries
// its given name as its object name, so tests and key routines find it.

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace axle {

// A push button that Enter does not press unless it has the focus.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name);

QLineEdit* makeLineEdit(QWidget* parent, const QString& name);

// A right-aligned edit of an amount. It keeps whatever is typed: a confirm
// refuses a text that is no number (numberFieldsValid) and reads the rest
// through typedMoney.
QLineEdit* makeMoneyEdit(QWidget* parent, const QString& name, bool readOnly = false);

// An edit that shows "*" for every character typed.
QLineEdit* makePasswordEdit(QWidget* parent, const QString& name);

// An editable combo (dictionary items to pick, free text allowed).
QComboBox* makeEditableCombo(QWidget* parent, const QString& name);

// A date picker showing "yyyy-MM-dd" with a calendar drop-down.
QDateEdit* makeDatePicker(QWidget* parent, const QString& name);

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, const QString& name);

}  // namespace axle
