#pragma once

// The take-over of an earlier voucher of a sales kind, without widgets: the
// list of the kind's vouchers in the states of a radio, under the own-voucher
// filter, and the reopening of the chosen one in a window under its
// open-lock (the chosen lock first; the window's own let go only then).

#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"

#include "vouchers/VoucherTakeOver.h"

#include <optional>

namespace axle::sales {

using vouchers::TakeOverFilter;

// The tenant's vouchers of the kind in the states, under the own-voucher
// filter, narrowed by the filter (the partner is the customer name); for
// "SELECT * FROM XSGL001 WHERE " + text + " ORDER BY id DESC".
BoundCondition salesTakeOverCondition(const UserContext& context, const SalesVoucherKind& kind,
                                      const TakeOverFilter& filter, const std::vector<VoucherState>& states);

// "业务单号为【n】的单据己被修改或己不存在,不能转入!"
QString takeOverChangedText(const QString& ywdh);

// The sales voucher a take-over reopens while it is in one of the states.
vouchers::TakeOverTarget salesTakeOverTarget(const std::vector<VoucherState>& states);
// Reopens the chosen voucher, still in one of the states, in the window that
// holds `current`. The header row, or nothing (refused and said).
std::optional<Row> takeOverSalesVoucher(Database& db, const UserContext& context,
                                        const std::vector<VoucherState>& states, const QString& current,
                                        const QString& chosen);

// The header as a window shows it after a take-over: number, date, customer
// with its stored fields, kinds with flag and rate, salesman, transport,
// packing, note and return reason; with the repayment date when asked for (ticked only
// when hkbs is "1"; unticked it carries no date).
vouchers::VoucherHeader takenOverSalesHeader(const Row& row, bool withRepayment);

}  // namespace axle::sales
