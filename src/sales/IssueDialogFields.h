#pragma once

// The money fields of the sales-family issue dialogs: right-aligned edits of
// plain decimals with two places, read and written as their text. An edit
// keeps whatever is typed; a confirm refuses a text that is no number
// (numberFieldsValid) before anything is read from it.

#include "common/Money.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace axle::sales {

// A money edit named name, showing "0.00".
QLineEdit* moneyEdit(QWidget* parent, const QString& name, bool readOnly);
// The amount as text: rounded to the cent, "0.00" for nothing.
QString moneyText(Money value);
// The amount an edit shows (as typedMoney reads it), rounded to the cent; 0
// for a text that is no number.
Money amountOf(const QLineEdit* edit);
// A caption label whose buddy the field is, at the next row of the grid; the
// caption names the field in a refusal.
QLabel* addMoneyRow(QGridLayout* fields, const QString& caption, QLineEdit* field);
// Sets the text only when it differs, so that no change signal runs for nothing.
void setIfDifferent(QLineEdit* edit, const QString& text);

}  // namespace axle::sales
