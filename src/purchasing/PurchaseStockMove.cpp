#include "purchasing/PurchaseStockMove.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "schema/Procedures.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <vector>

namespace axle {

namespace {

// The part fields that make a group of lines, in their order.
const QStringList& partFields()
{
    static const QStringList fields = {QStringLiteral("pjbm"), QStringLiteral("pjmc"), QStringLiteral("cx"),
                                       QStringLiteral("cd"), QStringLiteral("ck")};
    return fields;
}

struct LineGroup {
    QMap<QString, QString> part;  // part field -> value ("" for none)
    std::vector<qint64> lineIds;
    double quantity = 0;
    double value = 0;
    double lastPrice = 0;  // the price of the group's last line (highest id)
};

double number(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

// Lines grouped by part (and by price under the per-cost rule), in the order
// of their first line.
std::vector<LineGroup> groupLines(const std::vector<Row>& lines, bool byPrice)
{
    std::vector<LineGroup> groups;
    std::map<QString, size_t> index;
    for (const Row& line : lines) {
        QStringList keyParts;
        QMap<QString, QString> part;
        for (const QString& field : partFields()) {
            const QString v = line.value(field).toString();
            part.insert(field, v);
            keyParts << v;
        }
        const double price = number(line.value(QStringLiteral("jhdj")));
        if (byPrice) keyParts << QString::number(price, 'g', 17);
        const QString key = keyParts.join(QChar(0x1F));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, groups.size()).first;
            groups.push_back(LineGroup{part, {}, 0, 0, 0});
        }
        LineGroup& group = groups[it->second];
        const double quantity = number(line.value(QStringLiteral("sl")));
        group.lineIds.push_back(line.value(QStringLiteral("id")).toLongLong());
        group.quantity += quantity;
        group.value += quantity * price;
        group.lastPrice = price;  // lines come in id order
    }
    return groups;
}

// The stock row a group joins, as a sub-select of its id: the match terms
// agree (an empty part field agrees with an empty or missing one), under the
// per-cost rule the cost too. Among several: the line's own store first,
// ordinary stores before others, then the oldest row.
QString joinedStockRow(const UserContext& context, const StockMatchTerms& terms, const LineGroup& group, bool sameCost,
                       Binds& binds)
{
    QString sql = QStringLiteral("SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :tenant");
    binds.insert(QStringLiteral("tenant"), context.TenantCode);
    binds.insert(QStringLiteral("own_store"), group.part.value(QStringLiteral("ck")));
    for (MatchField field : kMatchFields) {
        if (!terms.contains(field)) continue;
        const QString column = matchColumn(field);
        const QString value = group.part.value(column);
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
    return sql + QStringLiteral(" ORDER BY CASE WHEN COALESCE(ck, '') = :own_store THEN 0 ELSE 1 END, "
                                "CASE WHEN COALESCE(ck_bs, '0') = '0' THEN 0 ELSE 1 END, id LIMIT 1");
}

// Moves the group onto the stock row it joins, if any; every right-hand value
// is the row's value before the change. True when a row took it.
bool moveJoinedRow(Database& db, const UserContext& context, const StockMatchTerms& terms, const LineGroup& group,
                   PriceRule rule, StockDirection direction)
{
    const double sign = direction == StockDirection::In ? 1.0 : -1.0;
    // :q and :v are the signed quantity and value the row takes.
    Binds binds{{QStringLiteral("q"), sign * group.quantity}};
    const QString joined = joinedStockRow(context, terms, group, rule == PriceRule::RowPerCost, binds);
    QString set = QStringLiteral("sl = COALESCE(sl, 0) + :q");
    switch (rule) {
    case PriceRule::MovingAverage: {
        const QString average =
            QStringLiteral("ROUND((COALESCE(sl, 0) * COALESCE(jhdj, 0) + :v) / (COALESCE(sl, 0) + :q), 2)");
        binds.insert(QStringLiteral("v"), sign * group.value);
        if (direction == StockDirection::In) {
            // A total of nothing has no average: the row takes the receipt's own price.
            const std::optional<Money> own =
                Money::fromDouble(group.value).dividedBy(Money::fromDouble(group.quantity), Money::kCents);
            const double ownPrice = own ? own->toDouble() : group.lastPrice;
            set += QStringLiteral(", jhdj = CASE WHEN COALESCE(sl, 0) + :q = 0 THEN :own_price ELSE %1 END").arg(average);
            binds.insert(QStringLiteral("own_price"), ownPrice);
        } else {
            // What remains is averaged; a row left with nothing keeps its cost.
            set += QStringLiteral(", jhdj = CASE WHEN COALESCE(sl, 0) + :q <= 0 THEN jhdj ELSE %1 END").arg(average);
        }
        break;
    }
    case PriceRule::LastWins:
        set += QStringLiteral(", jhdj = :new_price");
        binds.insert(QStringLiteral("new_price"), group.lastPrice);
        break;
    case PriceRule::FirstStays:
    case PriceRule::RowPerCost:
        break;
    }
    QSqlQuery updated =
        db.exec(QStringLiteral("UPDATE KCGL001 SET %1 WHERE id = (%2) RETURNING id").arg(set, joined), binds);
    return updated.next();
}

void markPosted(Database& db, const std::vector<qint64>& lineIds, double taxRate)
{
    QStringList placeholders;
    Binds binds{{QStringLiteral("tax"), taxRate}};
    for (size_t i = 0; i < lineIds.size(); ++i) {
        const QString name = QStringLiteral("line%1").arg(i);
        placeholders << QLatin1Char(':') + name;
        binds.insert(name, lineIds[i]);
    }
    db.exec(QStringLiteral("UPDATE JHGL002 SET rk_bs = %2, zzsl = :tax WHERE rk_bs = %3 AND id IN (%1)")
                .arg(placeholders.join(QStringLiteral(", ")), sqlLiteral(LineState::Posted), sqlLiteral(LineState::Unposted)),
            binds);
}

// Lines that joined no stock row become stock rows, one each; going out
// with the quantity negated.
void insertUnmatchedLines(Database& db, const UserContext& context, const QString& ywdh, double taxRate,
                          StockDirection direction)
{
    const Binds voucher{{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("ywdh"), ywdh}};
    const QString quantity =
        direction == StockDirection::In ? QStringLiteral("COALESCE(sl, 0)") : QStringLiteral("-COALESCE(sl, 0)");
    db.exec(QStringLiteral(
                "INSERT INTO KCGL001 (pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, "
                "hw, kcsx, kcxx, sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, bz, SOFT_ZFDMC, sys_Code, sys_Name) "
                "SELECT pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, "
                "kcxx, %1, COALESCE(jhdj, 0), xsdj, ycdj, pfdj, dbdj, wbdj, pjbz, SOFT_ZFDMC, sys_Code, "
                "sys_Name FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = %2 ORDER BY id")
                .arg(quantity, sqlLiteral(LineState::Unposted)),
            voucher);
    Binds marked = voucher;
    marked.insert(QStringLiteral("tax"), taxRate);
    db.exec(QStringLiteral("UPDATE JHGL002 SET rk_bs = %1, zzsl = :tax WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = %2")
                .arg(sqlLiteral(LineState::Posted), sqlLiteral(LineState::Unposted)),
            marked);
}

}  // namespace

PriceRule priceRuleFromCode(const QString& rkjgbz)
{
    if (rkjgbz == QLatin1String("JJRK")) return PriceRule::MovingAverage;
    if (rkjgbz == QLatin1String("XRWZ")) return PriceRule::FirstStays;
    if (rkjgbz == QLatin1String("HRWZ")) return PriceRule::LastWins;
    return PriceRule::RowPerCost;
}

void moveVoucherLines(Database& db, const UserContext& context, const QString& ywdh, double taxRate,
                      const StockMatchTerms& terms, PriceRule rule, StockDirection direction)
{
    const auto lines = db.rows(QStringLiteral("SELECT id, pjbm, pjmc, cx, cd, ck, sl, jhdj FROM JHGL002 "
                                              "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = %1 ORDER BY id")
                                   .arg(sqlLiteral(LineState::Unposted)),
                               {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("ywdh"), ywdh}});
    // Groups one after another, so that several groups meeting one stock row
    // all reach it; a line is posted exactly when its group reached a row.
    std::vector<qint64> posted;
    for (const LineGroup& group : groupLines(lines, rule == PriceRule::RowPerCost)) {
        if (moveJoinedRow(db, context, terms, group, rule, direction))
            posted.insert(posted.end(), group.lineIds.begin(), group.lineIds.end());
    }
    if (!posted.empty()) markPosted(db, posted, taxRate);
    insertUnmatchedLines(db, context, ywdh, taxRate, direction);
}

void registerPurchaseSupplier(Database& db, const UserContext& context, const QString& supplierName)
{
    const QString supplier = supplierName.trimmed();
    if (supplier.isEmpty()) return;
    schema::PR_KHGL002_RK(db, supplier, PinyinInitials(supplier), WubiInitials(db, supplier), context.TenantCode,
                          context.CurrentUserCode, context.CurrentUserName);
}

}  // namespace axle
