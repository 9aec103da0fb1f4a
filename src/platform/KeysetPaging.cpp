#include "platform/KeysetPaging.h"

#include "platform/OrderWalk.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <mutex>
#include <utility>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// ---- keys -------------------------------------------------------------------

std::mutex& keyedViewsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QSet<QString>& keyedViews()
{
    static QSet<QString> views;
    return views;
}

// The tables of each database found keyed, by "server database table": a
// table keeps its id column, so each grid of it asks once per process. A
// table found without one is asked again (it may be made later).
QSet<QString>& keyedTables()
{
    static QSet<QString> tables;
    return tables;
}

bool askKeyedBaseTable(Database& db, const QString& table)
{
    if (db.engine() == Engine::Sqlite) {
        return db.scalar(u"SELECT count(*) FROM sqlite_master m WHERE type = 'table' AND lower(name) = lower(:t) "
                         "AND sql NOT LIKE 'CREATE VIRTUAL%' "
                         "AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE lower(c.name) = 'id')"_s,
                         {{u"t"_s, table}})
                   .toInt()
            > 0;
    }
    return db.scalar(u"SELECT count(*) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                     "WHERE c.oid = to_regclass(:t) AND c.relkind = 'r' AND a.attname = 'id' AND NOT a.attisdropped"_s,
                     {{u"t"_s, table}})
               .toInt()
        > 0;
}

// Whether the table is a base table with an id column (one statement the
// first time), or a view declared keyed (none).
bool isKeyedBaseTable(Database& db, const QString& table)
{
    if (isDeclaredKeyedView(table)) return true;
    const QSqlDatabase handle = db.handle();
    const QString key = handle.hostName() + u'\x1f' + QString::number(handle.port()) + u'\x1f' + handle.databaseName()
        + u'\x1f' + table.toLower();
    {
        const std::lock_guard lock(keyedViewsMutex());
        if (keyedTables().contains(key)) return true;
    }
    if (!askKeyedBaseTable(db, table)) return false;
    const std::lock_guard lock(keyedViewsMutex());
    keyedTables().insert(key);
    return true;
}

// The statement's columns by position, "1, 2, ...": the last terms of an
// order that has no key, so that rows equal on every earlier term still
// come in one order from page to page (an engine may hand over ties in any
// order, and PostgreSQL's sort for a LIMIT does so differently for each
// OFFSET). Rows equal on every column are the same to the eye.
QString everyColumn(Database& db, const QString& sql, const Binds& binds)
{
    QSqlQuery query = db.exec(u"SELECT * FROM "_s + gridSubquery(sql) + u"\nLIMIT 0"_s, binds);
    QStringList positions;
    for (int i = 1; i <= query.record().count(); ++i) positions.append(QString::number(i));
    return positions.join(u", "_s);
}

// A key value that goes back into a comparison unchanged (a double read
// from a NUMERIC column might not compare equal to itself).
bool isExactKey(const QVariant& value)
{
    if (value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QDate: return true;
    default: return false;
    }
}

}  // namespace

void declareKeyedView(const QString& view)
{
    std::lock_guard lock(keyedViewsMutex());
    keyedViews().insert(view.toLower());
}

bool isDeclaredKeyedView(const QString& view)
{
    std::lock_guard lock(keyedViewsMutex());
    return keyedViews().contains(view.toLower());
}

// ---- the pages ----------------------------------------------------------------

namespace {

bool isId(const OrderTerm& term) { return term.column.compare(u"id"_s, Qt::CaseInsensitive) == 0; }

}  // namespace

QList<OrderTerm> endingInKey(QList<OrderTerm> order)
{
    if (std::none_of(order.cbegin(), order.cend(), isId)) order.append({u"id"_s, false});
    return order;
}

Binds mergedBinds(Binds into, const Binds& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it) into.insert(it.key(), it.value());
    return into;
}

GridPage readGridPage(QSqlQuery& query)
{
    GridPage page;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) page.names.append(record.fieldName(i));
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) row.append(query.value(i));
        page.rows.push_back(std::move(row));
    }
    return page;
}

QString probeStatement(const QString& body, const QString& after, const QString& orderBy, const QStringList& summed)
{
    QString totals = u"count(*) OVER () AS grid_probe_count"_s;
    for (qsizetype i = 0; i < summed.size(); ++i)
        totals += u", sum("_s + summed.at(i) + u") OVER () AS grid_probe_sum_"_s + QString::number(i);
    return u"SELECT * FROM (\nSELECT grid_probe.*, "_s + totals + u"\nFROM (SELECT * FROM "_s + gridSubquery(body)
        + (after.isEmpty() ? QString() : u"\nWHERE "_s + after)
        + u"\nLIMIT :grid_probe_rows) grid_probe\n) grid_probe"_s + orderBy + u"\nLIMIT :grid_page_limit"_s;
}

