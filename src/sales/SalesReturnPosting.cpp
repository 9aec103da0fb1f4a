#include "sales/SalesReturnPosting.h"
#include "vouchers/VoucherHeaderColumns.h"

#include "common/LikePattern.h"
#include "common/StockMatch.h"
#include "common/VoucherStates.h"
#include "sales/SalesVoucherKind.h"
#include "stock/StockLine.h"
#include "stock/StockRows.h"
#include "vouchers/StockLineMove.h"

#include <algorithm>
#include <map>
#include <vector>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kPartsStore = u"0"_s;

using vouchers::voucherKey;

const QString& unpostedLines()
{
    static const QString condition =
        u"SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = "_s + sqlLiteral(LineState::Unposted);
    return condition;
}

// A sold line takes a return only while it is a posted line of a booked sale
// or outbound transfer (current or moved to history): anything else never
// took stock.
QString soldLineCondition()
{
    return u"rk_bs = "_s + sqlLiteral(LineState::Posted) + u" AND (ywdh LIKE '%"_s + salesKind().prefix + u"%'"_s
           + likeEscape() + u" OR ywdh LIKE '%"_s + outboundTransferKind().prefix + u"%'"_s + likeEscape()
           + u") AND EXISTS (SELECT 1 FROM {headers} h WHERE h.SOFT_ZFDMC = {lines}.SOFT_ZFDMC "
             "AND h.ywdh = {lines}.ywdh AND "_s
           + bookedCondition(u"h.rk_bs"_s) + u")"_s;
}

// A line that comes back as a stock row of its own: in the chosen store with
// the sold line's bin and cost, the refund price and the line's note; a
// defective or warranty store gives the row its kind.
void insertOwnRow(Database& db, const UserContext& context, const Row& line)
{
    const QString kind = line.value(u"ck_bs"_s).toString();
    stock::insertStockRow(db, context, stock::storedPartLine(line, u"pjbz"_s), stock::StockRowOrigin::Ordinary,
                          returnStoreKind(kind) == kPartsStore ? QString() : kind);
}

std::vector<Row> linesOf(Database& db, const UserContext& context, const QString& ywdh, bool partsStore)
{
    return db.rows(u"SELECT id, glkc_id, ck_dd, ck_bs, ck, ck_y_th, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cd, dw, pjfl, gg, "
                   "ycbm, hhm, hw, sl, jhdj, xsdj, pjbz FROM XSGL002 WHERE "_s
                       + unpostedLines() + (partsStore ? u" AND COALESCE(ck_dd, '0') = '0'"_s : u" AND COALESCE(ck_dd, '0') <> '0'"_s)
                       + u" ORDER BY id"_s,
                   voucherKey(context, ywdh));
}

// Parts-store lines onto the rows they were sold from, one total per row in
// the order of the row ids; the lines of rows that are gone (or that point
// at none, as a sold urgent part) come back as rows of their own.
void partsStoreLinesBack(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    const std::vector<Row> lines = linesOf(db, context, ywdh, true);
    std::map<qint64, Money> deltas;
    for (const Row& line : lines) {
        const qint64 stockId = line.value(u"glkc_id"_s).toLongLong();
        if (stockId > 0) deltas[stockId] += Money::fromVariant(line.value(u"sl"_s));
    }
    const std::vector<qint64> changed = stock::addStockQuantities(db, context, deltas);
    std::vector<qint64> posted;
    for (const Row& line : lines) {
        const qint64 stockId = line.value(u"glkc_id"_s).toLongLong();
        if (std::find(changed.begin(), changed.end(), stockId) == changed.end()) insertOwnRow(db, context, line);
        posted.push_back(line.value(u"id"_s).toLongLong());
    }
    markJoinedLinesPosted(db, u"XSGL002"_s, posted, taxRate);
}

// Defective and warranty lines join rows of their kind by the match terms
// and the price rule; the rest become rows of their own.
void kindStoreLinesIn(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    const std::vector<Row> lines = linesOf(db, context, ywdh, false);
    if (lines.empty()) return;
    const StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    std::vector<StockLine> moved;
    for (const Row& line : lines) moved.push_back(stockLineFromRow(line, u"ck_y_th"_s));
    const std::vector<qint64> joined =
        moveLinesOntoJoinedRows(db, context, moved, terms, priceRuleFromCode(context.Parameters.rkjgbz),
                                StockDirection::In, StoreKindJoin::SameKind);
    std::vector<qint64> own;
    for (const Row& line : lines) {
        const qint64 id = line.value(u"id"_s).toLongLong();
        if (std::binary_search(joined.begin(), joined.end(), id)) continue;
        insertOwnRow(db, context, line);
        own.push_back(id);
    }
    std::vector<qint64> posted = joined;
    posted.insert(posted.end(), own.begin(), own.end());
    markJoinedLinesPosted(db, u"XSGL002"_s, posted, taxRate);
}

}  // namespace

void SalesReturnPosting(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    runInTransaction(db, [&] {
        vouchers::lowerReturnableQuantities(db, context, ywdh, {VoucherFamily::Sales, u"ywdh_bj"_s, soldLineCondition()});
        partsStoreLinesBack(db, context, ywdh, taxRate);
        kindStoreLinesIn(db, context, ywdh, taxRate);
    });
}

}  // namespace axle::sales
