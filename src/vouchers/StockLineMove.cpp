#include "vouchers/StockLineMove.h"

#include "common/Money.h"
#include "common/VoucherStates.h"
#include "stock/StockRows.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

namespace axle {

namespace {

struct LineGroup {
    StockLine part;  // the part fields of the group's first line
    std::vector<qint64> lineIds;
    double quantity = 0;
    double value = 0;
    double lastPrice = 0;  // the price of the group's last line (highest id)
};

double number(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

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
        if (byPrice) keyParts << QString::number(line.jhdj, 'g', 17);
        const QString key = keyParts.join(QChar(0x1F));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, groups.size()).first;
            groups.push_back(LineGroup{line, {}, 0, 0, 0});
        }
        LineGroup& group = groups[it->second];
        group.lineIds.push_back(line.id);
        group.quantity += line.sl;
        group.value += line.sl * line.jhdj;
        group.lastPrice = line.jhdj;  // lines come in id order
    }
    return groups;
}

// The stock row a group joins, if any: the match terms agree (an empty part
// field agrees with an empty or missing one), under the per-cost rule the
// cost too, and the store kind as asked. Among several: the line's own store
// first, ordinary stores before others, then the oldest row.
std::optional<qint64> joinedStockRow(Database& db, const UserContext& context, const StockMatchTerms& terms,
                                     const LineGroup& group, bool sameCost, StoreKindJoin kinds)
{
    QString sql = QStringLiteral("SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :tenant");
    Binds binds{{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("own_store"), group.part.store}};
    for (MatchField field : kMatchFields) {
        if (!terms.contains(field)) continue;
        const QString column = matchColumn(field);
        const QString value = partValue(group.part, field);
        if (value.isEmpty()) {
            sql += QStringLiteral(" AND (%1 = '' OR %1 IS NULL)").arg(column);
        } else {
            sql += QStringLiteral(" AND %1 = :%1").arg(column);
            binds.insert(column, value);
        }
    }
    if (sameCost) {
        sql += QStringLiteral(" AND jhdj = :match_price");
        binds.insert(QStringLiteral("match_price"), group.lastPrice);
    }
    switch (kinds) {
    case StoreKindJoin::Ordinary: sql += QStringLiteral(" AND COALESCE(ck_bs, '0') = '0'"); break;
    case StoreKindJoin::Any: break;
    case StoreKindJoin::SameKind:
        sql += QStringLiteral(" AND COALESCE(ck_bs, '0') = :line_kind");
        binds.insert(QStringLiteral("line_kind"), group.part.storeKind.isEmpty() ? QStringLiteral("0") : group.part.storeKind);
        break;
    }
    const QVariant id = db.scalar(
        sql + QStringLiteral(" ORDER BY CASE WHEN COALESCE(ck, '') = :own_store THEN 0 ELSE 1 END, "
                             "CASE WHEN COALESCE(ck_bs, '0') = '0' THEN 0 ELSE 1 END, id LIMIT 1"),
        binds);
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

// Moves the group onto its joined stock row; every right-hand value is the
// row's value before the change. True when the row took it.
bool moveJoinedRow(Database& db, const UserContext& context, qint64 stockId, const LineGroup& group, PriceRule rule,
                   StockDirection direction)
{
    const double sign = direction == StockDirection::In ? 1.0 : -1.0;
    const double quantity = sign * group.quantity;
    // :delta (bound by the stock row change) and :v are the signed quantity
    // and value the row takes.
    QString cost;
    Binds binds;
    switch (rule) {
    case PriceRule::MovingAverage: {
        const QString average =
            QStringLiteral("ROUND((COALESCE(sl, 0) * COALESCE(jhdj, 0) + :v) / (COALESCE(sl, 0) + :delta), 2)");
        binds.insert(QStringLiteral("v"), sign * group.value);
        if (direction == StockDirection::In) {
            // A total of nothing has no average: the row takes the lines' own price.
            const std::optional<Money> own =
                Money::fromDouble(group.value).dividedBy(Money::fromDouble(group.quantity), Money::kCents);
            const double ownPrice = own ? own->toDouble() : group.lastPrice;
            cost = QStringLiteral("CASE WHEN COALESCE(sl, 0) + :delta = 0 THEN :own_price ELSE %1 END").arg(average);
            binds.insert(QStringLiteral("own_price"), ownPrice);
        } else {
            // What remains is averaged; a row left with nothing keeps its cost.
            cost = QStringLiteral("CASE WHEN COALESCE(sl, 0) + :delta <= 0 THEN jhdj ELSE %1 END").arg(average);
        }
        break;
    }
    case PriceRule::LastWins:
        cost = QStringLiteral(":new_price");
        binds.insert(QStringLiteral("new_price"), group.lastPrice);
        break;
    case PriceRule::FirstStays:
    case PriceRule::RowPerCost:
        break;
    }
    return stock::changeStockRow(db, context, stockId, quantity, cost, binds);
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
    line.sl = number(row.value(QStringLiteral("sl")));
    line.jhdj = number(row.value(QStringLiteral("jhdj")));
    return line;
}

std::vector<qint64> moveLinesOntoJoinedRows(Database& db, const UserContext& context, const std::vector<StockLine>& lines,
                                            const StockMatchTerms& terms, PriceRule rule, StockDirection direction,
                                            StoreKindJoin kinds)
{
    const std::vector<LineGroup> groups = groupLines(lines, rule == PriceRule::RowPerCost);
    stock::serialiseStockParts(db, context, serialisedParts(terms, groups));
    // Each group's row is found first; the rows then change in the order of
    // their ids, so that postings of the same parts in another line order
    // lock them in the same order. Groups meeting one row reach it one after
    // the other in their own order. A line is posted exactly when its group
    // reached a row.
    std::vector<std::pair<qint64, size_t>> joined;  // stock row id, group
    for (size_t i = 0; i < groups.size(); ++i) {
        if (const auto id = joinedStockRow(db, context, terms, groups[i], rule == PriceRule::RowPerCost, kinds))
            joined.emplace_back(*id, i);
    }
    std::sort(joined.begin(), joined.end());
    std::vector<qint64> posted;
    for (const auto& [stockId, i] : joined) {
        if (moveJoinedRow(db, context, stockId, groups[i], rule, direction))
            posted.insert(posted.end(), groups[i].lineIds.begin(), groups[i].lineIds.end());
    }
    std::sort(posted.begin(), posted.end());
    return posted;
}

void markLinesPosted(Database& db, const QString& lineTable, const std::vector<qint64>& lineIds, double taxRate)
{
    if (lineIds.empty()) return;
    if (!isPlainIdentifier(lineTable)) throw DbError(QStringLiteral("invalid line table ") + lineTable);
    QStringList placeholders;
    Binds binds{{QStringLiteral("tax"), taxRate}};
    for (size_t i = 0; i < lineIds.size(); ++i) {
        const QString name = QStringLiteral("line%1").arg(i);
        placeholders << QLatin1Char(':') + name;
        binds.insert(name, lineIds[i]);
    }
    db.exec(QStringLiteral("UPDATE %1 SET rk_bs = %3, zzsl = :tax WHERE rk_bs = %4 AND id IN (%2)")
                .arg(lineTable, placeholders.join(QStringLiteral(", ")), sqlLiteral(LineState::Posted),
                     sqlLiteral(LineState::Unposted)),
            binds);
}

}  // namespace axle
