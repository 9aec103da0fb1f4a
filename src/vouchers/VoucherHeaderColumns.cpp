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

VoucherHeader storedHeader(const FamilyDescription& family, const Row& row)
{
    const auto text = [&](const QString& column) { return row.value(column).toString(); };
    VoucherHeader h;
    h.ywdh = text(u"ywdh"_s);
    h.ywrq = row.value(u"ywrq"_s).toDate();
    if (!h.ywrq.isValid()) h.ywrq = QDate::fromString(text(u"ywrq"_s).left(10), u"yyyy-MM-dd"_s);
    h.partner = text(family.partner);
    h.partnerPinyin = text(family.partner + u"_jm"_s);
    h.partnerWubi = text(family.partner + u"_wbjm"_s);
    h.partnerCode = text(family.partnerCode);
    h.contact = text(u"lxr"_s);
    h.phone = text(u"lxdh"_s);
    h.paymentKind = text(u"fkfs"_s);
    h.paymentFlag = text(u"fkfs_bs"_s);
    h.invoiceKind = text(u"fplx"_s);
    h.taxRate = Money::fromVariant(row.value(u"sl"_s));
    h.clerk = text(u"zdy"_s);
    h.salesman = text(u"ywy"_s);
    h.note = text(u"bz"_s);
    h.transport = text(u"ysfs"_s);
    h.packing = text(u"bzfs"_s);
    h.reason = text(u"thyy"_s);
    h.total = Money::fromVariant(row.value(u"zjje"_s));
    return h;
}

}  // namespace axle::vouchers
