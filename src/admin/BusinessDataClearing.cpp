#include "admin/BusinessDataClearing.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "common/SystemLog.h"
#include "common/VoucherFamily.h"
#include "schema/StockTotals.h"

namespace axle::admin {

namespace {

const QString kClearingAction = QStringLiteral("清除数据");

Binds tenantOf(const UserContext& context) { return {{QStringLiteral("tenant"), context.TenantCode}}; }

}  // namespace

const QList<StockClearingChoice>& stockClearingChoices()
{
    static const QList<StockClearingChoice> choices{
        {StockClearing::All, QStringLiteral("清除库存数据"), QStringLiteral("清除库存数据")},
        {StockClearing::ZeroQuantity, QStringLiteral("清除库存数量为 0 记录"), QStringLiteral("清除库存数量为 0 记录")},
        {StockClearing::NegativeQuantity, QStringLiteral("清除库存数量 < 0 记录"), QStringLiteral("清除库存数量 < 0 记录")},
        {StockClearing::QuantityToZero, QStringLiteral("更新库存数据为 0"), QStringLiteral("更新库存数据为 0 ")},
    };
    return choices;
}

namespace {

QString stockStatement(StockClearing what)
{
    switch (what) {
    case StockClearing::All: return QStringLiteral("DELETE FROM KCGL001 WHERE SOFT_ZFDMC = :tenant");
    case StockClearing::ZeroQuantity: return QStringLiteral("DELETE FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl = 0");
    case StockClearing::NegativeQuantity: return QStringLiteral("DELETE FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl < 0");
    case StockClearing::QuantityToZero: return QStringLiteral("UPDATE KCGL001 SET sl = 0 WHERE SOFT_ZFDMC = :tenant");
    }
    return {};
}

}  // namespace

void clearStock(Database& db, const UserContext& context, StockClearing what)
{
    QString description;
    for (const StockClearingChoice& choice : stockClearingChoices())
        if (choice.what == what) description = choice.logDescription;
    Transaction tx(db);
    db.exec(stockStatement(what), tenantOf(context));
    WriteSystemLog(db, context, description, kClearingAction);
    tx.commit();
}

const QList<DataClearingBox>& dataClearingBoxes()
{
    // A family's kind: its current headers and lines whose number holds the kind's prefix.
    const auto vouchers = [](const QString& caption, VoucherFamily id, KindRole role) {
        const FamilyDescription& family = voucherFamily(id);
        return DataClearingBox{caption, {family.header, family.lines}, familyKind(id, role).prefix};
    };
    static const QList<DataClearingBox> boxes{
        vouchers(QStringLiteral("清除销售数据"), VoucherFamily::Sales, KindRole::Trade),
        vouchers(QStringLiteral("清除销售调拨"), VoucherFamily::Sales, KindRole::Transfer),
        vouchers(QStringLiteral("清除报价数据"), VoucherFamily::Sales, KindRole::Offer),
        vouchers(QStringLiteral("清除销售退货"), VoucherFamily::Sales, KindRole::Return),
        {QStringLiteral("清除销售急件"), {QStringLiteral("XSGL003")}, {}},
        vouchers(QStringLiteral("清除入库数据"), VoucherFamily::Purchase, KindRole::Trade),
        vouchers(QStringLiteral("清除入库调拨"), VoucherFamily::Purchase, KindRole::Transfer),
        vouchers(QStringLiteral("清除入库退货"), VoucherFamily::Purchase, KindRole::Return),
        {QStringLiteral("清除属性库数据"), {QStringLiteral("JCDA001")}, {}},
        {QStringLiteral("清除员工资料"), {QStringLiteral("JCDA004")}, {}},
        {QStringLiteral("清除客户档案"), {QStringLiteral("KHGL001")}, {}},
        {QStringLiteral("清除供应商档案"), {QStringLiteral("KHGL002")}, {}},
    };
    return boxes;
}

void clearData(Database& db, const UserContext& context, const DataClearingBox& box)
{
    Binds binds = tenantOf(context);
    QString condition = QStringLiteral("SOFT_ZFDMC = :tenant");
    if (!box.kind.isEmpty()) {
        condition += QStringLiteral(" AND ywdh LIKE :kind") + likeEscape();
        binds.insert(QStringLiteral("kind"), containsLikePattern(box.kind));
    }
    Transaction tx(db);
    for (const QString& table : box.tables) db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition), binds);
    WriteSystemLog(db, context, box.caption, kClearingAction);
    tx.commit();
}

const QStringList& keptTables()
{
    static const QStringList kept{QStringLiteral("SJWH001"), QStringLiteral("SJWH002"), QStringLiteral("SJWH003"),
                                  QStringLiteral("SJWH004"), QStringLiteral("JCDA002"), QStringLiteral("JCDA003"),
                                  QStringLiteral("FZ001"),   QStringLiteral("FZ002"),   QStringLiteral("FZ003"),
                                  QStringLiteral("ChinaWbM")};
    return kept;
}

QStringList tablesToEmpty(Database& db)
{
    const QString catalogue = db.engine() == Engine::Sqlite
        // Plain tables only: a text index's virtual table and its shadow
        // tables are kept by the triggers of the table they index.
        ? QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                         "AND name NOT LIKE 'sqlite%' ESCAPE '!' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    QStringList tables;
    QSqlQuery q = db.exec(catalogue);
    while (q.next()) {
        const QString table = q.value(0).toString();
        // Only a plain name is put into a statement.
        if (!isPlainIdentifier(table) || keptTables().contains(table, Qt::CaseInsensitive)) continue;
        // Kept by the stock rows' triggers as their rows go.
        if (table.compare(schema::kStockTotalsTable, Qt::CaseInsensitive) == 0) continue;
        tables << table;
    }
    return tables;
}

bool clearAllBusinessData(Database& db, const UserContext& context, const std::function<bool(int, int)>& progress)
{
    const QStringList tables = tablesToEmpty(db);
    Transaction tx(db);
    int number = 0;
    for (const QString& table : tables) {
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (progress && !progress(++number, int(tables.size()))) return false;
    }
    // The opening close-out is undone.
    db.exec(QStringLiteral("UPDATE SJWH003 SET csh_kc = 'N', csh_ysk = 'N', csh_yfk = 'N', csh_jzrq = '' "
                           "WHERE id = (SELECT max(id) FROM SJWH003 WHERE SOFT_ZFDMC = :tenant)"),
            tenantOf(context));
    WriteSystemLog(db, context, QStringLiteral("清除所有业务记录"), kClearingAction);
    tx.commit();
    return true;
}

}  // namespace axle::admin
