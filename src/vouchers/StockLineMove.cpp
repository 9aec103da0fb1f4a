#include "vouchers/StockLineMove.h"

#include "common/Money.h"
#include "common/VoucherStates.h"
#include "platform/JsonRows.h"
#include "stock/StockRows.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace axle {

namespace {

struct LineGroup {
    StockLine part;  // the part fields of the group's first line
    std::vector<qint64> lineIds;
    Money quantity;
    Money value;
    Money lastPrice;  // the price of the group's last line (highest id)
};

QString partValue(const StockLine& line, MatchField field)
{
    switch (field) {
    case MatchField::pjbm: return line.pjbm;
    case MatchField::pjmc: return line.pjmc;
    case MatchField::cx: return line.cx;
    case MatchField::cd: return line.cd;
    case MatchField::ck: return line.store;
    }
    return {};
}

// Lines grouped by part and store kind (and by price under the per-cost
// rule), in the order of their first line.
std::vector<LineGroup> groupLines(const std::vector<StockLine>& lines, bool byPrice)
{
    std::vector<LineGroup> groups;
    std::map<QString, size_t> index;
    for (const StockLine& line : lines) {
        QStringList keyParts;
        for (MatchField field : kMatchFields) keyParts << partValue(line, field);
        keyParts << line.storeKind;
        if (byPrice) keyParts << QString::number(line.jhdj.units());
        const QString key = keyParts.join(QChar(0x1F));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, groups.size()).first;
            groups.push_back(LineGroup{line, {}, {}, {}, {}});
        }
        LineGroup& group = groups[it->second];
        group.lineIds.push_back(line.id);
        group.quantity += line.sl;
        group.value += line.sl.times(line.jhdj);
        group.lastPrice = line.jhdj;  // lines come in id order
    }
    return groups;
}

// The group's store kind as a SameKind join compares it ('0': an ordinary store).
QString lineKind(const LineGroup& group)
{
    return group.part.storeKind.isEmpty() ? QStringLiteral("0") : group.part.storeKind;
}

// The groups by the match fields they leave empty: one statement serves
// the groups whose empty fields are the same ones, so that every field with
// a value is an equality an index can serve.
using GroupShapes = std::map<QList<MatchField>, std::vector<size_t>>;

GroupShapes groupShapes(const StockMatchTerms& terms, const std::vector<LineGroup>& groups)
{
    GroupShapes byEmptyFields;
    for (size_t i = 0; i < groups.size(); ++i) {
        QList<MatchField> empty;
        for (MatchField field : kMatchFields) {
            if (terms.contains(field) && partValue(groups[i].part, field).isEmpty()) empty << field;
        }
        byEmptyFields[empty].push_back(i);
    }
    return byEmptyFields;
}

// What a group carries into the statement besides its match values: the
// numbers of its change (folded find and change), as named columns.
struct GroupNumbers {
    QStringList names;
    std::function<QList<Money>(const LineGroup&)> values;
};

// The stock row each group of one shape joins, if any: the match terms
// agree (an empty part field agrees with an empty or missing one), under the
// per-cost rule the cost too, and the store kind as asked. Among several:
// the line's own store first, ordinary stores before others, then the oldest
// row. The text "WITH g AS (...), f AS (...)": f gives each group's n (its
// index) and stock_id (NULL for none) beside g's columns; binds :tenant and
// :groups, the groups as one bound value (platform/JsonRows), so that the
// text depends only on the shape and stays prepared.
struct FoundRows {
    QString with;
    Binds binds;
};

