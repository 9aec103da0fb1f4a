#include "vouchers/PendingListQuery.h"

using namespace Qt::StringLiterals;

namespace axle::vouchers {

HistoryQuery pendingHeaderQuery(const UserContext& context, const PendingHeaderSearch& search)
{
    BoundCondition condition = headerFilterCondition(context, search);
    condition.text += u" AND rk_bs = :state"_s;
    condition.binds.insert(u"state"_s, storedText(search.state));
    return {u"SELECT * FROM "_s + voucherFamily(search.family).header + u" WHERE "_s + condition.text + u" ORDER BY id DESC"_s, condition.binds};
}

HistoryQuery pendingLinesQuery(const UserContext& context, const QString& voucherNo, VoucherFamily family)
{
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY id) AS xh, %1.* FROM %1 "
            u"WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id ASC"_s.arg(voucherFamily(family).lines),
            {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, voucherNo}}};
}

}  // namespace axle::vouchers
