#include "platform/KeysetPaging.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <mutex>
#include <utility>

namespace axle {

using namespace Qt::StringLiterals;

QString gridSubquery(const QString& sql)
{
    // Line breaks keep a trailing "--" comment of the statement inside.
    return u"(\n"_s + sql + u"\n) grid_rows"_s;
}

namespace {

// ---- the statement's words ----------------------------------------------------

struct Token {
    enum Kind { Word, Quoted, Text, Number, Bind, Comment, Mark };
    Kind kind;
    qsizetype start;
    qsizetype length;
    int depth;  // parentheses open around it
};

bool isWordStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isWordChar(QChar c) { return isWordStart(c) || (c >= u'0' && c <= u'9'); }

// The tokens of a statement; a string, quoted name or comment left open runs
// to the end.
QList<Token> tokenize(const QString& sql)
{
    QList<Token> tokens;
    int depth = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto until = [&](qsizetype from, QStringView end) {
        const qsizetype at = sql.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        Token::Kind kind = Token::Mark;
        if (c == u'-' && end < n && sql.at(end) == u'-') {
            kind = Token::Comment;
            end = until(i, u"\n");
        } else if (c == u'/' && end < n && sql.at(end) == u'*') {
            kind = Token::Comment;
            end = until(i + 2, u"*/");
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside.
            kind = c == u'\'' ? Token::Text : Token::Quoted;
            while (end < n) {
                if (sql.at(end) == c && !(end + 1 < n && sql.at(end + 1) == c)) break;
                end += sql.at(end) == c ? 2 : 1;
            }
            end = std::min(end + 1, n);
        } else if (isWordStart(c)) {
            kind = Token::Word;
            while (end < n && isWordChar(sql.at(end))) ++end;
        } else if (c.isDigit()) {
            kind = Token::Number;
            while (end < n && (sql.at(end).isDigit() || sql.at(end) == u'.')) ++end;
        } else if (c == u':' && end < n && isWordStart(sql.at(end))) {
            kind = Token::Bind;
            while (end < n && isWordChar(sql.at(end))) ++end;
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
        }
        tokens.append({kind, i, end - i, depth});
        if (c == u'(' && kind == Token::Mark) ++depth;
        i = end;
    }
    return tokens;
}

class Tokens {
public:
    explicit Tokens(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    qsizetype size() const { return tokens_.size(); }
    const Token& at(qsizetype i) const { return tokens_.at(i); }
    QStringView text(qsizetype i) const { return QStringView(sql_).mid(tokens_.at(i).start, tokens_.at(i).length); }
    bool isWord(qsizetype i, QStringView word) const
    {
        return i < size() && at(i).kind == Token::Word && text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isMark(qsizetype i, QChar mark) const
    {
        return i < size() && at(i).kind == Token::Mark && at(i).length == 1 && sql_.at(at(i).start) == mark;
    }
    bool isTopLevel(qsizetype i) const { return at(i).depth == 0; }

private:
    const QString& sql_;
    QList<Token> tokens_;
};

// The terms from token i to the end: "[q.]column [ASC|DESC] {, ...}";
// nothing when anything else follows.
std::optional<QList<OrderTerm>> orderTerms(const Tokens& t, qsizetype i)
{
    QList<OrderTerm> terms;
    while (true) {
        if (i >= t.size() || t.at(i).kind != Token::Word) return std::nullopt;
        QString column = t.text(i++).toString();
        if (t.isMark(i, u'.')) {
            if (i + 1 >= t.size() || t.at(i + 1).kind != Token::Word) return std::nullopt;
            // Outside the statement its columns go by their bare names.
            column = t.text(i + 1).toString();
            i += 2;
        }
        OrderTerm term{column, false};
        if (t.isWord(i, u"DESC") || t.isWord(i, u"ASC")) term.descending = t.isWord(i++, u"DESC");
        terms.append(term);
        if (i == t.size()) return terms;
        if (!t.isMark(i++, u',')) return std::nullopt;
    }
}

bool endsTheCondition(const Tokens& t, qsizetype i)
{
    static const QStringList clauses{u"UNION"_s,  u"INTERSECT"_s, u"EXCEPT"_s, u"GROUP"_s, u"HAVING"_s, u"WINDOW"_s,
                                     u"ORDER"_s,  u"LIMIT"_s,     u"OFFSET"_s, u"FETCH"_s, u"FOR"_s};
    if (t.at(i).kind == Token::Comment) return true;
    if (!t.isTopLevel(i)) return false;
    if (t.isMark(i, u';')) return true;
    return t.at(i).kind == Token::Word && clauses.contains(t.text(i).toString(), Qt::CaseInsensitive);
}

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

// Whether the table is a base table with an id column (one statement), or
// a view declared keyed (none).
bool isKeyedBaseTable(Database& db, const QString& table)
{
    if (isDeclaredKeyedView(table)) return true;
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

// Whether the order of a statement that is no keyset can take more terms
// after its last: its trailing ORDER BY at the top level with no LIMIT,
// OFFSET, FETCH or FOR after it.
bool orderCanGrow(const QString& sql)
{
    const Tokens t(sql);
    qsizetype order = -1;
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.isTopLevel(i) && t.isWord(i, u"ORDER") && t.isWord(i + 1, u"BY")) order = i;
    }
    if (order < 0) return false;
    for (qsizetype i = order + 2; i < t.size(); ++i) {
        if (t.isTopLevel(i) && t.at(i).kind != Token::Comment
            && (t.isWord(i, u"LIMIT") || t.isWord(i, u"OFFSET") || t.isWord(i, u"FETCH") || t.isWord(i, u"FOR")
))
            return false;
    }
    return true;
}

// Whether the statement groups its rows at the top level (GROUP BY).
bool groupsAtTopLevel(const QString& sql)
{
    const Tokens t(sql);
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.isTopLevel(i) && t.isWord(i, u"GROUP") && t.isWord(i + 1, u"BY")) return true;
    }
    return false;
}

// Whether the statement has an ORDER BY of its own at the top level.
bool hasTopLevelOrder(const QString& sql)
{
    const Tokens t(sql);
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.isTopLevel(i) && t.isWord(i, u"ORDER") && t.isWord(i + 1, u"BY")) return true;
    }
    return false;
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

