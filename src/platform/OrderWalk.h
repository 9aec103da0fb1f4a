#pragma once

// The order walk: how the pager reads a page of a keyset statement's own
// order when the grid was given a walk (GridOrderWalk).
//
// A search that matches many rows finds a page fastest by walking the
// order's index and testing row after row; one that matches few rows,
// through the index of its condition and a sort of what that found. Which it
// is, and where in the order the matches lie, is not known beforehand. So a
// page after a key (or the first page) is read in up to four steps:
//
// 1. the walk statement's condition over a short stretch of the order (a few
//    pages' rows, kShortWalkPages pages up to half of kWalkRows): a search
//    matching most rows fills the page there;
// 2. the probe: the statement through its condition, unordered, up to
//    kProbeRows rows; when it finds fewer, those are every row after the key
//    and sorting them gives the page (a narrow search; a first page then also
//    brings the count of every row and the sums);
// 3. the walk over kWalkRows rows of the order, taken when it fills the page
//    or fewer rows follow the key than the stretch held;
// 4. else (nothing here) the pager reads the statement itself, its condition
//    first, sorted.
//
// The rows are the same whichever step gives them: a stretch walked is the
// start of the rows after the key, and a probe that found fewer rows than it
// may found them all.
//
// A run (GridOrderRun) takes a first page apart where the first order column
// sorts by code point (SQLite's own order; PostgreSQL under the C collation),
// so that the rows beginning with the run's text follow one another: the
// outside statement's rows before the run, the run walked through the
// order's index, then the outside rows after it. A search whose matches
// nearly all begin with its text needs no pass over all of them. When the
// run's stretch does not fill the page and the run goes on past it, the page
// is read as without the run.
//
// The constants were tuned against the stock list benches (bench/stock_bench.cpp).

#include "platform/GridOrderWalk.h"
#include "platform/GridStatement.h"
#include "platform/KeysetPaging.h"

#include <QStringList>

#include <optional>

namespace axle {

class OrderWalk {
public:
    static constexpr int kWalkRows = 2048;
    static constexpr int kProbeRows = 512;
    static constexpr int kShortWalkPages = 4;

    // What the pager reads with: its statement without the order, the
    // order, the fields a first page sums, and its first key term.
    struct Paged {
        QString body;
        Binds binds;
        QString orderBy;  // " ORDER BY ..."
        QStringList totalled;
        QString firstColumn;
        bool firstDescending = false;
        bool firstNullsFirst = false;
    };

    // The walk of a keyset statement in its order (ending in its key);
    // nothing when the walk's statement is not of the same table in that
    // order. Asks the engine how it sorts text when there is a run.
    static std::optional<OrderWalk> of(Database& db, const GridOrderWalk& walk, const GridStatement& statement,
                                       const QList<OrderTerm>& order, Paged paged);

    // The page after a key condition (none: from the first row) by steps 1
    // to 3; nothing when the pager is to read it itself.
    std::optional<GridPage> rowsAfter(const QString& after, const Binds& keyBinds, int limit, bool first) const;
    // The statement's last rows, read by the order turned round (reversedOrderBy):
    // a stretch of kWalkRows rows from the order's end walked; nothing when
    // it does not fill them.
    std::optional<GridPage> lastRows(int limit, const QString& reversedOrderBy) const;
    // The first page by the run; nothing when there is no run or it does not
    // give the page.
    std::optional<GridPage> firstPageByRun(int limit) const;

private:
    struct Run {
        QString from, to;  // the run: from <= first order column < to
        QString body;      // the outside statement without its order
        Binds binds;
    };

    OrderWalk(Database& db, QString table, QString condition, Binds binds, Paged paged)
        : db_(&db), table_(std::move(table)), condition_(std::move(condition)), binds_(std::move(binds))
        , paged_(std::move(paged))
    {
    }

    std::optional<GridPage> walked(const QString& after, const Binds& keyBinds, int limit, int stretch) const;
    std::optional<GridPage> probed(const QString& after, const Binds& keyBinds, int limit, bool first) const;

    Database* db_;
    QString table_;
    QString condition_;
    Binds binds_;
    Paged paged_;
    std::optional<Run> run_;
};

}  // namespace axle
