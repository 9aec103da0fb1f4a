#include "purchasing/ReturnPosting.h"

#include "common/StockMatch.h"
#include "platform/Database.h"
#include "purchasing/PurchaseStockMove.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

void th_stock_js(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                 const QString& supplierName)
{
    // The goods leave the store the line names, whatever the match parameter says.
    StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    terms.set(MatchField::ck);
    const PriceRule rule = priceRuleFromCode(context.Parameters.rkjgbz);

    runInOpenTransaction(db, [&] {
        vouchers::lowerReturnableQuantities(db, context, ywdh, {VoucherFamily::Purchase, u"ywdh_dh"_s});
        moveVoucherLines(db, context, ywdh, taxRate, terms, rule, StockDirection::Out);
        registerPurchaseSupplier(db, context, supplierName);
    });
}

}  // namespace axle::purchasing