Binds merged(Binds into, const Binds& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it) into.insert(it.key(), it.value());
    return into;
}

GridPage readPage(QSqlQuery& query)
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

// ---- the order walk --------------------------------------------------------
//
// A search that matches many rows finds a page fastest by walking the
// order's index and testing row after row; one that matches few rows, through
// the index of its condition and a sort of what that found. Which it is, and
// where in the order the matches lie, is not known beforehand. So a grid
// given an order walk reads each page of its own order in up to four steps:
// the walk statement's condition over a short stretch of the order (a few
// pages' rows: a search matching most rows fills the page there); the
// statement through its condition, unordered, up to kProbeRows rows (a
// narrow search: when it finds fewer, those are every row after the key, and
// sorting them gives the page); the walk over kWalkRows rows of the order,
// taken when it fills the page or there are fewer rows after the key than
// it held; else the statement itself, its condition first, sorted. The rows
// are the same either way: a stretch walked is the start of the rows after
// the last key, and a probe that found fewer rows than it may found them all.

constexpr int kWalkRows = 2048;
constexpr int kProbeRows = 512;
constexpr int kShortWalkPages = 4;

// The walk's rows among the next kWalkRows rows of the order after a key
// condition (none: from the first row).
QString walkStatement(const QString& table, const QString& condition, const QString& after, const QString& order)
{
    const QString stretch = u"SELECT * FROM "_s + table + (after.isEmpty() ? QString() : u" WHERE "_s + after) + order
        + u" LIMIT :grid_walk_rows"_s;
    return u"SELECT * FROM (\n"_s + stretch + u"\n) "_s + table
        + (condition.isEmpty() ? QString() : u"\nWHERE "_s + condition) + order + u"\nLIMIT :grid_page_limit"_s;
}

// How many of the stretch's rows there are, kWalkRows at the most.
QString stretchCount(const QString& table, const QString& after)
{
    return u"SELECT count(*) FROM (SELECT 1 FROM "_s + table + (after.isEmpty() ? QString() : u" WHERE "_s + after)
        + u" LIMIT :grid_walk_rows) grid_stretch"_s;
}

