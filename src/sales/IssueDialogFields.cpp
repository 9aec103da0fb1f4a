#include "sales/IssueDialogFields.h"

#include "common/FieldChecks.h"
#include "common/Money.h"
#include "common/WidgetParts.h"

namespace axle::sales {

QString moneyText(Money value) { return value.text(Money::kCents); }

Money amountOf(const QLineEdit* edit)
{
    // As typedMoney reads it: an empty text or one that is no number is 0.
    return Money::parseShown(edit->text()).value_or(Money()).cents();
}

QLineEdit* moneyEdit(QWidget* parent, const QString& name, bool readOnly)
{
    QLineEdit* edit = makeMoneyEdit(parent, name, readOnly);
    edit->setText(moneyText(Money()));
    return edit;
}

QLabel* addMoneyRow(QGridLayout* fields, const QString& caption, QLineEdit* field)
{
    const int row = fields->rowCount();
    QLabel* label = makeFieldLabel(field->parentWidget(), caption, field);
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    return label;
}

void setIfDifferent(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text) edit->setText(text);
}

}  // namespace axle::sales
