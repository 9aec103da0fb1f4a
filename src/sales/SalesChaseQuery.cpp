#include "sales/SalesChaseQuery.h"

#include "common/SystemLog.h"
#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "sales/SalesVoucherKind.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The customer of the tenant's voucher, or nothing when there is none.
std::optional<QString> voucherCustomer(Database& db, const UserContext& context, const QString& voucherNo)
{
    const auto rows = db.rows(u"SELECT khmc FROM XSGL001 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                              {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, voucherNo}});
    if (rows.empty()) return std::nullopt;
    return rows.front().value(u"khmc"_s).toString();
}

// Runs the update of the voucher and its log line together.
bool changeChase(Database& db, const UserContext& context, const QString& voucherNo, const QString& assignments,
                 Binds binds, const QString& logText, const QString& action)
{
    Transaction transaction(db);
    const std::optional<QString> customer = voucherCustomer(db, context, voucherNo);
    if (!customer) return false;
    binds.insert(u"tenant"_s, context.TenantCode);
    binds.insert(u"ywdh"_s, voucherNo);
    db.exec(u"UPDATE XSGL001 SET "_s + assignments + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, binds);
    WriteSystemLog(db, context, logText.arg(*customer), action);
    transaction.commit();
    return true;
}

}  // namespace

BoundCondition chaseListQuery(const UserContext& context, const ChaseSearch& search)
{
    SearchCondition fields(context.TenantCode, false);
    fields.field({u"khmc"_s, u"khmc_jm"_s}, search.khmc).dates(u"ywrq"_s, search.from, search.to);
    BoundCondition condition = fields.condition();
    const QString opener = search.condition.trimmed().isEmpty() ? u"1=1"_s : search.condition;
    return {u"SELECT id, ywrq, ywdh, khmc, ysje, yisje, sqje, hkrq FROM XSGL001 WHERE "_s + condition.text + u" AND ("_s
                + opener
                + u") AND charindex('"_s + quotationKind().prefix + u"', ywdh) = 0 AND "_s + bookedCondition()
                + u" AND hkbs = '1' AND ROUND(sqje, 2) <> 0 ORDER BY id DESC"_s,
            condition.binds};
}

bool setChaseDate(Database& db, const UserContext& context, const QString& mode, const QString& voucherNo,
                  const QDate& date)
{
    const bool startsChase = mode == QLatin1String(kSettlementDateMode);
    return changeChase(db, context, voucherNo, startsChase ? u"hkbs = '1', hkrq = :hkrq"_s : u"hkrq = :hkrq"_s,
                       {{u"hkrq"_s, date}}, u"设置客户名称为[%1]的追款记录"_s, u"追款日期"_s);
}

bool stopChase(Database& db, const UserContext& context, const QString& voucherNo)
{
    return changeChase(db, context, voucherNo, u"hkbs = '0'"_s, {}, u"停止客户名称为[%1]的追款记录"_s, u"停止追款"_s);
}

}  // namespace axle::sales
