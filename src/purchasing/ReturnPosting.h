#pragma once

// Purchase return posting: takes the unposted lines of one return out of
// stock and lowers the returnable quantity sl_kt of the purchase lines they
// were returned from.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "purchasing/PurchaseIssue.h"

namespace axle {

// A return that cannot be posted as it stands (a line returns more than its
// source line still allows, or a quantity not above zero): nothing is written.
class ReturnRefused : public vouchers::IssueRefused {
public:
    using IssueRefused::IssueRefused;
};

// "业务单号[RK-1]中配件[刹车片]的[退货数量:5] 大于 [可退数量:3],不能退货!"
QString overReturnText(const QString& sourceYwdh, const QString& pjmc, double returned, double returnable);
// "配件[刹车片]的退货数量必须大于零,不能退货!"
QString nonPositiveReturnText(const QString& pjmc);

// Posts the return's unposted lines (tenant, number, rk_bs "0") in one
// transaction (a savepoint inside the caller's):
// - each source line (ywdh = ywdh_dh, id = glth_id) loses the quantities of
//   the lines returned from it; one that would fall below zero refuses the
//   whole return (ReturnRefused), a source line no longer in JHGL002 is left;
// - the lines leave stock by the receipt's match terms, always with the store,
//   and its price rule (PurchaseStockMove.h); lines that find no stock row
//   become stock rows of negative quantity;
// - every line is posted with the tax rate, and the supplier registered when a
//   name is given.
// Lines already posted are neither lowered nor taken out again. The header is
// the caller's. Throws DbError, also when the stock match parameter is not
// made of known terms.
void th_stock_js(Database& db, const UserContext& context, const QString& ywdh, double taxRate,
                 const QString& supplierName = QString());

}  // namespace axle
