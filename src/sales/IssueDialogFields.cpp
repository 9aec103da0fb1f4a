#include "sales/IssueDialogFields.h"

#include "common/FieldChecks.h"
#include "common/Money.h"
#include "common/UserContext.h"
#include "common/WidgetParts.h"

#include <cmath>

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

void showIssueButtons(QPushButton* direct, QPushButton* submit, QCheckBox* print, QCheckBox* vat, double vatRate)
{
    const auto& p = userContext().Parameters;
    direct->setEnabled(p.cksfsh != QLatin1String("1"));
    submit->setEnabled(p.cksfsh != QLatin1String("0"));
    if (p.cksfsh == QLatin1String("0")) direct->setFocus();
    else if (p.cksfsh == QLatin1String("1")) submit->setFocus();
    if (p.ck_dydj == QLatin1String("1")) print->setChecked(true);
    if (std::abs(vatRate - 17.0) < 1e-9) vat->setChecked(true);
}

bool issueDialogKey(QKeyEvent* event, QPushButton* direct, QPushButton* submit, QDialog* dialog)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (!direct->isEnabled() && submit->isEnabled()) submit->click();
        else if (!submit->isEnabled() && direct->isEnabled()) direct->click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        dialog->reject();
        return true;
    }
    return false;
}

}  // namespace axle::sales
