#pragma once

// The date filter of the stocktake lists: two date pickers, each with a tick
// that says whether it filters.

#include "common/WidgetParts.h"
#include "stock/Stocktake.h"

#include <QCheckBox>
#include <QDateEdit>

class QHBoxLayout;

namespace axle::stock {

struct TickedDates {
    QCheckBox* fromTick;
    QDateEdit* from;
    QCheckBox* toTick;
    QDateEdit* to;

    // The ticked dates.
    DateFilter dates() const;
};

// The four controls, named fromName/toName with "_bs" for the ticks, added
// to the row as "日期从:" [tick][date] "至:" [tick][date].
TickedDates addTickedDates(QHBoxLayout* row, QWidget* parent, const QString& fromName, const QString& toName);

}  // namespace axle::stock
