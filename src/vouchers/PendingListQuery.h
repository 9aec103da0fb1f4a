#pragma once

// The searches of the lists of vouchers not booked yet, purchase or sales
// side: the signed-in tenant's headers of one kind that are parked or
// submitted for audit, and the lines of one of them. Every typed value is bound.

#include "common/VoucherStates.h"
#include "vouchers/VoucherHistoryQuery.h"

namespace axle::vouchers {

// The state a list shows: parked or awaiting audit.
using PendingState = VoucherState;

struct PendingHeaderSearch : HeaderFilter {
    PendingState state = PendingState::Parked;
};

// Headers (of search.family) in the list's state, newest first.
HistoryQuery pendingHeaderQuery(const UserContext& context, const PendingHeaderSearch& search);

// The current lines of one voucher in id order, each with its row number xh.
HistoryQuery pendingLinesQuery(const UserContext& context, const QString& voucherNo,
                               VoucherFamily family = VoucherFamily::Purchase);

}  // namespace axle::vouchers
