#include "vouchers/VoucherHeaderColumns.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString storedText(const QString& text) { return text.isNull() ? u""_s : text; }

Binds voucherKey(const UserContext& context, const QString& ywdh)
{
    return {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}};
}

Binds commonHeaderBinds(const UserContext& context, const FamilyDescription& family, const VoucherHeader& h)
{
    Binds binds = voucherKey(context, h.ywdh);
    binds.insert(u"ywrq"_s, h.ywrq.toString(u"yyyy-MM-dd"_s));
    binds.insert(family.partner, storedText(h.partner));
    binds.insert(family.partner + u"_jm"_s, storedText(h.partnerPinyin));
    binds.insert(family.partner + u"_wbjm"_s, storedText(h.partnerWubi));
    binds.insert(u"fkfs"_s, storedText(h.paymentKind));
    binds.insert(u"fplx"_s, storedText(h.invoiceKind));
    binds.insert(u"sl"_s, h.taxRate.bound());
    binds.insert(u"fkfs_bs"_s, storedText(h.paymentFlag));
    binds.insert(u"zdy"_s, storedText(h.clerk));
    binds.insert(u"ywy"_s, storedText(h.salesman));
    binds.insert(u"bz"_s, storedText(h.note));
    return binds;
}

}  // namespace axle::vouchers
