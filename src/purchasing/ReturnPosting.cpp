#include "purchasing/ReturnPosting.h"

#include "common/Money.h"
#include "common/StockMatch.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseStockMove.h"

namespace axle {

using namespace Qt::StringLiterals;

QString overReturnText(const QString& sourceYwdh, const QString& pjmc, double returned, double returnable)
{
    return u"业务单号["_s + sourceYwdh + u"]中配件["_s + pjmc + u"]的[退货数量:"_s + QString::number(returned)
           + u"] 大于 [可退数量:"_s + QString::number(returnable) + u"],不能退货!"_s;
}

QString nonPositiveReturnText(const QString& pjmc)
{
    return u"配件["_s + pjmc + u"]的退货数量必须大于零,不能退货!"_s;
}

namespace {

// Lowers sl_kt of every source line by what the unposted lines return from
// it. Each update reads the stored figure as it stands when the row is
// written, so two returns posted at once cannot both spend the same quantity;
// the source lines change in the order of their ids, so that two returns of
// the same lines cannot lock each other.
void lowerReturnableQuantities(Database& db, const UserContext& context, const QString& ywdh)
{
    const Binds voucher{{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}};
    const QString unposted = u" AND rk_bs = "_s + sqlLiteral(LineState::Unposted);
    const auto nonPositive = db.rows(u"SELECT pjmc FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s + unposted
                                         + u" AND COALESCE(sl, 0) <= 0 ORDER BY id"_s,
                                     voucher);
    if (!nonPositive.empty()) throw ReturnRefused(nonPositiveReturnText(nonPositive.front().value(u"pjmc"_s).toString()));

    const auto sources = db.rows(u"SELECT ywdh_dh, glth_id, SUM(COALESCE(sl, 0)) AS returned, MIN(pjmc) AS pjmc "
                                 "FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s
                                     + unposted + u" AND glth_id IS NOT NULL GROUP BY ywdh_dh, glth_id ORDER BY glth_id"_s,
                                 voucher);
    for (const Row& source : sources) {
        const double returned = Money::fromVariant(source.value(u"returned"_s)).toDouble();
        const QString sourceYwdh = source.value(u"ywdh_dh"_s).toString();
        QSqlQuery lowered = db.exec(u"UPDATE JHGL002 SET sl_kt = COALESCE(sl_kt, 0) - :returned "
                                    "WHERE SOFT_ZFDMC = :tenant AND ywdh = :source AND id = :id RETURNING sl_kt"_s,
                                    {{u"returned"_s, returned},
                                     {u"tenant"_s, context.TenantCode},
                                     {u"source"_s, sourceYwdh},
                                     {u"id"_s, source.value(u"glth_id"_s)}});
        if (!lowered.next()) continue;  // moved to the archive tables
        // Quantities are kept to four places: what is left is compared as stored.
        const double left = Money::fromVariant(lowered.value(0)).toDouble();
        if (left < 0)
            throw ReturnRefused(
                overReturnText(sourceYwdh, source.value(u"pjmc"_s).toString(), returned, left + returned));
    }
}

}  // namespace

void th_stock_js(Database& db, const UserContext& context, const QString& ywdh, double taxRate,
                 const QString& supplierName)
{
    // The goods leave the store the line names, whatever the match parameter says.
    StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    terms.set(MatchField::ck);
    const PriceRule rule = priceRuleFromCode(context.Parameters.rkjgbz);

    runInTransaction(db, [&] {
        lowerReturnableQuantities(db, context, ywdh);
        moveVoucherLines(db, context, ywdh, taxRate, terms, rule, StockDirection::Out);
        registerPurchaseSupplier(db, context, supplierName);
    });
}

}  // namespace axle
