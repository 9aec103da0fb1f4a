#pragma once

// The take-over of a purchase voucher window without its widgets: the lists
// of parked vouchers and of open orders, reopening a parked or awaiting-audit
// voucher under the voucher open-lock, and carrying an order's lines into a
// receipt wholly or partly. Every refusal is shown as a notice; then nothing is
// written.

#include "common/UserContext.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/CarryLinesDialog.h"
#include "vouchers/VoucherTakeOver.h"

#include <QDate>

#include <optional>
#include <vector>

namespace axle::purchasing {

using vouchers::HeaderShown;

// The filters of a take-over list (the partner is the supplier).
using vouchers::TakeOverFilter;

// The condition on JHGL001 of the two lists, for RefreshQuery: the tenant's
// vouchers of the kind (number prefix) parked ("1") or awaiting audit ("3")
// under the own-voucher filter; the tenant's ordered order inquiries ("2",
// "4") not wholly taken over.
BoundCondition parkedVoucherCondition(const UserContext& context, const QString& kind, const TakeOverFilter& filter,
                                      bool awaitingAudit);
// The same for the states of a take-over radio.
BoundCondition parkedVoucherCondition(const UserContext& context, const QString& kind, const TakeOverFilter& filter,
                                      const std::vector<VoucherState>& states);
BoundCondition openOrderCondition(const UserContext& context, const TakeOverFilter& filter);

// The purchase voucher a take-over reopens while it is in one of the states.
vouchers::TakeOverTarget parkedVoucherTarget(const std::vector<VoucherState>& states);
// Reopens the chosen parked or awaiting-audit voucher in a window that holds
// `current`: the chosen number's open-lock first, its state read again under
// it, then the window's own number released and its placeholder deleted. The
// chosen header row, or nothing when held elsewhere or no longer parked.
std::optional<Row> takeOverParkedVoucher(Database& db, const UserContext& context, const QString& current,
                                         const QString& chosen);

// A quantity typed for one order line.
using OrderLineQuantity = vouchers::CarriedQuantity;

// Carries every line's remainder of the order (by its header id) into the
// receipt, under the order's open-lock. The order header row as it was read,
// or nothing when refused.
std::optional<Row> takeOverWholeOrder(Database& db, const UserContext& context, const QString& receipt,
                                      qint64 orderId);

// Carries the typed quantities of the order's lines into the receipt; each is
// bounded by what the line has left. The order header row, or nothing when
// refused (also when the quantities add up to 0).
std::optional<Row> takeOverOrderPart(Database& db, const UserContext& context, const QString& receipt,
                                     qint64 orderId, const std::vector<OrderLineQuantity>& quantities);

// The order lines the partial take-over lists: those with a remainder, or all.
std::vector<Row> orderLinesToTake(Database& db, const UserContext& context, const QString& order, bool all);

// Gives back to their order lines the quantities the receipt's lines carried
// from them, and marks those orders again: nothing taken "0", otherwise "1".
// Runs in the caller's transaction, before the receipt's lines are deleted.
void returnCarriedQuantities(Database& db, const UserContext& context, const QString& receipt);

// Refuses (DbError with the notice text) when the receipt was booked
// meanwhile (posted "2" or audited "4"): such a receipt is neither parked
// again nor voided.
void requireNotBooked(Database& db, const UserContext& context, const QString& ywdh);
// The same over its state as read (rk_bs; empty: no receipt).
void requireNotBooked(const QString& state, const QString& ywdh);

}  // namespace axle::purchasing
