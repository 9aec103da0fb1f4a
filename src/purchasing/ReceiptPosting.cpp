#include "purchasing/ReceiptPosting.h"

#include "common/StockMatch.h"
#include "common/TextRoutines.h"
#include "platform/Database.h"

namespace axle::purchasing {

void rk_stock_js(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                 const QString& supplierName)
{
    const StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    const PriceRule rule = priceRuleFromCode(context.Parameters.rkjgbz);

    runInOpenTransaction(db, [&] {
        // The supplier's initials go out with the lines' first statement.
        const LaterWubiInitials wubi(db, supplierName.trimmed());
        moveVoucherLines(db, context, ywdh, taxRate, terms, rule, StockDirection::In);
        registerPurchaseSupplier(db, context, supplierName, &wubi);
    });
}

}  // namespace axle::purchasing
