#include "platform/OrderWalk.h"

#include <QSqlQuery>

#include <vector>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The walk's rows among the next OrderWalk::kWalkRows rows of the order after a key
// condition (none: from the first row).
QString walkStatement(const QString& table, const QString& condition, const QString& after, const QString& order)
{
    const QString stretch = u"SELECT * FROM "_s + table + (after.isEmpty() ? QString() : u" WHERE "_s + after) + order
        + u" LIMIT :grid_walk_rows"_s;
    return u"SELECT * FROM (\n"_s + stretch + u"\n) "_s + table
        + (condition.isEmpty() ? QString() : u"\nWHERE "_s + condition) + order + u"\nLIMIT :grid_page_limit"_s;
}

// How many of the stretch's rows there are, OrderWalk::kWalkRows at the most.
QString stretchCount(const QString& table, const QString& after)
{
    return u"SELECT count(*) FROM (SELECT 1 FROM "_s + table + (after.isEmpty() ? QString() : u" WHERE "_s + after)
        + u" LIMIT :grid_walk_rows) grid_stretch"_s;
}

// The least text above every text that begins with the prefix, in code
// point order: the prefix with its last character one higher; empty when
// there is none.
QString prefixSuccessor(const QString& prefix)
{
    QList<uint> points = prefix.toUcs4();
    if (points.isEmpty() || points.last() >= 0x10FFFF) return {};
    uint& last = points.last();
    last = last == 0xD7FF ? 0xE000 : last + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

// Whether the engine sorts text by code point: SQLite compares UTF-8 bytes,
// PostgreSQL only under the C collation (libc's C, POSIX or C.UTF-8).
bool sortsByCodePoint(Database& db)
{
    if (db.engine() == Engine::Sqlite) return true;
    const std::vector<Row> rows = db.rows(u"SELECT datcollate, to_jsonb(d) ->> 'datlocprovider' AS provider "
                                          "FROM pg_database d WHERE datname = current_database()"_s);
    if (rows.empty()) return false;
    const Row& row = rows.front();
    const QString collate = row.value(u"datcollate"_s).toString();
    const QString provider = row.value(u"provider"_s).toString();
    return (provider.isEmpty() || provider == u"c"_s)
        && (collate == u"C"_s || collate == u"POSIX"_s || collate.startsWith(u"C."_s));
}

}  // namespace

std::optional<OrderWalk> OrderWalk::of(Database& db, const GridOrderWalk& walk, const GridStatement& statement,
                                       const QList<OrderTerm>& order, Paged paged)
{
    const GridStatement walked = GridStatement::parse(walk.sql);
    if (walked.table.compare(statement.table, Qt::CaseInsensitive) != 0) return std::nullopt;
    if (endingInKey(walked.order) != order) return std::nullopt;
    OrderWalk result(db, walked.table, walked.condition, walk.binds, std::move(paged));

    // The run: of the first order term going up, over the same table in the
    // same order, where that term sorts by code point.
    if (walk.run.prefix.isEmpty() || result.paged_.firstDescending) return result;
    const GridStatement outside = GridStatement::parse(walk.run.outside);
    if (endingInKey(outside.order) != order || outside.table.compare(statement.table, Qt::CaseInsensitive) != 0)
        return result;
    const QString to = prefixSuccessor(walk.run.prefix);
    if (to.isEmpty() || !sortsByCodePoint(db)) return result;
    result.run_ = Run{walk.run.prefix, to, outside.body, walk.run.outsideBinds};
    return result;
}

// The walk over the next stretch rows of the order after a key condition:
// the page when it fills it, or (the long stretch) when fewer rows follow
// the key than the stretch held; else nothing.
std::optional<GridPage> OrderWalk::walked(const QString& after, const Binds& keyBinds, int limit, int stretch) const
{
    Binds b = mergedBinds(binds_, keyBinds);
    b.insert(u"grid_walk_rows"_s, stretch);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(walkStatement(table_, condition_, after, paged_.orderBy), b);
    GridPage page = readGridPage(query);
    if (static_cast<int>(page.rows.size()) >= limit) return page;
    // A short stretch from the first row: the probe that follows knows better.
    // After a key the condition may leave few rows (those equal on the first
    // terms of the key), and counting them costs less than the probe.
    if (stretch < kWalkRows && after.isEmpty()) return std::nullopt;
    // Fewer rows after the key than the stretch holds: the walk saw them all.
    Binds counted = keyBinds;
    counted.insert(u"grid_walk_rows"_s, stretch);
    if (db_->scalar(stretchCount(table_, after), counted).toInt() < stretch) return page;
    return std::nullopt;
}