FoundRows findStatement(Database& db, const UserContext& context, const StockMatchTerms& terms,
                        const std::vector<LineGroup>& groups, const QList<MatchField>& empty,
                        const std::vector<size_t>& members, bool sameCost, StoreKindJoin kinds,
                        const GroupNumbers& numbers = {})
{
    // g: the groups, one row each; k: the stock rows.
    QList<JsonColumn> columns{{QStringLiteral("n"), JsonType::Integer}, {QStringLiteral("own_store"), JsonType::Text}};
    QString condition = QStringLiteral("k.SOFT_ZFDMC = :tenant");
    for (MatchField field : kMatchFields) {
        if (!terms.contains(field)) continue;
        const QString column = matchColumn(field);
        if (empty.contains(field)) {
            condition += QStringLiteral(" AND (k.%1 = '' OR k.%1 IS NULL)").arg(column);
        } else {
            condition += QStringLiteral(" AND k.%1 = g.%1").arg(column);
            columns.append({column, JsonType::Text});
        }
    }
    if (sameCost) {
        condition += QStringLiteral(" AND k.jhdj = g.match_price");
        columns.append({QStringLiteral("match_price"), JsonType::Decimal});
    }
    switch (kinds) {
    case StoreKindJoin::Ordinary: condition += QStringLiteral(" AND COALESCE(k.ck_bs, '0') = '0'"); break;
    case StoreKindJoin::Any: break;
    case StoreKindJoin::SameKind:
        condition += QStringLiteral(" AND COALESCE(k.ck_bs, '0') = g.line_kind");
        columns.append({QStringLiteral("line_kind"), JsonType::Text});
        break;
    }
    for (const QString& name : numbers.names) columns.append({name, JsonType::Decimal});
    JsonRows values;
    for (const size_t i : members) {
        const LineGroup& group = groups[i];
        values.row().integer(static_cast<qint64>(i)).text(group.part.store);
        for (MatchField field : kMatchFields) {
            if (terms.contains(field) && !empty.contains(field)) values.text(partValue(group.part, field));
        }
        if (sameCost) values.decimal(group.lastPrice.trimmedText());
        if (kinds == StoreKindJoin::SameKind) values.text(lineKind(group));
        if (numbers.values) {
            for (const Money value : numbers.values(group)) values.decimal(value.trimmedText());
        }
    }
    // The preference as one number, its rank above the id (ids stay far
    // below 2^60): SQLite refuses a group's column in a sub-select's ORDER BY.
    // PostgreSQL keeps f whole: inlined into a join on the found row, each
    // group's look-up would run twice, for the join and for the column.
    const QString with = QStringLiteral("WITH g AS (%1), f AS %4(SELECT g.*, (SELECT min((CASE WHEN "
                                        "COALESCE(k.ck, '') = g.own_store THEN 0 ELSE 2 END + CASE WHEN "
                                        "COALESCE(k.ck_bs, '0') = '0' THEN 0 ELSE 1 END) * %3 + k.id) % %3 FROM KCGL001 k "
                                        "WHERE %2) AS stock_id FROM g)")
                             .arg(jsonRowsSelect(db.engine(), QStringLiteral("groups"), columns), condition,
                                  QString::number(qint64(1) << 60),
                                  db.engine() == Engine::Postgres ? QStringLiteral("MATERIALIZED ") : QString());
    return {with, {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("groups"), values.value()}}};
}

// The stock row each group joins (findStatement), one statement per shape.
// On PostgreSQL a single statement also locks the rows it finds, in the
// order of their ids, and says so in rowsLocked; a row gone meanwhile is
// then not found.
std::vector<std::optional<qint64>> joinedStockRows(Database& db, const UserContext& context,
                                                   const StockMatchTerms& terms, const std::vector<LineGroup>& groups,
                                                   const GroupShapes& byEmptyFields, bool sameCost, StoreKindJoin kinds,
                                                   bool& rowsLocked)
{
    std::vector<std::optional<qint64>> joined(groups.size());
    rowsLocked = db.engine() == Engine::Postgres && byEmptyFields.size() == 1;
    for (const auto& [empty, members] : byEmptyFields) {
        const FoundRows found = findStatement(db, context, terms, groups, empty, members, sameCost, kinds);
        const QString sql = found.with
                            + (rowsLocked ? QStringLiteral(" SELECT f.n, s.id AS stock_id FROM f JOIN KCGL001 s ON "
                                                           "s.id = f.stock_id ORDER BY s.id FOR UPDATE OF s")
                                          : QStringLiteral(" SELECT n, stock_id FROM f"));
        for (const Row& row : db.rows(sql, found.binds)) {
            const QVariant id = row.value(QStringLiteral("stock_id"));
            if (!id.isNull()) joined[row.value(QStringLiteral("n")).toULongLong()] = id.toLongLong();
        }
    }
    return joined;
}

// Whether the groups can be found and changed in one statement: on
// PostgreSQL (where the statement locks the rows it found in the order of
// their ids before it changes any; SQLite's RETURNING cannot name the
// group), all of one shape, and no two of them able to meet one row (their
// match values differ, as the database compares them).
bool findAndChangeAtOnce(Database& db, const StockMatchTerms& terms, const std::vector<LineGroup>& groups,
                         const GroupShapes& shapes, bool sameCost, StoreKindJoin kinds)
{
    if (db.engine() != Engine::Postgres || shapes.size() != 1) return false;
    const QList<MatchField>& empty = shapes.begin()->first;
    std::set<QStringList> seen;
    for (const LineGroup& group : groups) {
        QStringList key;
        for (MatchField field : kMatchFields) {
            if (terms.contains(field) && !empty.contains(field)) key << partValue(group.part, field).remove(QChar(u'\0'));
        }
        if (sameCost) key << QString::number(group.lastPrice.units());
        if (kinds == StoreKindJoin::SameKind) key << lineKind(group);
        if (!seen.insert(key).second) return false;
    }
    return true;
}

