#pragma once

// Voucher lines that do not point at a stock row join one by the stock match
// terms and the price rule: the receipt and the purchase return bring their
// lines in or take them out this way, and the sales return its defective and
// warranty lines. Each group of lines of one part joins one stock row and
// changes its quantity and cost; the caller marks the joined lines posted
// and makes the others stock rows of their own. Every stock write goes
// through StockRows: the postings of several workstations serialise on their
// parts and change their rows in the order of the row ids.

#include "common/Money.h"
#include "common/StockMatch.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <vector>

namespace axle {

// The price rules of rkjgbz.
enum class PriceRule {
    MovingAverage,  // "JJRK"
    FirstStays,     // "XRWZ"
    LastWins,       // "HRWZ"
    RowPerCost,     // "FJJRK" and any other value
};

PriceRule priceRuleFromCode(const QString& rkjgbz);

enum class StockDirection {
    In,   // a receipt or a sales return: quantities and values added
    Out,  // a purchase return: quantities and values taken away
};

// Which stock rows a line may join, by their store kind ck_bs.
enum class StoreKindJoin {
    Ordinary,  // rows of ordinary stores only (a receipt)
    Any,       // any row (a purchase return)
    SameKind,  // rows of the line's own store kind (a sales return into a defective or warranty store)
};

// One line as the join sees it.
struct StockLine {
    qint64 id = 0;
    QString pjbm, pjmc, cx, cd;
    QString store;      // what a store term of the match compares with the row's ck
    QString storeKind;  // the line's ck_bs, for StoreKindJoin::SameKind
    Money sl;
    Money jhdj;
};

// A line read from a row with id, pjbm, pjmc, cx, cd, sl, jhdj, the store
// from storeColumn and, when present, ck_bs.
StockLine stockLineFromRow(const Row& row, const QString& storeColumn = QStringLiteral("ck"));

// Moves the lines (in id order) onto the stock rows they join: lines of one
// part (and under the per-cost rule of one cost) make a group, each group
// changes one row, and several groups meeting one row accumulate on it one
// after the other. Under the moving average a row left with nothing (or
// less) keeps a cost: going in it takes the lines' own average price, going
// out its cost stays. Returns the ids of the lines whose group reached a
// row, in id order. Runs inside the caller's transaction.
std::vector<qint64> moveLinesOntoJoinedRows(Database& db, const UserContext& context, const std::vector<StockLine>& lines,
                                            const StockMatchTerms& terms, PriceRule rule, StockDirection direction,
                                            StoreKindJoin kinds);

// Marks the given lines of lineTable (a plain table name of the program's),
// the ones moveLinesOntoJoinedRows returned, posted with the tax rate, those
// still unposted; nothing for no lines.
void markJoinedLinesPosted(Database& db, const QString& lineTable, const std::vector<qint64>& lineIds, Money taxRate);

}  // namespace axle
