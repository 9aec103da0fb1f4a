#include "vouchers/VoucherHeaderColumns.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString storedText(const QString& text) { return text.isNull() ? u""_s : text; }

Binds voucherKey(const UserContext& context, const QString& ywdh)
{
    return {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}};
}

Binds commonHeaderBinds(const UserContext& context, const CommonHeaderFields& h)
{
    Binds binds = voucherKey(context, h.ywdh);
    binds.insert(u"ywrq"_s, h.ywrq.toString(u"yyyy-MM-dd"_s));
    binds.insert(h.partnerColumn, storedText(h.partner));
    binds.insert(h.partnerColumn + u"_jm"_s, storedText(h.partnerPinyin));
    binds.insert(h.partnerColumn + u"_wbjm"_s, storedText(h.partnerWubi));
    binds.insert(u"fkfs"_s, storedText(h.fkfs));
    binds.insert(u"fplx"_s, storedText(h.fplx));
    binds.insert(u"sl"_s, h.taxRate.bound());
    binds.insert(u"fkfs_bs"_s, storedText(h.fkfs_bs));
    binds.insert(u"zdy"_s, storedText(h.zdy));
    binds.insert(u"ywy"_s, storedText(h.ywy));
    binds.insert(u"bz"_s, storedText(h.bz));
    return binds;
}

}  // namespace axle::vouchers