std::optional<GridPage> probedPage(GridPage page, qsizetype summed, int probeRows, bool withTotals)
{
    const qsizetype extra = 1 + summed;
    page.names = page.names.mid(0, page.names.size() - extra);
    QList<QVariant> found;
    if (!page.rows.empty()) {
        found = page.rows.front().mid(page.rows.front().size() - extra);
        if (found.at(0).toLongLong() >= probeRows) return std::nullopt;
        for (QList<QVariant>& row : page.rows) row.resize(row.size() - extra);
    } else {
        found.append(0);
        for (qsizetype i = 0; i < summed; ++i) found.append(QVariant());
    }
    if (withTotals) page.totals = found;
    return page;
}

namespace {

// The rows of a page in the order of the fields names, when it has them all
// in another order (a first page read as named values, one by the
// statement after it).
void alignColumns(GridPage& page, const QStringList& names)
{
    if (names.isEmpty() || page.names.size() != names.size()) return;
    QList<qsizetype> from;
    for (const QString& name : names) {
        const auto at = std::find_if(page.names.cbegin(), page.names.cend(),
                                     [&](const QString& own) { return own.compare(name, Qt::CaseInsensitive) == 0; });
        if (at == page.names.cend()) return;
        from.append(at - page.names.cbegin());
    }
    bool same = true;
    for (qsizetype i = 0; i < from.size(); ++i) same = same && from.at(i) == i;
    if (same) return;
    for (QList<QVariant>& row : page.rows) {
        QList<QVariant> aligned;
        aligned.reserve(row.size());
        for (const qsizetype i : from) aligned.append(row.at(i));
        row = std::move(aligned);
    }
    page.names = names;
}

}  // namespace

// The statement's rows after a key condition (none: from the first row) in
// an order. Fenced: its condition first, on PostgreSQL behind an OFFSET 0
// fence, or the planner, guessing the matches evenly spread, may walk the
// order's index through rows that all fail.
QString keyedRowsStatement(Engine engine, const QString& body, const QString& after, const QString& order, bool fenced)
{
    QString rows = u"SELECT * FROM "_s + gridSubquery(body) + (after.isEmpty() ? QString() : u"\nWHERE "_s + after);
    if (fenced && engine == Engine::Postgres) rows = u"SELECT * FROM (\n"_s + rows + u"\nOFFSET 0\n) grid_match"_s;
    return rows + order + u"\nLIMIT :grid_page_limit"_s;
}


