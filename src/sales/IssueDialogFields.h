#pragma once

// The money fields of the sales-family issue dialogs: right-aligned edits of
// plain decimals with two places, read and written as their text. An edit
// keeps whatever is typed; a confirm refuses a text that is no number
// (numberFieldsValid) before anything is read from it.

#include "common/Money.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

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

// The confirming buttons at show: cksfsh "0" enables the direct one alone
// (with the focus), "1" the submit one alone, anything else both; ck_dydj
// "1" ticks the print, a rate of 17 the VAT layout.
void showIssueButtons(QPushButton* direct, QPushButton* submit, QCheckBox* print, QCheckBox* vat, double vatRate);

// F1 presses the one enabled confirming button (nothing when both are), Esc
// cancels. True when the key was one of them.
bool issueDialogKey(QKeyEvent* event, QPushButton* direct, QPushButton* submit, QDialog* dialog);

}  // namespace axle::sales
