/*
 * Builds Qt controls on the heap and hands back plain pointers: a non-null parent deletes the
 * control, with a null one the caller must.
 */
#include "common/WidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a QDialog a push button starts out auto-default, so Enter in a line edit could click
    // it.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeLineEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit* makeMoneyEdit(QWidget* parent, const QString& name, bool readOnly)
{
    auto* edit = makeLineEdit(parent, name);
    edit->setAlignment(Qt::AlignRight);
    edit->setReadOnly(readOnly);
    return edit;
}

QLineEdit* makePasswordEdit(QWidget* parent, const QString& name)
{
    auto* edit = makeLineEdit(parent, name);
    edit->setEchoMode(QLineEdit::Password);
    // Replaces the style's own mask character; another setStyleSheet on this edit would drop it.
    // text() still returns what was typed.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
    return edit;
}

QComboBox* makeEditableCombo(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // The insert policy stays Qt's default, so Enter also appends a newly typed text to the list.
    box->setEditable(true);
    return box;
}

QDateEdit* makeDatePicker(QWidget* parent, const QString& name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    // Capital MM is the month; mm would mean minutes.
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, const QString& name)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace axle