// Beyond the shapes of the header: a keyset statement's table must have an
// id column, and its order may lack id (id is added after its terms) or end
// in id DESC (paged by key going down). Any other statement's order ends in
// every column of its rows, by position, so that ties come in one order from
// page to page (one whose order has a LIMIT after it is taken as it is).
KeysetPaging::KeysetPaging(Database& db, const QString& sql, const Binds& binds, const std::optional<TitleSort>& sort,
                           const GridOrderWalk& walk, const QStringList& totalled)
    : db_(&db), binds_(binds), totalled_(totalled)
{
    const GridStatement statement = GridStatement::parse(sql);
    body_ = statement.body;

    // Every order ends in the row's key, so that each row comes once whatever
    // the ties: a statement of one base table with an id column in id (added
    // after its own terms when they lack it), any other in every column of
    // its rows.
    const bool keyed = !statement.table.isEmpty() && isKeyedBaseTable(db, statement.table);
    const QList<OrderTerm> order = keyed ? endingInKey(statement.order) : statement.order;
    const QString everyColumnTerms = keyed ? QString() : everyColumn(db, statement.text, binds);

    // The grid's order: the title sort's column, then the statement's own
    // terms. NULLs count as the smallest value on both engines; ties keep the
    // statement's own order, so that pages follow one another.
    // Turned round, each term goes the other way, its NULLs too (where the
    // engine puts them follows the direction).
    QStringList terms, reversed;
    const auto sortTerm = [&](bool descending) -> QString {
        return sort->field + (descending ? u" DESC NULLS LAST"_s : u" ASC NULLS FIRST"_s);
    };
    if (sort) {
        terms << sortTerm(sort->descending);
        reversed << sortTerm(!sort->descending);
    }
    for (const OrderTerm& term : order) {
        terms << term.column + (term.descending ? u" DESC"_s : QString());
        reversed << term.column + (term.descending ? QString() : u" DESC"_s);
    }
    if (!terms.isEmpty()) {
        orderBy_ = u" ORDER BY "_s + terms.join(u", "_s);
        reversedOrderBy_ = u" ORDER BY "_s + reversed.join(u", "_s);
    }

    // Every row of the ordered statement: its own ORDER BY, or over it as a
    // subquery ordered by the grid's terms; one page of it: LIMIT after that.
    const QString subquery = u"SELECT * FROM "_s + gridSubquery(body_);
    if (keyed)
        whole_ = subquery + orderBy_;
    else if (sort)
        whole_ = subquery + orderBy_ + u", "_s + everyColumnTerms;
    else if (!statement.order.isEmpty() || statement.orderCanGrow)
        whole_ = statement.text + u"\n, "_s + everyColumnTerms;
    else if (!statement.ordered)
        whole_ = subquery + u" ORDER BY "_s + everyColumnTerms;
    else  // an order with a LIMIT of its own after it: taken as it is
        whole_ = subquery;
    paged_ = whole_ + u"\nLIMIT :grid_page_limit OFFSET :grid_page_offset"_s;

    // A grouping is whole before its first row can be sorted: its first page
    // brings the count of its rows and their sums at little cost of their own
    // (when its order is one the grid can repeat outside it). The grouping is
    // kept once and read twice, for the page and for the totals: a window
    // over every row (count(*) OVER ()) would copy each row once more and
    // sort it with its count.
    if (!keyed && statement.grouped && (!statement.order.isEmpty() || !statement.ordered)) {
        QString totals = u"count(*) AS grid_probe_count"_s;
        for (qsizetype i = 0; i < totalled_.size(); ++i)
            totals += u", sum("_s + totalled_.at(i) + u") AS grid_probe_sum_"_s + QString::number(i);
        const QString order = (orderBy_.isEmpty() ? u" ORDER BY "_s : orderBy_ + u", "_s) + everyColumnTerms;
        groupedFirst_ = u"WITH grid_grouped AS MATERIALIZED (\n"_s + body_
            + u"\n)\nSELECT grid_rows.*, grid_totals.* FROM (SELECT * FROM grid_grouped"_s + order
            + u"\nLIMIT :grid_page_limit) grid_rows\nCROSS JOIN (SELECT "_s + totals
            + u" FROM grid_grouped) grid_totals"_s + order;
    }

    // Keys: an order ending with the unique id of one base table, going up
    // or down.
    if (!keyed || !isId(order.last())) return;
    const bool sqlite = db.engine() == Engine::Sqlite;
    if (sort) keys_.append({sort->field, sort->descending, !sort->descending});
    for (const OrderTerm& term : order) {
        // A column already decided by an earlier term adds nothing.
        const bool seen = std::any_of(keys_.cbegin(), keys_.cend(), [&](const KeyTerm& key) {
            return key.column.compare(term.column, Qt::CaseInsensitive) == 0;
        });
        // SQLite puts NULLs first going up, PostgreSQL last.
        if (!seen) keys_.append({term.column, term.descending, sqlite ? !term.descending : term.descending});
    }

    // The walk: a statement of the same table in the same order; a title sort
    // has no index to walk.
    if (walk.sql.isEmpty() || sort) return;
    const KeyTerm& firstKey = keys_.first();
    if (auto walked = OrderWalk::of(db, walk, statement, order,
                                    {body_, binds_, orderBy_, totalled_, firstKey.column, firstKey.descending,
                                     firstKey.nullsFirst}))
        walk_ = std::make_shared<const OrderWalk>(*std::move(walked));
}

// The rows after a key condition (none: from the first row) in the grid's
// order or turned round, walked and probed first when there is a walk.
GridPage KeysetPaging::keyedRows(const QString& after, const Binds& keyBinds, int limit, bool backward, bool first) const
{
    if (walk_ && !backward) {
        if (auto page = walk_->rowsAfter(after, keyBinds, limit, first)) return *std::move(page);
    }
    if (walk_ && backward && after.isEmpty()) {
        if (auto page = walk_->lastRows(limit, reversedOrderBy_)) return *std::move(page);
    }
    Binds b = mergedBinds(binds_, keyBinds);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(
        keyedRowsStatement(db_->engine(), body_, after, backward ? reversedOrderBy_ : orderBy_, walk_ != nullptr), b);
    return readGridPage(query);
}

GridPage KeysetPaging::offsetPage(int offset, int limit) const
{
    Binds page = binds_;
    page.insert(u"grid_page_limit"_s, limit);
    page.insert(u"grid_page_offset"_s, offset);
    QSqlQuery query = db_->exec(paged_, page);
    return readGridPage(query);
}

std::optional<QList<QVariant>> KeysetPaging::keyOf(const QList<QVariant>& row, const QStringList& names) const
{
    QList<QVariant> values;
    for (const KeyTerm& key : keys_) {
        const auto at = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(key.column, Qt::CaseInsensitive) == 0;
        });
        if (at == names.cend() || !isExactKey(row.at(at - names.cbegin()))) return std::nullopt;
        values.append(row.at(at - names.cbegin()));
    }
    return values;
}

