#include "purchasing/PurchaseStockMove.h"

#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "platform/JsonRows.h"
#include "stock/StockRows.h"
#include "schema/Procedures.h"

#include <QStringList>

#include <vector>

namespace axle::purchasing {

namespace {

// Lines that joined no stock row become stock rows, one each; going out
// with the quantity negated, and a return into a defective or warranty store
// gives its row that store's kind. Then every line is marked posted.
void insertUnmatchedLines(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                          const std::vector<qint64>& joined, StockDirection direction)
{
    const Binds voucher{{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("ywdh"), ywdh}};
    const QString unposted =
        QStringLiteral("SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = ") + sqlLiteral(LineState::Unposted);
    QString unmatched = unposted;
    Binds unmatchedBinds = voucher;
    if (!joined.empty()) {
        // The joined lines' ids as one bound value: the statement's text is
        // the same for every voucher, and stays prepared.
        JsonRows ids;
        for (qint64 id : joined) ids.row().integer(id);
        unmatched += QStringLiteral(" AND id NOT IN (SELECT line_id FROM (%1) AS joined_lines)")
                         .arg(jsonRowsSelect(db.engine(), QStringLiteral("joined"),
                                             {{QStringLiteral("line_id"), JsonType::Integer}}));
        unmatchedBinds.insert(QStringLiteral("joined"), ids.value());
    }
    const bool out = direction == StockDirection::Out;
    stock::insertStockRowsFromLines(db, {QStringLiteral("JHGL002"), unmatched, unmatchedBinds, out, out});
    Binds marked = voucher;
    marked.insert(QStringLiteral("tax"), taxRate.bound());
    db.execWithNext(QStringLiteral("UPDATE JHGL002 SET rk_bs = ") + sqlLiteral(LineState::Posted)
                        + QStringLiteral(", zzsl = :tax WHERE ") + unposted,
                    marked);
}

}  // namespace

void moveVoucherLines(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                      const StockMatchTerms& terms, PriceRule rule, StockDirection direction)
{
    const auto lines = db.rows(QStringLiteral("SELECT id, pjbm, pjmc, cx, cd, ck, sl, jhdj FROM JHGL002 "
                                              "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = %1 ORDER BY id")
                                   .arg(sqlLiteral(LineState::Unposted)),
                               {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("ywdh"), ywdh}});
    std::vector<StockLine> moved;
    for (const Row& line : lines) moved.push_back(stockLineFromRow(line));
    const std::vector<qint64> joined =
        moveLinesOntoJoinedRows(db, context, moved, terms, rule, direction,
                                direction == StockDirection::In ? StoreKindJoin::Ordinary : StoreKindJoin::Any);
    insertUnmatchedLines(db, context, ywdh, taxRate, joined, direction);
}

void registerPurchaseSupplier(Database& db, const UserContext& context, const QString& supplierName,
                              const LaterWubiInitials* wubi)
{
    const QString supplier = supplierName.trimmed();
    if (supplier.isEmpty()) return;
    schema::PR_KHGL002_RK(db, supplier, PinyinInitials(supplier), wubi ? wubi->text() : WubiInitials(db, supplier),
                          context.TenantCode, context.CurrentUserCode, context.CurrentUserName);
}

}  // namespace axle::purchasing
