#include "vouchers/VoucherHistory.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

BoundCondition purchaseHistoryQuery(const UserContext& context, const stock::HistoryPresets& presets,
                                    std::optional<QDate> from, std::optional<QDate> to, VoucherFamily id)
{
    const FamilyDescription& family = voucherFamily(id);
    QString sql = u"SELECT * FROM "_s + family.historyLines + u" WHERE SOFT_ZFDMC = :tenant"_s;
    Binds binds{{u"tenant"_s, context.TenantCode}};
    const std::pair<QString, const QString*> equal[] = {{family.partner, &presets.gysmc}, {u"pjbm"_s, &presets.pjbm},
                                                        {u"pjmc"_s, &presets.pjmc},   {u"cx"_s, &presets.cx},
                                                        {u"cd"_s, &presets.cd},       {u"ck"_s, &presets.ck}};
    for (const auto& [column, value] : equal) {
        if (value->isEmpty()) continue;
        sql += u" AND %1 = :%1"_s.arg(column);
        binds.insert(column, *value);
    }
    const auto day = [](const QDate& date) { return date.toString(u"yyyy-MM-dd"_s); };
    if (from && to) {
        sql += u" AND ywrq >= :from_date AND ywrq <= :to_date"_s;
        binds.insert(u"from_date"_s, day(*from));
        binds.insert(u"to_date"_s, day(*to));
    } else if (from) {
        sql += u" AND ywrq = :from_date"_s;
        binds.insert(u"from_date"_s, day(*from));
    } else if (to) {
        sql += u" AND ywrq <= :to_date"_s;
        binds.insert(u"to_date"_s, day(*to));
    }
    // Current and archived lines number apart: ls_bs keeps equal ids in one order.
    sql += u" ORDER BY id ASC, ls_bs ASC"_s;
    return {sql, binds};
}

BoundCondition voucherLinesQuery(const UserContext& context, const QString& voucherNo, VoucherFamily family)
{
    return {u"SELECT * FROM "_s + voucherFamily(family).allLines
                + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id ASC, ls_bs ASC"_s,
            {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, voucherNo}}};
}

}  // namespace axle::vouchers
