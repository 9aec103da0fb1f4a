#include "purchasing/PurchaseListParts.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    return grid;
}

QWidget* radioBox(QWidget* parent, std::initializer_list<RadioSpec> radios, bool tickFirst)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const RadioSpec& spec : radios) {
        *spec.control = new QRadioButton(spec.caption, box);
        (*spec.control)->setObjectName(spec.name);
        layout->addWidget(*spec.control);
    }
    if (tickFirst) (*radios.begin()->control)->setChecked(true);
    return box;
}

void placeLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* control)
{
    layout->addWidget(new QLabel(caption, control->parentWidget()), row, column * 2);
    layout->addWidget(control, row, column * 2 + 1);
}

std::tuple<QCheckBox*, QDateEdit*, QCheckBox*, QDateEdit*> placeTickedDates(QGridLayout* layout, int row, QWidget* parent,
                                                                           const QString& fromName,
                                                                           const QString& toName)
{
    auto* fromTick = makeCheckBox(parent, u"业务日期:"_s, fromName + u"_bs"_s);
    auto* from = makeDatePicker(parent, fromName);
    auto* toTick = makeCheckBox(parent, u"日 期 至:"_s, toName + u"_bs"_s);
    auto* to = makeDatePicker(parent, toName);
    layout->addWidget(fromTick, row, 0);
    layout->addWidget(from, row, 1);
    layout->addWidget(toTick, row, 2);
    layout->addWidget(to, row, 3);
    return {fromTick, from, toTick, to};
}

void resetTickedDates(QCheckBox* fromTick, QDateEdit* from, QCheckBox* toTick, QDateEdit* to)
{
    const QDate today = Platform::instance().today();
    from->setDate(today.addMonths(-1));
    to->setDate(today);
    fromTick->setChecked(false);
    toTick->setChecked(false);
}

HistoryDates tickedDates(const QCheckBox* fromTick, const QDateEdit* from, const QCheckBox* toTick, const QDateEdit* to)
{
    HistoryDates dates;
    if (fromTick->isChecked()) dates.from = from->date();
    if (toTick->isChecked()) dates.to = to->date();
    return dates;
}

void fillStaffCombos(QComboBox* ywy, QComboBox* zdy)
{
    Database& db = Data().Conn();
    FillComboFromTable(db, u"JCDA004"_s, u"ygxm"_s, ywy, {u"ywy_bs = '1'"_s, {}});
    FillComboFromTable(db, u"SJWH004"_s, u"yhmc"_s, zdy, {u"1=1"_s, {}});
}

}  // namespace axle::purchasing