// How the groups' rows change under the rule: the numbers each change
// carries besides its signed quantity c.delta, and the cost the row takes
// (empty: it keeps its cost), computed from the row before the change.
struct CostChange {
    QStringList values;
    QString cost;
};

CostChange costChange(PriceRule rule, StockDirection direction)
{
    // c.moved_value: the signed value the row takes.
    const QString average = centsSql(quotientSql(QStringLiteral("COALESCE(sl, 0) * COALESCE(jhdj, 0) + c.moved_value"),
                                                 QStringLiteral("COALESCE(sl, 0) + c.delta")));
    switch (rule) {
    case PriceRule::MovingAverage:
        if (direction == StockDirection::In) {
            // A total of nothing has no average, and one below zero (stock
            // short before the receipt) is no cost: the row takes the lines'
            // own price.
            return {{QStringLiteral("moved_value"), QStringLiteral("own_price")},
                    QStringLiteral("CASE WHEN COALESCE(sl, 0) + c.delta = 0 THEN c.own_price WHEN %1 < 0 THEN c.own_price "
                                   "ELSE %1 END")
                        .arg(average)};
        }
        // What remains is averaged; a row left with nothing, or whose average
        // would fall below zero, keeps its cost.
        return {{QStringLiteral("moved_value")},
                QStringLiteral("CASE WHEN COALESCE(sl, 0) + c.delta <= 0 THEN jhdj WHEN %1 < 0 THEN jhdj ELSE %1 END")
                    .arg(average)};
    case PriceRule::LastWins: return {{QStringLiteral("new_price")}, QStringLiteral("c.new_price")};
    case PriceRule::FirstStays:
    case PriceRule::RowPerCost: break;
    }
    return {};
}

// The change a group makes on its joined row, with the numbers of costChange.
stock::StockRowChange groupChange(qint64 stockId, const LineGroup& group, const CostChange& cost, StockDirection direction)
{
    const bool in = direction == StockDirection::In;
    stock::StockRowChange change{stockId, in ? group.quantity : -group.quantity, {}};
    for (const QString& name : cost.values) {
        if (name == QLatin1String("moved_value")) {
            change.values << (in ? group.value : -group.value);
        } else if (name == QLatin1String("own_price")) {
            change.values << group.value.dividedBy(group.quantity, Money::kCents).value_or(group.lastPrice);
        } else {
            change.values << group.lastPrice;
        }
    }
    return change;
}

// The part fields that identify a part for the serialisation of its joins and
// inserts: the match terms but the store, which a return always adds, so
// that a receipt and a return of one part under one parameter meet.
QList<QStringList> serialisedParts(const StockMatchTerms& terms, const std::vector<LineGroup>& groups)
{
    QList<QStringList> parts;
    for (const LineGroup& group : groups) {
        QStringList part;
        for (MatchField field : kMatchFields) {
            if (field != MatchField::ck && terms.contains(field)) part << partValue(group.part, field);
        }
        parts << part;
    }
    return parts;
}

}  // namespace

PriceRule priceRuleFromCode(const QString& rkjgbz)
{
    if (rkjgbz == QLatin1String("JJRK")) return PriceRule::MovingAverage;
    if (rkjgbz == QLatin1String("XRWZ")) return PriceRule::FirstStays;
    if (rkjgbz == QLatin1String("HRWZ")) return PriceRule::LastWins;
    return PriceRule::RowPerCost;
}

StockLine stockLineFromRow(const Row& row, const QString& storeColumn)
{
    StockLine line;
    line.id = row.value(QStringLiteral("id")).toLongLong();
    line.pjbm = row.value(QStringLiteral("pjbm")).toString();
    line.pjmc = row.value(QStringLiteral("pjmc")).toString();
    line.cx = row.value(QStringLiteral("cx")).toString();
    line.cd = row.value(QStringLiteral("cd")).toString();
    line.store = row.value(storeColumn).toString();
    line.storeKind = row.value(QStringLiteral("ck_bs")).toString();
    line.sl = Money::fromVariant(row.value(QStringLiteral("sl")));
    line.jhdj = Money::fromVariant(row.value(QStringLiteral("jhdj")));
    return line;
}

