#pragma once

// Field captions and number fields shared by every window.
//
//     // a label that names its field (Alt+X focuses pjbm, the X is underlined)
//     layout->addWidget(makeFieldLabel(this, u"配件编码[&X]:"_s, pjbm));
//
//     // reads the quantity and the price, or refuses "数量必须是数字!" and stops
//     Money quantity, price;
//     if (!readNumberFields({{sl, &quantity}, {jhdj, &price}})) return;
//
// A refusal names the field by the caption of the label whose buddy it is,
// without the mnemonic marker and the colon.

#include "common/Money.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace axle {

// A caption label with the field as its buddy, so its mnemonic shows as one.
QLabel* makeFieldLabel(QWidget* parent, const QString& caption, QWidget* field);

// "配件编码[&X]:" -> "配件编码", "关闭(&E)" -> "关闭", "数量:" -> "数量".
QString plainCaption(const QString& caption);

// The plain caption of the label whose buddy the field is; empty without one.
QString fieldCaption(const QWidget* field);

// A typed number, read as amounts are (Money::parseShown: to four places,
// grouping commas, a leading "￥" and surrounding spaces ignored); an empty
// text is 0; nothing for a text that is no number in the stored range.
std::optional<Money> typedMoney(const QString& text);

// Shows the edit's number in a display format (",0.00;-,0.00": grouped, two
// decimals) while nobody types in it: set by the program or left by the user.
// Entering the edit shows the number plain again. A text that is no number,
// or a number with more places than the format shows, stays as it is;
// typedMoney reads both forms.
void showNumberInFormat(QLineEdit* edit, const QString& format);

// The refusal of a field that holds no number: "数量必须是数字!".
QString notNumberText(const QString& caption);

// True when every field holds a number (or nothing). Otherwise the first that
// does not is refused with notNumberText of its caption (message kind "1"),
// gets the focus with its text selected, and the answer is false.
bool numberFieldsValid(const QList<QLineEdit*>& fields);

struct NumberField {
    QLineEdit* edit;
    Money* value;
};

// numberFieldsValid over the fields, then each value from its field; on a
// refusal no value is written.
bool readNumberFields(std::initializer_list<NumberField> fields);

}  // namespace axle