// The statement's rows after a key condition (none: from the first row) in
// an order. Fenced: its condition first, on PostgreSQL behind an OFFSET 0
// fence, or the planner, guessing the matches evenly spread, may walk the
// order's index through rows that all fail.
QString keyedStatement(Engine engine, const QString& body, const QString& after, const QString& order, bool fenced)
{
    QString rows = u"SELECT * FROM "_s + gridSubquery(body) + (after.isEmpty() ? QString() : u"\nWHERE "_s + after);
    if (fenced && engine == Engine::Postgres) rows = u"SELECT * FROM (\n"_s + rows + u"\nOFFSET 0\n) grid_match"_s;
    return rows + order + u"\nLIMIT :grid_page_limit"_s;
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

// ---- the statement ------------------------------------------------------------

GridStatement GridStatement::parse(const QString& sql)
{
    GridStatement statement;
    statement.text = sql.trimmed();
    while (statement.text.endsWith(u';')) statement.text = statement.text.chopped(1).trimmed();
    statement.body = statement.text;
    const Tokens t(statement.text);

    qsizetype bodyEnd = t.size();
    for (qsizetype i = t.size() - 2; i >= 0; --i) {
        if (!t.isTopLevel(i) || !t.isWord(i, u"ORDER") || !t.isWord(i + 1, u"BY")) continue;
        if (const auto terms = orderTerms(t, i + 2)) {
            statement.order = *terms;
            statement.body = statement.text.left(t.at(i).start).trimmed();
            bodyEnd = i;
        }
        break;
    }

    // SELECT * FROM table [WHERE condition]
    if (bodyEnd < 4 || !t.isWord(0, u"SELECT") || !t.isMark(1, u'*') || !t.isWord(2, u"FROM")
        || t.at(3).kind != Token::Word)
        return statement;
    if (bodyEnd > 4) {
        if (bodyEnd == 5 || !t.isWord(4, u"WHERE")) return statement;
        for (qsizetype i = 5; i < bodyEnd; ++i) {
            if (endsTheCondition(t, i)) return statement;
        }
        statement.condition = statement.body.mid(t.at(5).start).trimmed();
    }
    statement.table = t.text(3).toString();
    return statement;
}

// ---- the pages ----------------------------------------------------------------

namespace {

bool isId(const OrderTerm& term) { return term.column.compare(u"id"_s, Qt::CaseInsensitive) == 0; }

// An order of a keyed table made total: ending in id when it has none.
QList<OrderTerm> endingInKey(QList<OrderTerm> order)
{
    if (std::none_of(order.cbegin(), order.cend(), isId)) order.append({u"id"_s, false});
    return order;
}

}  // namespace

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

    // One page of the ordered statement: LIMIT after its own ORDER BY, or
    // over it as a subquery ordered by the grid's terms.
    const QString limit = u"\nLIMIT :grid_page_limit OFFSET :grid_page_offset"_s;
    const QString subquery = u"SELECT * FROM "_s + gridSubquery(body_);
    if (keyed)
        paged_ = subquery + orderBy_ + limit;
    else if (sort)
        paged_ = subquery + orderBy_ + u", "_s + everyColumnTerms + limit;
    else if (!statement.order.isEmpty() || orderCanGrow(statement.text))
        paged_ = statement.text + u"\n, "_s + everyColumnTerms + limit;
    else if (!hasTopLevelOrder(statement.text))
        paged_ = subquery + u" ORDER BY "_s + everyColumnTerms + limit;
    else  // an order with a LIMIT of its own after it: taken as it is
        paged_ = subquery + limit;

    // A grouping is whole before its first row can be sorted: its first page
    // brings the count of its rows and their sums at no cost of their own
    // (when its order is one the grid can repeat outside it).
    if (!keyed && groupsAtTopLevel(body_) && (!statement.order.isEmpty() || !hasTopLevelOrder(statement.text))) {
        QString totals = u"count(*) OVER () AS grid_probe_count"_s;
        for (qsizetype i = 0; i < totalled_.size(); ++i)
            totals += u", sum("_s + totalled_.at(i) + u") OVER () AS grid_probe_sum_"_s + QString::number(i);
        groupedFirst_ = u"SELECT grid_rows.*, "_s + totals + u" FROM "_s + gridSubquery(body_)
            + (orderBy_.isEmpty() ? u" ORDER BY "_s : orderBy_ + u", "_s) + everyColumnTerms
            + u"\nLIMIT :grid_page_limit"_s;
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
    const GridStatement walked = GridStatement::parse(walk.sql);
    if (endingInKey(walked.order) != order || walked.table.compare(statement.table, Qt::CaseInsensitive) != 0) return;
    walk_ = Walk{walked.table, walked.condition, walk.binds};

    // The run: of the first order term going up, over the same table in the
    // same order, where that term sorts by code point.
    if (walk.run.prefix.isEmpty() || keys_.first().descending) return;
    const GridStatement outside = GridStatement::parse(walk.run.outside);
    if (endingInKey(outside.order) != order || outside.table.compare(statement.table, Qt::CaseInsensitive) != 0) return;
    const QString to = prefixSuccessor(walk.run.prefix);
    if (to.isEmpty() || !sortsByCodePoint(db)) return;
    run_ = Run{walk.run.prefix, to, outside.body, walk.run.outsideBinds};
}

// The walk over the next stretch rows of the order after a key condition:
// the page when it fills it, or (the long stretch) when fewer rows follow
// the key than the stretch held; else nothing.
std::optional<GridPage> KeysetPaging::walked(const QString& after, const Binds& keyBinds, int limit, int stretch) const
{
    Binds b = merged(walk_->binds, keyBinds);
    b.insert(u"grid_walk_rows"_s, stretch);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(walkStatement(walk_->table, walk_->condition, after, orderBy_), b);
    GridPage page = readPage(query);
    if (static_cast<int>(page.rows.size()) >= limit) return page;
    // A short stretch from the first row: the probe that follows knows better.
    // After a key the condition may leave few rows (those equal on the first
    // terms of the key), and counting them costs less than the probe.
    if (stretch < kWalkRows && after.isEmpty()) return std::nullopt;
    // Fewer rows after the key than the stretch holds: the walk saw them all.
    Binds counted = keyBinds;
    counted.insert(u"grid_walk_rows"_s, stretch);
    if (db_->scalar(stretchCount(walk_->table, after), counted).toInt() < stretch) return page;
    return std::nullopt;
}

// The statement's rows after a key condition through its condition,
// unordered, up to kProbeRows of them, then sorted: when there are fewer,
// they are every row after the key, and the page is their first ones (on a
// first page, with the count of every row and the totalled fields' sums);
// else nothing.
std::optional<GridPage> KeysetPaging::probed(const QString& after, const Binds& keyBinds, int limit, bool first) const
{
    QString totals = u"count(*) OVER () AS grid_probe_count"_s;
    const QStringList summed = first ? totalled_ : QStringList();
    for (qsizetype i = 0; i < summed.size(); ++i)
        totals += u", sum("_s + summed.at(i) + u") OVER () AS grid_probe_sum_"_s + QString::number(i);
    const QString sql = u"SELECT * FROM (\nSELECT grid_probe.*, "_s + totals + u"\nFROM (SELECT * FROM "_s
        + gridSubquery(body_) + (after.isEmpty() ? QString() : u"\nWHERE "_s + after)
        + u"\nLIMIT :grid_probe_rows) grid_probe\n) grid_probe"_s + orderBy_ + u"\nLIMIT :grid_page_limit"_s;
    Binds b = merged(binds_, keyBinds);
    b.insert(u"grid_probe_rows"_s, kProbeRows);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(sql, b);
    GridPage page = readPage(query);
    const qsizetype extra = 1 + summed.size();
    page.names = page.names.mid(0, page.names.size() - extra);
    QList<QVariant> found;
    if (!page.rows.empty()) {
        found = page.rows.front().mid(page.rows.front().size() - extra);
        if (found.at(0).toLongLong() >= kProbeRows) return std::nullopt;
        for (QList<QVariant>& row : page.rows) row.resize(row.size() - extra);
    } else {
        found.append(0);
        for (qsizetype i = 0; i < summed.size(); ++i) found.append(QVariant());
    }
    if (first) page.totals = found;
    return page;
}

// The rows after a key condition (none: from the first row) in the grid's
// order or turned round, walked and probed first when there is a walk.
GridPage KeysetPaging::keyedRows(const QString& after, const Binds& keyBinds, int limit, bool backward, bool first) const
{
    if (walk_ && !backward) {
        if (auto page = walked(after, keyBinds, limit, std::min(kWalkRows / 2, kShortWalkPages * limit))) return *page;
        if (auto page = probed(after, keyBinds, limit, first)) return *page;
        if (auto page = walked(after, keyBinds, limit, kWalkRows)) return *page;
    }
    Binds b = merged(binds_, keyBinds);
    b.insert(u"grid_page_limit"_s, limit);
    QSqlQuery query = db_->exec(
        keyedStatement(db_->engine(), body_, after, backward ? reversedOrderBy_ : orderBy_, walk_.has_value()), b);
    return readPage(query);
}

// The first page by the run: the outside rows before it, the run walked,
// the outside rows after it. Nothing when the run's stretch of the order
// does not fill the page and the run goes on past it.
std::optional<GridPage> KeysetPaging::firstPageByRun(int limit) const
{
    const KeyTerm& first = keys_.first();
    const QString& column = first.column;
    const QString nulls = column + u" IS NULL"_s;
    GridPage page;
    const auto append = [&](QSqlQuery& query) {
        GridPage part = readPage(query);
        if (page.names.isEmpty()) page.names = part.names;
        for (auto& row : part.rows) page.rows.push_back(std::move(row));
    };
    const auto outside = [&](const QString& where, const QString& bind, const QString& value) {
        Binds b = run_->binds;
        b.insert(bind, value);
        b.insert(u"grid_page_limit"_s, limit - static_cast<int>(page.rows.size()));
        QSqlQuery query = db_->exec(keyedStatement(db_->engine(), run_->body, where, orderBy_, true), b);
        append(query);
    };
    outside(u"("_s + column + u" < :grid_run_from"_s + (first.nullsFirst ? u" OR "_s + nulls : QString()) + u")"_s,
            u"grid_run_from"_s, run_->from);
    if (static_cast<int>(page.rows.size()) >= limit) return page;

    const QString inRun = column + u" >= :grid_run_from AND "_s + column + u" < :grid_run_to"_s;
    const Binds range{{u"grid_run_from"_s, run_->from}, {u"grid_run_to"_s, run_->to}, {u"grid_walk_rows"_s, kWalkRows}};
    Binds walked = merged(walk_->binds, range);
    walked.insert(u"grid_page_limit"_s, limit - static_cast<int>(page.rows.size()));
    QSqlQuery query = db_->exec(walkStatement(walk_->table, walk_->condition, inRun, orderBy_), walked);
    append(query);
    if (static_cast<int>(page.rows.size()) >= limit) return page;
    if (db_->scalar(stretchCount(walk_->table, inRun), range).toInt() >= kWalkRows) return std::nullopt;

    outside(u"("_s + column + u" >= :grid_run_to"_s + (first.nullsFirst ? QString() : u" OR "_s + nulls) + u")"_s,
            u"grid_run_to"_s, run_->to);
    return page;
}

GridPage KeysetPaging::offsetPage(int offset, int limit) const
{
    Binds page = binds_;
    page.insert(u"grid_page_limit"_s, limit);
    page.insert(u"grid_page_offset"_s, offset);
    QSqlQuery query = db_->exec(paged_, page);
    return readPage(query);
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
    GridPage page = readPage(query);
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
    if (!last && offset == 0 && !groupedFirst_.isEmpty()) return groupedFirstPage(limit);
    if (!last && offset == 0 && walk_) {
        if (run_)
            if (std::optional<GridPage> page = firstPageByRun(limit)) return *std::move(page);
        return keyedRows(QString(), {}, limit, false, true);
    }
    const std::optional<QList<QVariant>> key = last && keyset() ? keyOf(*last, names) : std::nullopt;
    return key ? rowsAfter(*key, names, limit, false) : offsetPage(offset, limit);
}

// The rows before a key: those after it in the order turned round, turned
// back again.
GridPage KeysetPaging::readBefore(int offset, int limit, const QList<QVariant>* next, const QStringList& names) const
{
    const std::optional<QList<QVariant>> key = next && keyset() ? keyOf(*next, names) : std::nullopt;
    if (!keyset() || (next && !key)) return offsetPage(offset, limit);
    GridPage page = key ? rowsAfter(*key, names, limit, true) : keyedRows(QString(), {}, limit, true, false);
    std::reverse(page.rows.begin(), page.rows.end());
    return page;
}

}  // namespace axle
