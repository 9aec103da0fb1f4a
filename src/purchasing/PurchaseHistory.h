#pragma once

// The purchase lines of a part, current and archived, as the history
// pop-ups list them.

#include "common/UserContext.h"
#include "masterdata/PurchasePopups.h"

#include <QDate>

#include <optional>

namespace axle::purchasing {

// Every column of VIEW_JHGL001_2_ALL_JHGL004_5 for the tenant where each
// non-empty preset (supplier, code, name, model, origin, store) is equal and
// ywrq lies in the dates: both given, from..to inclusive; only from, that day;
// only to, up to it. In id order; every voucher kind and state.
BoundCondition purchaseHistoryQuery(const UserContext& context, const masterdata::HistoryPresets& presets,
                                    std::optional<QDate> from, std::optional<QDate> to);

// Every column of VIEW_JHGL002_ALL_JHGL005 for the tenant with that number, in id order.
BoundCondition voucherLinesQuery(const UserContext& context, const QString& voucherNo);

}  // namespace axle::purchasing
