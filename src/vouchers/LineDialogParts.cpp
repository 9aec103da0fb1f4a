#include "vouchers/LineDialogParts.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "platform/EngineErrors.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

void addLabelledRows(QGridLayout* grid, QWidget* owner, const std::vector<std::pair<QString, QWidget*>>& cells)
{
    int row = grid->rowCount() == 1 && grid->count() == 0 ? 0 : grid->rowCount();
    for (const auto& [text, field] : cells) {
        grid->addWidget(makeFieldLabel(owner, text, field), row, 0);
        grid->addWidget(field, row++, 1);
    }
}

void layOutLineDialog(QDialog* dialog, QLayout* body, QPushButton* save, QPushButton* close)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(body);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    FormKeyNavigate(dialog);
    setFormDefaultButton(dialog, save);
}

bool lineDialogKey(QDialog* dialog, const QKeyEvent* key, const std::function<void()>& save)
{
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        save();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        dialog->reject();
        return true;
    }
    return false;
}

void showLineSaveFailure(const DbError& error, bool refused, QWidget* quantity)
{
    ShowMessageKind(userMessage(error), refused ? u"1"_s : u"3"_s);
    if (refused) quantity->setFocus();
}

}  // namespace axle::vouchers
