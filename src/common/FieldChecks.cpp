#include "common/FieldChecks.h"

#include "common/Messages.h"
#include "common/Money.h"
#include "platform/NumberFormat.h"

#include <QEvent>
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

std::optional<Money> typedMoney(const QString& text)
{
    if (text.trimmed().isEmpty()) return Money();
    return Money::parseShown(text);
}

namespace {

// Keeps one edit's number in its display format; see showNumberInFormat.
class NumberInFormat final : public QObject {
public:
    NumberInFormat(QLineEdit* edit, QString format) : QObject(edit), edit_(edit), format_(std::move(format))
    {
        edit->installEventFilter(this);
        // A text the program sets (not typed: not "modified") is shown in
        // the format at once; typing is never rewritten under the cursor.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!edit_->isModified() && !edit_->hasFocus()) showFormatted();
        });
        showFormatted();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) replaceText([](const Money& value) { return value.trimmedText(); });
        else if (event->type() == QEvent::FocusOut) showFormatted();
        return false;
    }

private:
    void showFormatted()
    {
        replaceText([this](const Money& value) { return formatDecimal(value.text(4), format_); });
    }

    template <typename Shown>
    void replaceText(Shown shown)
    {
        if (rewriting_ || edit_->text().trimmed().isEmpty()) return;
        const std::optional<Money> value = Money::parseShown(edit_->text());
        if (!value) return;
        const QString text = shown(*value);
        // A number with more places than the format shows stays as it is:
        // what the edit holds is what is read from it.
        if (text == edit_->text() || Money::parseShown(text) != value) return;
        rewriting_ = true;
        edit_->setText(text);
        rewriting_ = false;
    }

    QLineEdit* edit_;
    QString format_;
    bool rewriting_ = false;
};

}  // namespace

void showNumberInFormat(QLineEdit* edit, const QString& format) { new NumberInFormat(edit, format); }

QString notNumberText(const QString& caption) { return caption + u"必须是数字!"_s; }

bool numberFieldsValid(const QList<QLineEdit*>& fields)
{
    for (QLineEdit* edit : fields) {
        if (typedMoney(edit->text())) continue;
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
    for (const NumberField& field : fields) *field.value = *typedMoney(field.edit->text());
    return true;
}

}  // namespace axle