// The statement's rows after a key condition through its condition,
// unordered, up to kProbeRows of them, then sorted: when there are fewer,
// they are every row after the key, and the page is their first ones (on a
// first page, with the count of every row and the totalled fields' sums);
// else nothing.
std::optional<GridPage> OrderWalk::probed(const QString& after, const Binds& keyBinds, int limit, bool first) const
{
    const QStringList summed = first ? paged_.totalled : QStringList();
    Binds b = mergedBinds(paged_.binds, keyBinds);
    b.insert(u"grid_probe_rows"_s, kProbeRows);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(probeStatement(paged_.body, after, paged_.orderBy, summed), b);
    return probedPage(readGridPage(query), summed.size(), kProbeRows, first);
}

// Steps 1 to 3 of the header.
std::optional<GridPage> OrderWalk::rowsAfter(const QString& after, const Binds& keyBinds, int limit, bool first) const
{
    if (auto page = walked(after, keyBinds, limit, std::min(kWalkRows / 2, kShortWalkPages * limit))) return page;
    if (auto page = probed(after, keyBinds, limit, first)) return page;
    return walked(after, keyBinds, limit, kWalkRows);
}

std::optional<GridPage> OrderWalk::lastRows(int limit, const QString& reversedOrderBy) const
{
    Binds b = binds_;
    b.insert(u"grid_walk_rows"_s, kWalkRows);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(walkStatement(table_, condition_, QString(), reversedOrderBy), b);
    GridPage page = readGridPage(query);
    if (static_cast<int>(page.rows.size()) >= limit) return page;
    return std::nullopt;
}

// The first page by the run: the outside rows before it, the run walked,
// the outside rows after it. Nothing when the run's stretch of the order
// does not fill the page and the run goes on past it.
std::optional<GridPage> OrderWalk::firstPageByRun(int limit) const
{
    if (!run_) return std::nullopt;
    const QString& column = paged_.firstColumn;
    const QString nulls = column + u" IS NULL"_s;
    GridPage page;
    const auto append = [&](QSqlQuery& query) {
        GridPage part = readGridPage(query);
        if (page.names.isEmpty()) page.names = part.names;
        for (auto& row : part.rows) page.rows.push_back(std::move(row));
    };
    const auto outside = [&](const QString& where, const QString& bind, const QString& value) {
        Binds b = run_->binds;
        b.insert(bind, value);
        b.insert(u"grid_page_limit"_s, limit - static_cast<int>(page.rows.size()));
        QSqlQuery query = db_->exec(keyedRowsStatement(db_->engine(), run_->body, where, paged_.orderBy, true), b);
        append(query);
    };
    outside(u"("_s + column + u" < :grid_run_from"_s + (paged_.firstNullsFirst ? u" OR "_s + nulls : QString()) + u")"_s,
            u"grid_run_from"_s, run_->from);
    if (static_cast<int>(page.rows.size()) >= limit) return page;

    const QString inRun = column + u" >= :grid_run_from AND "_s + column + u" < :grid_run_to"_s;
    const Binds range{{u"grid_run_from"_s, run_->from}, {u"grid_run_to"_s, run_->to}, {u"grid_walk_rows"_s, kWalkRows}};
    Binds walked = mergedBinds(binds_, range);
    walked.insert(u"grid_page_limit"_s, limit - static_cast<int>(page.rows.size()));
    QSqlQuery query = db_->exec(walkStatement(table_, condition_, inRun, paged_.orderBy), walked);
    append(query);
    if (static_cast<int>(page.rows.size()) >= limit) return page;
    if (db_->scalar(stretchCount(table_, inRun), range).toInt() >= kWalkRows) return std::nullopt;

    outside(u"("_s + column + u" >= :grid_run_to"_s + (paged_.firstNullsFirst ? QString() : u" OR "_s + nulls) + u")"_s,
            u"grid_run_to"_s, run_->to);
    return page;
}

}  // namespace axle