// The rows after a key in the grid's order or turned round.
GridPage KeysetPaging::rowsAfter(const QList<QVariant>& key, const QStringList& names, int limit, bool backward) const
{
    QList<KeyTerm> keys = keys_;
    if (backward) {
        for (KeyTerm& term : keys) {
            term.descending = !term.descending;
            term.nullsFirst = !term.nullsFirst;
        }
    }
    // The conditions, in order, whose rows follow the key values: rows equal
    // on the first terms and after on the next one, then after on the first
    // term, NULLs where the engine puts them. Each goes with the binds it uses.
    std::vector<std::pair<QString, Binds>> segments;
    const auto segmentsFrom = [&](auto& self, int k, const QString& prefix, const Binds& prefixBinds) -> void {
        const KeyTerm& term = keys.at(k);
        const QVariant& value = key.at(k);
        const QString bind = u"grid_key_"_s + QString::number(k);
        Binds binds = prefixBinds;
        if (!value.isNull()) binds.insert(bind, value);
        if (k + 1 < keys.size()) {
            const QString equal = value.isNull() ? QString(term.column + u" IS NULL"_s) : QString(term.column + u" = :"_s + bind);
            self(self, k + 1, prefix + equal + u" AND "_s, value.isNull() ? prefixBinds : binds);
        }
        if (value.isNull()) {
            if (term.nullsFirst) segments.emplace_back(prefix + term.column + u" IS NOT NULL"_s, prefixBinds);
            return;
        }
        segments.emplace_back(prefix + term.column + (term.descending ? u" < :"_s : u" > :"_s) + bind, binds);
        if (!term.nullsFirst) segments.emplace_back(prefix + term.column + u" IS NULL"_s, prefixBinds);
    };
    segmentsFrom(segmentsFrom, 0, QString(), {});

    GridPage page;
    page.names = names;
    for (const auto& [condition, keyBinds] : segments) {
        GridPage part = keyedRows(condition, keyBinds, limit - static_cast<int>(page.rows.size()), backward, false);
        page.names = part.names;  // the statement's own columns
        for (auto& row : part.rows) page.rows.push_back(std::move(row));
        if (static_cast<int>(page.rows.size()) >= limit) break;
    }
    return page;
}

// The first page of a grouping with the count of every row and the sums.
GridPage KeysetPaging::groupedFirstPage(int limit) const
{
    Binds b = binds_;
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(groupedFirst_, b);
    GridPage page = readGridPage(query);
    const qsizetype extra = 1 + totalled_.size();
    page.names = page.names.mid(0, page.names.size() - extra);
    if (page.rows.empty()) {
        page.totals.append(0);
        for (qsizetype i = 0; i < totalled_.size(); ++i) page.totals.append(QVariant());
        return page;
    }
    page.totals = page.rows.front().mid(page.rows.front().size() - extra);
    for (QList<QVariant>& row : page.rows) row.resize(row.size() - extra);
    return page;
}

GridPage KeysetPaging::read(int offset, int limit, const QList<QVariant>* last, const QStringList& names) const
{
    GridPage page = readPage(offset, limit, last, names);
    alignColumns(page, names);
    return page;
}

GridPage KeysetPaging::readPage(int offset, int limit, const QList<QVariant>* last, const QStringList& names) const
{
    if (!last && offset == 0 && !groupedFirst_.isEmpty()) return groupedFirstPage(limit);
    if (!last && offset == 0 && walk_) {
        if (std::optional<GridPage> page = walk_->firstPageByRun(limit)) return *std::move(page);
        return keyedRows(QString(), {}, limit, false, true);
    }
    const std::optional<QList<QVariant>> key = last && keyset() ? keyOf(*last, names) : std::nullopt;
    return key ? rowsAfter(*key, names, limit, false) : offsetPage(offset, limit);
}

QString KeysetPaging::firstPageProbe() const
{
    return keyset() ? probeStatement(body_, QString(), orderBy_, totalled_) : QString();
}

// The rows before a key: those after it in the order turned round, turned
// back again.
GridPage KeysetPaging::readBefore(int offset, int limit, const QList<QVariant>* next, const QStringList& names) const
{
    const std::optional<QList<QVariant>> key = next && keyset() ? keyOf(*next, names) : std::nullopt;
    if (!keyset() || (next && !key)) return offsetPage(offset, limit);
    GridPage page = key ? rowsAfter(*key, names, limit, true) : keyedRows(QString(), {}, limit, true, false);
    std::reverse(page.rows.begin(), page.rows.end());
    alignColumns(page, names);
    return page;
}

}  // namespace axle