std::vector<qint64> moveLinesOntoJoinedRows(Database& db, const UserContext& context, const std::vector<StockLine>& lines,
                                            const StockMatchTerms& terms, PriceRule rule, StockDirection direction,
                                            StoreKindJoin kinds)
{
    const std::vector<LineGroup> groups = groupLines(lines, rule == PriceRule::RowPerCost);
    stock::serialiseStockParts(db, context, serialisedParts(terms, groups));
    // Each group's row is found first; then the rows change, in the order of
    // their ids (so that postings of the same parts in another line order
    // lock them in the same order). Groups meeting one row reach it one after
    // the other in their own order: the first group of every row in the first
    // statement, the second ones in the next. A line is posted exactly when
    // its group reached a row.
    const bool sameCost = rule == PriceRule::RowPerCost;
    const CostChange cost = costChange(rule, direction);
    const GroupShapes shapes = groupShapes(terms, groups);
    if (findAndChangeAtOnce(db, terms, groups, shapes, sameCost, kinds)) {
        // One statement finds the rows, locks them in the order of their ids
        // and changes them: each group carries its change's numbers.
        const GroupNumbers numbers{QStringList{QStringLiteral("delta")} + cost.values, [&](const LineGroup& group) {
                                       const stock::StockRowChange change = groupChange(0, group, cost, direction);
                                       return QList<Money>{change.quantity} + change.values;
                                   }};
        const auto& [empty, members] = *shapes.begin();
        const FoundRows found = findStatement(db, context, terms, groups, empty, members, sameCost, kinds, numbers);
        const QString rows = found.with
                             + QStringLiteral(", c AS MATERIALIZED (SELECT f.*, s.id AS row_id FROM f JOIN KCGL001 s ON "
                                              "s.id = f.stock_id ORDER BY s.id FOR UPDATE OF s)");
        std::vector<qint64> posted;
        for (const auto& [stockId, n] : stock::changeFoundStockRows(db, context, rows, found.binds, cost.values, cost.cost)) {
            const LineGroup& group = groups.at(static_cast<size_t>(n));
            posted.insert(posted.end(), group.lineIds.begin(), group.lineIds.end());
        }
        std::sort(posted.begin(), posted.end());
        return posted;
    }
    bool rowsLocked = false;
    const std::vector<std::optional<qint64>> rows =
        joinedStockRows(db, context, terms, groups, shapes, sameCost, kinds, rowsLocked);
    std::vector<std::pair<qint64, size_t>> joined;  // stock row id, group
    for (size_t i = 0; i < groups.size(); ++i) {
        if (rows[i]) joined.emplace_back(*rows[i], i);
    }
    std::sort(joined.begin(), joined.end());
    std::vector<std::vector<std::pair<qint64, size_t>>> rounds;
    for (size_t j = 0, k = 0; j < joined.size(); ++j) {
        k = j > 0 && joined[j].first == joined[j - 1].first ? k + 1 : 0;
        if (rounds.size() <= k) rounds.resize(k + 1);
        rounds[k].push_back(joined[j]);
    }
    std::vector<qint64> posted;
    for (const auto& round : rounds) {
        std::vector<stock::StockRowChange> changes;
        for (const auto& [stockId, i] : round) changes.push_back(groupChange(stockId, groups[i], cost, direction));
        const std::vector<qint64> changed = stock::changeStockRows(db, context, changes, cost.values, cost.cost, rowsLocked);
        for (const auto& [stockId, i] : round) {
            if (std::binary_search(changed.begin(), changed.end(), stockId))
                posted.insert(posted.end(), groups[i].lineIds.begin(), groups[i].lineIds.end());
        }
    }
    std::sort(posted.begin(), posted.end());
    return posted;
}

void markJoinedLinesPosted(Database& db, const QString& lineTable, const std::vector<qint64>& lineIds, Money taxRate)
{
    if (lineIds.empty()) return;
    if (!isPlainIdentifier(lineTable)) throw DbError(QStringLiteral("invalid line table ") + lineTable);
    JsonRows ids;
    for (qint64 id : lineIds) ids.row().integer(id);
    // The ids as one bound value: one kept statement for any number of lines.
    db.execAffected(QStringLiteral("WITH l AS (%1) UPDATE %2 SET rk_bs = %3, zzsl = :tax WHERE rk_bs = %4 AND id IN "
                                   "(SELECT line_id FROM l)")
                        .arg(jsonRowsSelect(db.engine(), QStringLiteral("lines"),
                                            {{QStringLiteral("line_id"), JsonType::Integer}}),
                             lineTable, sqlLiteral(LineState::Posted), sqlLiteral(LineState::Unposted)),
                    {{QStringLiteral("tax"), taxRate.bound()}, {QStringLiteral("lines"), ids.value()}});
}

}  // namespace axle
