#include "admin/RightsBoxes.h"

#include "schema/RightsCatalogue.h"

#include <QGridLayout>
#include <QScrollArea>

namespace axle {

namespace {

// The command a box's row belongs to: a command heads its own row; a button
// of a button (a window opened from another window) joins its command's row.
int rowCommand(const QHash<int, int>& commandOf, int number)
{
    while (commandOf.value(number, 0) != 0) number = commandOf.value(number);
    return number;
}

}  // namespace

RightsBoxes::RightsBoxes(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl_qx"));
    for (const schema::RightsTab& tab : schema::rightsCatalogue()) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        QHash<int, int> commandOf;
        for (const schema::RightItem& item : tab.items) commandOf.insert(item.number, item.command);
        QHash<int, int> rowOf;  // row command -> grid row
        QHash<int, int> nextColumn;
        for (const schema::RightItem& item : tab.items) {
            auto* box = new QCheckBox(item.caption, page);
            box->setObjectName(schema::rightCode(item.number));
            box->setVisible(!item.hidden);
            const int command = rowCommand(commandOf, item.number);
            if (!rowOf.contains(command)) rowOf.insert(command, rowOf.size());
            const int column = nextColumn.value(command, 0);
            nextColumn.insert(command, column + 1);
            grid->addWidget(box, rowOf.value(command), column);
            boxes_ << box;
            byNumber_.insert(item.number, box);
        }
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount(), 1);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        addTab(scroll, tab.caption);
    }
}

void RightsBoxes::setTicked(const QSet<int>& numbers)
{
    for (auto it = byNumber_.cbegin(); it != byNumber_.cend(); ++it) it.value()->setChecked(numbers.contains(it.key()));
}

void RightsBoxes::setAllTicked(bool ticked)
{
    for (QCheckBox* box : boxes_) box->setChecked(ticked);
}

QSet<int> RightsBoxes::ticked() const
{
    QSet<int> numbers;
    for (auto it = byNumber_.cbegin(); it != byNumber_.cend(); ++it)
        if (it.value()->isChecked()) numbers.insert(it.key());
    return numbers;
}

}  // namespace axle
