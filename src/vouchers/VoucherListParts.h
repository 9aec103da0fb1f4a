#pragma once

// Controls the purchase list windows build alike: the striped list grid,
// radios in a box of their own, label-and-control rows of a filter grid, the
// two ticked date pickers, and the salesman and clerk combos.

#include "platform/DataGrid.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <initializer_list>
#include <tuple>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace axle::vouchers {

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

// The match radios "精确查询" (prefix + "_jq") and "模糊查询" (prefix + "_mh").
QWidget* matchRadioBox(QWidget* parent, const QString& prefix, QRadioButton** exact, QRadioButton** fuzzy);

// The source radios "当前记录", "历史记录", "关联查询" (prefix + "1".."3"),
// the first ticked.
QWidget* sourceRadioBox(QWidget* parent, const QString& prefix, QRadioButton** current, QRadioButton** archive,
                        QRadioButton** both);

// A label and its control in one row of a filter grid: the label in column
// 2 * column, the control beside it.
void placeLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* control);

// The tick boxes "业务日期:" and "日 期 至:" (named after their pickers with
// "_bs") and the two date pickers, in columns 0 to 3 of a filter grid's row:
//     std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 2, page, "rq1", "rq2");
std::tuple<QCheckBox*, QDateEdit*, QCheckBox*, QDateEdit*> placeTickedDates(QGridLayout* layout, int row, QWidget* parent,
                                                                           const QString& fromName,
                                                                           const QString& toName);

// The source choice of the radios "当前记录", "历史记录", "关联查询" (the
// first ticked when neither of the others is).
HistorySourceChoice tickedSource(const QRadioButton* archive, const QRadioButton* both);

// The filter fields of a two-page list's voucher page in rows 0 and 1 of its
// filter grid: partner, number, payment and invoice kind, salesman, clerk and
// a state combo with its items, empty at first:
//     std::tie(gysmc, ywdh, fkfs, fplx, ywy, zdy, fkzt) = placeHeaderFilters(filter, page, names, captions);
struct HeaderFilterNames {
    QString partner;  // the partner edit's name
    QString state;    // the state combo's name
    QStringList stateItems;
};
struct HeaderFilterCaptions {
    QString partner;
    QString state;
    QString ywy = QStringLiteral("业 务 员:");
    QString zdy = QStringLiteral("制 单 员:");
};
std::tuple<QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox*, QComboBox*>
placeHeaderFilters(QGridLayout* layout, QWidget* page, const HeaderFilterNames& names, const HeaderFilterCaptions& captions);

// The filter fields of a line page in rows 0 and 1: code, name, partner
// (named partnerName), model, origin and store:
//     std::tie(pjbm, pjmc, gysmc_mx, cx, cd, ck) = placeLineFilters(filter, page, "gysmc_mx", "供应商:", "仓库:");
std::tuple<QLineEdit*, QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*>
placeLineFilters(QGridLayout* layout, QWidget* page, const QString& partnerName, const QString& partnerCaption,
                 const QString& storeCaption);

// The dates as a list shows them first: from a month before today to today,
// neither ticked.
void resetTickedDates(QCheckBox* fromTick, QDateEdit* from, QCheckBox* toTick, QDateEdit* to);

// The dates of the pickers whose ticks are set.
HistoryDates tickedDates(const QCheckBox* fromTick, const QDateEdit* from, const QCheckBox* toTick, const QDateEdit* to);

// Refills the salesman combo (employees marked ywy_bs "1") and the clerk
// combo (the user names). Throws DbError.
void fillStaffCombos(QComboBox* ywy, QComboBox* zdy);

// The combos of a two-page history list: the staff combos and the payment,
// invoice, model, origin and store dictionary items. Throws DbError.
void fillHistoryCombos(QComboBox* ywy, QComboBox* zdy, QComboBox* fkfs, QComboBox* fplx, QComboBox* cx, QComboBox* cd,
                       QComboBox* ck);

}  // namespace axle::vouchers
