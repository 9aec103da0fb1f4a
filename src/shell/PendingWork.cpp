#include "shell/PendingWork.h"

#include "common/StockLimits.h"
#include "common/VoucherStates.h"

namespace axle {

using namespace Qt::StringLiterals;

namespace {

struct AuditCount {
    PendingWork kind;
    const char* table;
    const char* prefix;
};

constexpr AuditCount kAuditCounts[] = {
    {PendingWork::SalesAudit, "XSGL001", "XS"},           {PendingWork::TransferAudit, "XSGL001", "DB"},
    {PendingWork::QuotationAudit, "XSGL001", "BJ"},       {PendingWork::ReturnAudit, "XSGL001", "TH"},
    {PendingWork::ReceiptAudit, "JHGL001", "RK"},         {PendingWork::InboundTransferAudit, "JHGL001", "RD"},
    {PendingWork::OrderAudit, "JHGL001", "DH"},           {PendingWork::PurchaseReturnAudit, "JHGL001", "RT"},
};

const AuditCount* auditCount(PendingWork kind)
{
    for (const AuditCount& audit : kAuditCounts)
        if (audit.kind == kind) return &audit;
    return nullptr;
}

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
        sql = u"SELECT count(*) FROM XSGL001 WHERE SOFT_ZFDMC = :tenant AND hkrq <= :today "
              "AND charindex('BJ', ywdh) = 0 AND "_s + bookedCondition() + u" AND hkbs = '1' AND ROUND(sqje, 2) <> 0"_s;
        binds.insert(u"today"_s, today.toString(Qt::ISODate));
        break;
    case PendingWork::Overstock:
        sql = u"SELECT count(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl > "_s + stockLimitSql(engine, u"kcsx"_s);
        break;
    case PendingWork::Shortage:
        sql = u"SELECT count(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND sl < "_s + stockLimitSql(engine, u"kcxx"_s);
        break;
    default: {
        const AuditCount* audit = auditCount(kind);
        sql = u"SELECT count(*) FROM %1 WHERE SOFT_ZFDMC = :tenant AND charindex(:prefix, ywdh) > 0 AND rk_bs = %2"_s.arg(
            QLatin1String(audit->table), sqlLiteral(VoucherState::AwaitingAudit));
        binds.insert(u"prefix"_s, QLatin1String(audit->prefix));
    }
    }
    return {sql, binds};
}

int countPendingWork(Database& db, const UserContext& context, PendingWork kind, const QDate& today)
{
    const BoundCondition query = pendingWorkQuery(db.engine(), context, kind, today);
    return db.scalar(query.text, query.binds).toInt();
}

MenuPass pendingWorkPass(PendingWork kind, const QDate& today)
{
    MenuPass pass;
    if (kind == PendingWork::Overstock || kind == PendingWork::Shortage) return pass;
    pass.QueryFirst = true;
    if (kind == PendingWork::SalesChase) {
        pass.ChaseCondition = u"hkrq<='"_s + today.toString(Qt::ISODate) + u"'"_s;
    } else {
        pass.AuditFilter = u"charindex('"_s + QLatin1String(auditCount(kind)->prefix) + u"',ywdh)>0"_s;
    }
    return pass;
}

}  // namespace axle
