#pragma once

// The stock deduction of a sales voucher (sale or outbound transfer), window-
// free: the direct issue and the finance audit run it with the voucher's
// number and tax rate. Sales lines point at their stock row (glkc_id); sl_x
// is what a line still has to take (its quantity less sl_1, what an earlier
// deduction took), so a reopened voucher takes only what changed and a
// second run takes nothing. Urgent lines (ck_dd "2") point at no stock row.
// The give-back is its reverse, for line deletion and void.
//
// Both run inside the caller's transaction (a savepoint of their own), change
// stock relative to what is stored through StockRows, in row-id order, and
// can be retried whole.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherIssue.h"

#include <optional>

namespace axle::sales {

// A deduction refused as the lines stand; nothing was written.
class DeductionRefused : public vouchers::IssueRefused {
public:
    using IssueRefused::IssueRefused;
};

// "配件[name]的出库数量不能小于零!"
QString negativeQuantityText(const QString& pjmc);
// "配件[name]的库存己不存在,不能出库!"
QString stockRowGoneText(const QString& pjmc);

// "配件[name]的出库数量大于库存数量,不能出库!"
QString overStockText(const QString& pjmc);

// Takes each line's sl_x from its stock row (one total per row, all rows in
// one statement), then marks every line of the voucher posted (rk_bs "1",
// sl_1 = sl, zzsl = rate). Refuses (DeductionRefused) a line of negative
// quantity, a line that still has something to take from a stock row that is
// gone and, with ckslsz "N", a row that no longer holds what its lines take
// (a row may go below zero otherwise). Urgent lines move no stock and are
// marked all the same.
void SalesStockDeduction(Database& db, const UserContext& context, const QString& ywdh, Money taxRate);

// Gives each stock row back what the voucher's posted lines (all, or the
// one) took from it (their sl_1); rows gone since are passed over.
void SalesStockGiveBack(Database& db, const UserContext& context, const QString& ywdh,
                        std::optional<qint64> lineId = std::nullopt);

}  // namespace axle::sales
