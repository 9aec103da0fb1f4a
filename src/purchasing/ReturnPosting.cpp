#include "purchasing/ReturnPosting.h"

#include "common/StockMatch.h"
#include "common/TextRoutines.h"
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
        // The supplier's initials go out with the lines' first statement.
        const LaterWubiInitials wubi(db, supplierName.trimmed());
        vouchers::lowerReturnableQuantities(db, context, ywdh, {VoucherFamily::Purchase, u"ywdh_dh"_s});
        moveVoucherLines(db, context, ywdh, taxRate, terms, rule, StockDirection::Out);
        registerPurchaseSupplier(db, context, supplierName, &wubi);
    });
}

}  // namespace axle::purchasing
