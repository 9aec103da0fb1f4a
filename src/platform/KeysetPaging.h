#pragma once

// The pages of a list grid's statement, each a statement of its own run to
// its end, so the engine never hands over more rows than were asked for. A
// page after the first continues after the last row's sort key instead of
// counting rows off again (the engine seeks in the order's index) when the
// statement has the keyset shape below; any other statement pages by OFFSET.
// The rows are the same either way.
//
//     KeysetPaging pages(db, u"SELECT * FROM KCGL001 WHERE SOFT_ZFDMC = :t ORDER BY pjmc, id"_s, {{u"t"_s, tenant}});
//     GridPage first = pages.read(0, 256, nullptr, {});
//     GridPage next = pages.read(256, 256, &first.rows.back(), first.names);  // after the last row's key
//     GridPage end = pages.readBefore(count - 100, 100, nullptr, first.names);  // the last 100 rows
//
// The keyset shape is GridStatement's (GridStatement.h); beyond it, the
// table must be a base table with an id column (not a view, not a virtual
// table), so that id is unique and the order a total one, or a view declared
// keyed (declareKeyedView); a key value that would not compare equal to
// itself (a double) pages by OFFSET from there. A statement whose order the
// grid cannot repeat after it is paged whole, as a subquery.
//
// A title sort puts its column first (NULLS FIRST going up, LAST going down,
// on both engines) and keeps the statement's terms after it to break ties.
// An order walk (GridOrderWalk, OrderWalk.h) reads each page of a keyset
// statement's own order by walking a stretch of the order's index first, and
// the statement's last rows by walking the order's end.
//
// Totals: given the fields to sum, a first page read through its
// condition (the walk's probe, see OrderWalk.h) that saw every row of the
// statement, and the first page of a statement grouped at its top level
// (GROUP BY, which is whole before it is sorted), also give the count of
// every row and the sums (GridPage::totals), so that the footer needs no
// statement of its own.

#include "platform/Database.h"
#include "platform/GridOrderWalk.h"
#include "platform/GridStatement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace axle {

// A view whose id is unique (each row one row of one base table, joined to at
// most one row of others): its statements page by key like a base table's.
// Declared once at start by whoever defines the view; names compared without
// regard to case. A base table with its id declared so pages by key without
// the engine being asked what it is.
void declareKeyedView(const QString& view);
bool isDeclaredKeyedView(const QString& view);

// A title sort: the column's field going up or down.
struct TitleSort {
    QString field;
    bool descending = false;
};

// The rows of one page, read to the end of its statement.
struct GridPage {
    QStringList names;
    std::vector<QList<QVariant>> rows;
    // The count of every row of the statement and the sums of the totalled
    // fields, when the page's statement saw every row (empty: not known).
    QList<QVariant> totals;
};

class OrderWalk;

class KeysetPaging {
public:
    // Looks up whether the keyset's table is a base table (one statement;
    // none for a declared keyed view). totalled: the fields whose sums a
    // first page read whole gives with its count (GridPage::totals).
    KeysetPaging(Database& db, const QString& sql, const Binds& binds, const std::optional<TitleSort>& sort = {},
                 const GridOrderWalk& walk = {}, const QStringList& totalled = {});

    // Whether pages after the first continue after the last row's key.
    bool keyset() const { return !keys_.isEmpty(); }
    // Every row of the statement in the pages' order, in one statement (its
    // binds are the statement's own): to be read once from first to last.
    const QString& wholeStatement() const { return whole_; }
    // The probe of the first page (probeStatement) of a keyset statement,
    // with the sums of the totalled fields; empty for any other.
    QString firstPageProbe() const;

    // The page of rows [offset, offset + limit), the one after the row last
    // (of fields names) when there is one, its columns in the order of names
    // when given; throws DbError.
    GridPage read(int offset, int limit, const QList<QVariant>* last, const QStringList& names) const;
    // The same page read from its end: the rows before the row next, or the
    // statement's last rows when there is none; throws DbError.
    GridPage readBefore(int offset, int limit, const QList<QVariant>* next, const QStringList& names) const;

private:
    struct KeyTerm {
        QString column;
        bool descending = false;
        bool nullsFirst = false;  // where the engine puts NULLs in this direction
    };

    GridPage readPage(int offset, int limit, const QList<QVariant>* last, const QStringList& names) const;
    GridPage keyedRows(const QString& after, const Binds& keyBinds, int limit, bool backward, bool first) const;
    GridPage groupedFirstPage(int limit) const;
    GridPage offsetPage(int offset, int limit) const;
    std::optional<QList<QVariant>> keyOf(const QList<QVariant>& row, const QStringList& names) const;
    GridPage rowsAfter(const QList<QVariant>& key, const QStringList& names, int limit, bool backward) const;

    Database* db_;
    Binds binds_;
    QString body_;
    QString orderBy_;          // " ORDER BY ..." of the grid's order; empty when it has none
    QString reversedOrderBy_;  // the same turned round
    QString whole_;     // every row, in the pages' order
    QString paged_;     // the OFFSET page
    QString groupedFirst_;  // a grouping's first page with its totals; empty for other statements
    QList<KeyTerm> keys_;
    std::shared_ptr<const OrderWalk> walk_;  // null: no walk
    QStringList totalled_;
};

// Shared by the pager and its order walk.
// An order of a keyed table made total: ending in id when it has none.
QList<OrderTerm> endingInKey(QList<OrderTerm> order);
Binds mergedBinds(Binds into, const Binds& more);
// The rows of a statement run, read to its end.
GridPage readGridPage(QSqlQuery& query);
// The probe of a statement: its rows after a condition (none: from the
// first row) through its condition, unordered, up to :grid_probe_rows of
// them, then in the order up to :grid_page_limit, each with the count of the
// rows probed and the sums of the summed fields (grid_probe_count,
// grid_probe_sum_0, ...: its last columns).
QString probeStatement(const QString& body, const QString& after, const QString& orderBy, const QStringList& summed);
// A probe's page with its count and sums taken off the rows (into totals
// when wanted); none when it probed probeRows rows or more, which may not be
// every row.
std::optional<GridPage> probedPage(GridPage page, qsizetype summed, int probeRows, bool withTotals);
// The statement's rows after a key condition (none: from the first row) in
// an order, up to :grid_page_limit; fenced: its condition first.
QString keyedRowsStatement(Engine engine, const QString& body, const QString& after, const QString& order, bool fenced);

}  // namespace axle
