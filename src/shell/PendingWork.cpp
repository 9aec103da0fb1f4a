#include "shell/PendingWork.h"

#include "common/StockLimits.h"
#include "common/VoucherFamily.h"
#include "common/VoucherStates.h"
#include "platform/ReadBatch.h"

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The kind a count of vouchers awaiting audit stands for.
struct AuditCount {
    PendingWork kind;
    KindRef voucherKind;
};

constexpr AuditCount kAuditCounts[] = {
    {PendingWork::SalesAudit, {VoucherFamily::Sales, KindRole::Trade}},
    {PendingWork::TransferAudit, {VoucherFamily::Sales, KindRole::Transfer}},
    {PendingWork::QuotationAudit, {VoucherFamily::Sales, KindRole::Offer}},
    {PendingWork::ReturnAudit, {VoucherFamily::Sales, KindRole::Return}},
    {PendingWork::ReceiptAudit, {VoucherFamily::Purchase, KindRole::Trade}},
    {PendingWork::InboundTransferAudit, {VoucherFamily::Purchase, KindRole::Transfer}},
    {PendingWork::OrderAudit, {VoucherFamily::Purchase, KindRole::Offer}},
    {PendingWork::PurchaseReturnAudit, {VoucherFamily::Purchase, KindRole::Return}},
};

const AuditCount* auditCount(PendingWork kind)
{
    for (const AuditCount& audit : kAuditCounts)
        if (audit.kind == kind) return &audit;
    return nullptr;
}

const QString& auditPrefix(PendingWork kind) { return familyKind(auditCount(kind)->voucherKind).prefix; }

}  // namespace

const QList<PendingWorkItem>& pendingWorkItems()
{
    static const QList<PendingWorkItem> items = {
        {PendingWork::SalesChase, u"销售追款"_s, u"Label_xszk"_s, u"X4_9"_s},
        {PendingWork::Overstock, u"库存积压"_s, u"Label_kcjy"_s, u"K5_9"_s},
        {PendingWork::Shortage, u"库存缺货"_s, u"Label_kcqh"_s, u"K5_8"_s},
        {PendingWork::SalesAudit, u"销售审核"_s, u"Label_xssh"_s, u"Z6_1"_s},
        {PendingWork::TransferAudit, u"调拨审核"_s, u"Label_dbsh"_s, u"Z6_1"_s},
        {PendingWork::QuotationAudit, u"报价审核"_s, u"Label_bjsh"_s, u"Z6_1"_s},
        {PendingWork::ReturnAudit, u"退货审核"_s, u"Label_thsh"_s, u"Z6_1"_s},
        {PendingWork::ReceiptAudit, u"入库审核"_s, u"Label_rksh"_s, u"Z6_2"_s},
        {PendingWork::InboundTransferAudit, u"入调审核"_s, u"Label_rdsh"_s, u"Z6_2"_s},
        {PendingWork::OrderAudit, u"订货审核"_s, u"Label_dhsh"_s, u"Z6_2"_s},
        {PendingWork::PurchaseReturnAudit, u"入退审核"_s, u"Label_rtsh"_s, u"Z6_2"_s},
    };
    return items;
}

BoundCondition pendingWorkQuery(Engine engine, const UserContext& context, PendingWork kind, const QDate& today)
{
    Binds binds{{u"tenant"_s, context.TenantCode}};
    QString sql;
    switch (kind) {
    case PendingWork::SalesChase:
        // The quotation's prefix stays a literal: the partial index is written with it.
        sql = u"SELECT count(*) FROM %1 WHERE SOFT_ZFDMC = :tenant AND hkrq <= :today "
              "AND charindex('%2', ywdh) = 0 AND "_s.arg(voucherFamily(VoucherFamily::Sales).header,
                                                         familyKind(VoucherFamily::Sales, KindRole::Offer).prefix)
              + bookedCondition() + u" AND hkbs = '1' AND ROUND(sqje, 2) <> 0"_s;
        binds.insert(u"today"_s, today.toString(Qt::ISODate));
        break;
    case PendingWork::Overstock:
        sql = u"SELECT count(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl > "_s + stockLimitSql(engine, u"kcsx"_s);
        break;
    case PendingWork::Shortage:
        sql = u"SELECT count(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl < "_s + stockLimitSql(engine, u"kcxx"_s);
        break;
    default: {
        sql = u"SELECT count(*) FROM %1 WHERE SOFT_ZFDMC = :tenant AND charindex(:prefix, ywdh) > 0 AND rk_bs = %2"_s.arg(
            voucherFamily(auditCount(kind)->voucherKind.family).header, sqlLiteral(VoucherState::AwaitingAudit));
        binds.insert(u"prefix"_s, auditPrefix(kind));
    }
    }
    return {sql, binds};
}

int countPendingWork(Database& db, const UserContext& context, PendingWork kind, const QDate& today)
{
    const BoundCondition query = pendingWorkQuery(db.engine(), context, kind, today);
    return db.scalar(query.text, query.binds).toInt();
}

void countPendingWork(ReadBatch& batch, const UserContext& context, PendingWork kind, const QDate& today,
                      std::function<void(int count)> counted)
{
    const BoundCondition query = pendingWorkQuery(batch.db().engine(), context, kind, today);
    batch.add(query.text, query.binds, [counted = std::move(counted)](std::vector<Row> rows) {
        // The one column's name is the engine's own ("count", "count(*)").
        counted(rows.empty() || rows.front().isEmpty() ? 0 : rows.front().first().toInt());
    });
}

MenuPass pendingWorkPass(PendingWork kind, const QDate& today)
{
    MenuPass pass;
    if (kind == PendingWork::Overstock || kind == PendingWork::Shortage) return pass;
    pass.QueryFirst = true;
    if (kind == PendingWork::SalesChase) {
        pass.ChaseCondition = u"hkrq<='"_s + today.toString(Qt::ISODate) + u"'"_s;
    } else {
        pass.AuditFilter = u"charindex('"_s + auditPrefix(kind) + u"',ywdh)>0"_s;
    }
    return pass;
}

}  // namespace axle
