#include "common/FieldChecks.h"

#include "common/Messages.h"
#include "common/Money.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace axle {

using namespace Qt::StringLiterals;

QLabel* makeFieldLabel(QWidget* parent, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

QString plainCaption(const QString& caption)
{
    static const QRegularExpression marker(u"[\\[(（]&.[\\])）]"_s);
    QString text = caption;
    text.remove(marker);
    text.remove(u'&');
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
    return text.trimmed();
}

QString fieldCaption(const QWidget* field)
{
    if (!field) return {};
    for (const QLabel* label : field->window()->findChildren<QLabel*>()) {
        if (label->buddy() == field) return plainCaption(label->text());
    }
    return {};
}

std::optional<double> typedNumber(const QString& text)
{
    if (text.trimmed().isEmpty()) return 0.0;
    const std::optional<Money> value = Money::parseShown(text);
    if (!value) return std::nullopt;
    return value->toDouble();
}

QString notNumberText(const QString& caption) { return caption + u"必须是数字!"_s; }

bool numberFieldsValid(const QList<QLineEdit*>& fields)
{
    for (QLineEdit* edit : fields) {
        if (typedNumber(edit->text())) continue;
        ShowMessageKind(notNumberText(fieldCaption(edit)), u"1"_s);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

bool readNumberFields(std::initializer_list<NumberField> fields)
{
    QList<QLineEdit*> edits;
    for (const NumberField& field : fields) edits << field.edit;
    if (!numberFieldsValid(edits)) return false;
    for (const NumberField& field : fields) *field.value = *typedNumber(field.edit->text());
    return true;
}

}  // namespace axle
