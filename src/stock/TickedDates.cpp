/*
 * Pairs each date picker with a check box and turns the four controls into a DateFilter that
 * carries just the ticked dates.
 */
#include "stock/TickedDates.h"

#include <QHBoxLayout>
#include <QLabel>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

QCheckBox* tick(QWidget* parent, const QString& name) { return makeCheckBox(parent, {}, name + u"_bs"_s); }

}  // namespace

// A date whose tick is off is left as DateFilter initialises it, whatever its picker shows.
DateFilter TickedDates::dates() const
{
    DateFilter dates;
    if (fromTick->isChecked()) dates.from = from->date();
    if (toTick->isChecked()) dates.to = to->date();
    return dates;
}

TickedDates addTickedDates(QHBoxLayout* row, QWidget* parent, const QString& fromName, const QString& toName)
{
    // The braces fill the members in declaration order, so each tick must stand directly before
    // its picker.
    const TickedDates dates{tick(parent, fromName), makeDatePicker(parent, fromName), tick(parent, toName),
                            makeDatePicker(parent, toName)};
    row->addWidget(new QLabel(u"日期从:"_s, parent));
    row->addWidget(dates.fromTick);
    row->addWidget(dates.from);
    row->addWidget(new QLabel(u"至:"_s, parent));
    row->addWidget(dates.toTick);
    row->addWidget(dates.to);
    return dates;
}

}  // namespace axle::stock
