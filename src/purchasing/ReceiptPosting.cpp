#include "purchasing/ReceiptPosting.h"

#include "common/StockMatch.h"
#include "platform/Database.h"

namespace axle::purchasing {

void rk_stock_js(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                 const QString& supplierName)
{
    const StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    const PriceRule rule = priceRuleFromCode(context.Parameters.rkjgbz);

    runInOpenTransaction(db, [&] {
        moveVoucherLines(db, context, ywdh, taxRate, terms, rule, StockDirection::In);
        registerPurchaseSupplier(db, context, supplierName);
    });
}

}  // namespace axle::purchasing
