#pragma once

// Controls the purchase list windows build alike: the striped list grid,
// radios in a box of their own, label-and-control rows of a filter grid, the
// two ticked date pickers, and the salesman and clerk combos.

#include "platform/DataGrid.h"
#include "purchasing/PurchaseHistoryQuery.h"

#include <initializer_list>
#include <tuple>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace axle::purchasing {

// A read-only list grid in the shared stripe colours.
DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns);

// Radios side by side in a box of their own (one choice per box), the first
// one ticked when asked.
struct RadioSpec {
    QString name;
    QString caption;
    QRadioButton** control;
};
QWidget* radioBox(QWidget* parent, std::initializer_list<RadioSpec> radios, bool tickFirst);

// A label and its control in one row of a filter grid: the label in column
// 2 * column, the control beside it.
void placeLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* control);

// The tick boxes "业务日期:" and "日 期 至:" (named after their pickers with
// "_bs") and the two date pickers, in columns 0 to 3 of a filter grid's row:
//     std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 2, page, "rq1", "rq2");
std::tuple<QCheckBox*, QDateEdit*, QCheckBox*, QDateEdit*> placeTickedDates(QGridLayout* layout, int row, QWidget* parent,
                                                                           const QString& fromName,
                                                                           const QString& toName);

// The dates as a list shows them first: from a month before today to today,
// neither ticked.
void resetTickedDates(QCheckBox* fromTick, QDateEdit* from, QCheckBox* toTick, QDateEdit* to);

// The dates of the pickers whose ticks are set.
HistoryDates tickedDates(const QCheckBox* fromTick, const QDateEdit* from, const QCheckBox* toTick, const QDateEdit* to);

// Refills the salesman combo (employees marked ywy_bs "1") and the clerk
// combo (the user names). Throws DbError.
void fillStaffCombos(QComboBox* ywy, QComboBox* zdy);

}  // namespace axle::purchasing
