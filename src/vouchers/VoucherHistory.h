#pragma once

// The lines of a part, current and archived, as the history pop-ups list
// them, and the lines of one voucher; purchase side unless told otherwise.

#include "common/UserContext.h"
#include "stock/StockPopups.h"
#include "common/VoucherFamily.h"

#include <QDate>

#include <optional>

namespace axle::vouchers {

// Every column of the family's historyLines for the tenant where each non-empty
// preset (partner, code, name, model, origin, store) is equal and
// ywrq lies in the dates: both given, from..to inclusive; only from, that day;
// only to, up to it. In id order; every voucher kind and state.
BoundCondition purchaseHistoryQuery(const UserContext& context, const stock::HistoryPresets& presets,
                                    std::optional<QDate> from, std::optional<QDate> to,
                                    VoucherFamily family = VoucherFamily::Purchase);

// Every column of the family's allLines for the tenant with that number, in id order.
BoundCondition voucherLinesQuery(const UserContext& context, const QString& voucherNo,
                                 VoucherFamily family = VoucherFamily::Purchase);

}  // namespace axle::vouchers
