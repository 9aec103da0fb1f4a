#pragma once

// The select statements of the stock windows, without widgets: the filtered
// stock list (correction and stock query windows), the shortage and overstock
// lists, the month-end balance list and the loss and transfer histories.
// Every typed text is bound; limits compare as numbers.

#include "common/UserContext.h"

#include <QDate>
#include <QString>

#include <optional>

namespace axle::stock {

// The filter controls of the stock list.
struct StockListFilter {
    QString pjbm, pjmc, cx, cd, ck, hw, pjfl;
    QString quantityFrom, quantityTo;  // as typed
    bool exact = false;
};

inline const QString kStockQuantityRefusal = QStringLiteral("您输入的库存数量不正确,请重新输入!");

// Which quantity edit does not read as a number (an empty one always does).
enum class QuantityEdit { From, To };
std::optional<QuantityEdit> invalidQuantityEdit(const StockListFilter& filter);

// Every KCGL001 row meeting the filled controls, of every tenant, ordered
// by pjmc, then id. The quantity edits must have passed invalidQuantityEdit.
// The searches use the engine's text index of the stock rows.
BoundCondition stockListQuery(const StockListFilter& filter, Engine engine);

// No control narrows the list: its footer is the one the stock rows keep
// (schema/StockTotals.h).
bool wholeStockList(const StockListFilter& filter);

// Rows below their lower limit (kcxx) or above their upper limit (kcsx),
// ordered by pjmc, then id; a limit that is empty or no number sets none.
// Only the tenant's rows when a tenant is given.
enum class StockLimit { Shortage, Overstock };
BoundCondition stockLimitQuery(Engine engine, StockLimit limit, const QString& tenant = QString());

// The month-end balance list KCJC001 of every tenant.
struct MonthEndFilter {
    QString pjbm, pjmc, cx, cd, ck, pjfl;
    QString year;  // empty: every year
    int month = 1;
    bool exact = false;
    QString tenant;  // the signed-in tenant, whose rows the list shows; empty: every tenant's
};
BoundCondition monthEndQuery(const MonthEndFilter& filter);

// A date filter of two pickers with ticks: both ticked the range with both
// ends, "from" alone that day, "to" alone everything up to it.
struct DateFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The loss (KCGL002) or transfer (KCGL003) records of every tenant, newest first.
enum class StockRecordKind { Loss, Transfer };
struct StockRecordFilter {
    QString pjmc, pjbm, czy;
    DateFilter dates;  // on bsrq
    bool exact = false;
};
BoundCondition stockRecordQuery(StockRecordKind kind, const StockRecordFilter& filter);

}  // namespace axle::stock
