#include "sales/SalesStockDeduction.h"
#include "vouchers/VoucherHeaderColumns.h"

#include "common/VoucherStates.h"
#include "sales/SalesLines.h"
#include "stock/StockRows.h"

#include <algorithm>
#include <map>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kUrgentLine = u"2"_s;

using vouchers::voucherKey;

// What one stock row takes or gets back, with the part of its first line.
struct RowMove {
    Money quantity;
    QString pjmc;
};

// The voucher's stock rows (ascending id, the fixed order of every stock
// writer) with the total of the column over the lines chosen.
std::map<qint64, RowMove> movesByRow(Database& db, const UserContext& context, const QString& ywdh,
                                     const QString& column, const QString& condition, const Binds& more = {})
{
    std::map<qint64, RowMove> moves;
    const auto lines = db.rows(u"SELECT glkc_id, pjmc, "_s + column
                                   + u" AS q FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh "
                                     "AND COALESCE(ck_dd, '0') <> :urgent AND glkc_id IS NOT NULL AND glkc_id <> 0"_s
                                   + condition + u" ORDER BY id"_s,
                               [&] {
                                   Binds b = voucherKey(context, ywdh);
                                   b.insert(u"urgent"_s, kUrgentLine);
                                   b.insert(more);
                                   return b;
                               }());
    for (const Row& line : lines) {
        RowMove& move = moves[line.value(u"glkc_id"_s).toLongLong()];
        if (move.pjmc.isEmpty()) move.pjmc = line.value(u"pjmc"_s).toString();
        move.quantity += Money::fromVariant(line.value(u"q"_s));
    }
    return moves;
}

}  // namespace

QString negativeQuantityText(const QString& pjmc) { return u"配件["_s + pjmc + u"]的出库数量不能小于零!"_s; }

QString stockRowGoneText(const QString& pjmc) { return u"配件["_s + pjmc + u"]的库存己不存在,不能出库!"_s; }

QString overStockText(const QString& pjmc) { return u"配件["_s + pjmc + u"]的"_s + kOverStockRefusal; }

void SalesStockDeduction(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    runInOpenTransaction(db, [&] {
        // Both reads in one round trip; the negative line refuses first.
        const LaterRows negative = db.rowsWithNext(
            u"SELECT COALESCE(pjmc, '') AS pjmc FROM XSGL002 WHERE SOFT_ZFDMC = "
            ":tenant AND ywdh = :ywdh AND COALESCE(sl, 0) < 0 ORDER BY id LIMIT 1"_s,
            voucherKey(context, ywdh));
        const std::map<qint64, RowMove> moves = movesByRow(db, context, ywdh, u"COALESCE(sl_x, 0)"_s, QString());
        if (!negative.rows().empty())
            throw DeductionRefused(negativeQuantityText(negative.rows().front().value(u"pjmc"_s).toString()));
        std::map<qint64, Money> taken;
        for (const auto& [stockId, move] : moves) {
            if (!move.quantity.isZero()) taken.emplace(stockId, move.quantity);
        }
        // With zero-stock issue forbidden a row gives only what it still holds:
        // another voucher may have taken it since the lines were entered.
        const std::vector<qint64> changed =
            stock::takeStockQuantities(db, context, taken, context.Parameters.ckslsz == u"N"_s);
        // A row left out refuses the whole issue, which undoes the others.
        for (const auto& [stockId, quantity] : taken) {
            if (std::binary_search(changed.begin(), changed.end(), stockId)) continue;
            const QString& pjmc = moves.at(stockId).pjmc;
            throw DeductionRefused(stock::stockRow(db, context, stockId) ? overStockText(pjmc) : stockRowGoneText(pjmc));
        }
        Binds lines = voucherKey(context, ywdh);
        lines.insert(u"rate"_s, taxRate.bound());
        db.execWithNext(u"UPDATE XSGL002 SET rk_bs = "_s + sqlLiteral(LineState::Posted)
                            + u", sl_1 = sl, zzsl = :rate WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                        lines);
    });
}

void SalesStockGiveBack(Database& db, const UserContext& context, const QString& ywdh, std::optional<qint64> lineId)
{
    runInOpenTransaction(db, [&] {
        const Binds line = lineId ? Binds{{u"line"_s, *lineId}} : Binds{};
        const QString condition = u" AND rk_bs = "_s + sqlLiteral(LineState::Posted) + (lineId ? u" AND id = :line"_s : QString());
        for (const auto& [stockId, move] : movesByRow(db, context, ywdh, u"COALESCE(sl_1, 0)"_s, condition, line)) {
            if (!move.quantity.isZero()) stock::addStockQuantity(db, context, stockId, move.quantity);
        }
    });
}

}  // namespace axle::sales
