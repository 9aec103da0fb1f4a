#pragma once

// What the take-over dialogs of both voucher families share: the filter row
// of a take-over list (partner, number, two ticked dates) with its
// condition, and the reopening of a chosen voucher under its open-lock.
//
//     const TakeOverFilterControls filter = makeTakeOverFilter(page, u"khmc"_s, {});
//     layout->addWidget(takeOverFilterRow(page, u"客户名称:"_s, filter, Btn_save));
//     BoundCondition c = takeOverListCondition(context, u"khmc"_s, takeOverFilterOf(filter), states);
//     c.binds.insert(u"kind"_s, containsLikePattern(u"XS"_s));

#include "common/UserContext.h"
#include "common/VoucherKindParts.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"
#include "schema/VoucherOpenLock.h"

#include <QDate>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QRadioButton;
class QLineEdit;
class QPushButton;
class QWidget;

#include "platform/DataGrid.h"

namespace axle::vouchers {

// How a taken-over header comes into the voucher window.
enum class HeaderShown {
    Reopened,  // a parked or awaiting-audit voucher under its own number, date, stored rate and payment flag
    Carried,   // carried into the window's voucher (an order, a quotation): its partner and kinds, the items' rate and flag
};

// What a take-over dialog leaves behind for its window to show.
struct TakenVoucher {
    // The header row as stored: of the voucher reopened, or of the order or
    // quotation carried into the window's voucher. None when lines were
    // imported into the window's voucher: its header stays as it is.
    std::optional<Row> header;
    HeaderShown how = HeaderShown::Reopened;
};

// The filters of a take-over list: empty texts and unticked dates add nothing.
struct TakeOverFilter {
    QString partner;  // the customer or supplier name contains it
    QString ywdh;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The tenant's headers whose number holds the kind (bound as :kind by the
// caller, a contains pattern) in one of the states (an SQL list), narrowed
// by the filter on the partner column, the number and the dates.
BoundCondition takeOverListCondition(const UserContext& context, const QString& partnerColumn,
                                     const TakeOverFilter& filter, const QString& statesSql);

// The filter row's controls, named partner (gysmc, khmc), ywdh, rq1 and rq2
// with the suffix; both dates ticked.
struct TakeOverFilterControls {
    QLineEdit* partner;
    QLineEdit* number;
    QCheckBox* fromTicked;
    QDateEdit* from;
    QCheckBox* toTicked;
    QDateEdit* to;

    auto controls() const { return std::tuple{partner, number, fromTicked, from, toTicked, to}; }
};
TakeOverFilterControls makeTakeOverFilter(QWidget* page, const QString& partnerName, const QString& suffix);
QWidget* takeOverFilterRow(QWidget* page, const QString& partnerCaption, const TakeOverFilterControls& controls,
                           QPushButton* search);
TakeOverFilter takeOverFilterOf(const TakeOverFilterControls& controls);
// At show: the first date yesterday, the second today.
void presetTakeOverDates(const TakeOverFilterControls& controls);
// The columns of a take-over list: the partner, number, date and clerk.
QList<GridColumn> takeOverHeaderColumns(const QString& partnerField, const QString& partnerTitle);
// A list grid of a take-over page, striped when asked.
DataGrid* takeOverListGrid(QWidget* parent, const QString& name, bool striped);

// The state radios of a take-over list, one for each of the kind's choices
// (the first one checked). Without its right a radio is unchecked and
// disabled, and a disabled radio lists nothing: the first enabled one's
// states are listed instead.
class TakeOverChoiceRadios {
public:
    TakeOverChoiceRadios(QWidget* page, const std::vector<TakeOverChoice>& choices);
    QHBoxLayout* layout() const { return layout_; }
    // At show: the rights of the radios.
    void applyRights();
    const std::vector<VoucherState>& chosenStates() const;

private:
    const std::vector<TakeOverChoice>& choices_;
    std::vector<QRadioButton*> radios_;
    QHBoxLayout* layout_;
};

// The voucher a window reopens.
struct TakeOverTarget {
    VoucherFamily family;  // its header table, and its partner named in the refusal
    std::vector<VoucherState> states;  // the states it may be reopened in
    std::function<QString(const QString& ywdh)> changedText;  // shown when it is in none of them any more
};

// Reopens the chosen voucher in a window that holds `current`: the chosen
// number's open-lock is taken first (held elsewhere: the refusal is shown
// and the window keeps its own number and lock); the state is read again
// under it; only then the window's own number is released and its
// placeholder (state "0") deleted. The chosen header row, or nothing.
std::optional<Row> takeOverVoucher(Database& db, const UserContext& context, const TakeOverTarget& target,
                                   const QString& current, const QString& chosen);

}  // namespace axle::vouchers
