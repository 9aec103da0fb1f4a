#include "sales/SalesTakeOver.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

BoundCondition salesTakeOverCondition(const UserContext& context, const SalesVoucherKind& kind,
                                      const TakeOverFilter& filter, const std::vector<VoucherState>& states)
{
    BoundCondition c = vouchers::takeOverListCondition(context, u"khmc"_s, filter,
                                                       sqlList(states.data(), states.data() + states.size()));
    c.binds.insert(u"kind"_s, containsLikePattern(kind.prefix));
    c.text += u" AND ("_s + context.OwnVoucherFilter.text + u")"_s;
    c.binds.insert(context.OwnVoucherFilter.binds);
    return c;
}

QString takeOverChangedText(const QString& ywdh)
{
    return u"业务单号为【"_s + ywdh + u"】的单据己被修改或己不存在,不能转入!"_s;
}

std::optional<Row> takeOverSalesVoucher(Database& db, const UserContext& context,
                                        const std::vector<VoucherState>& states, const QString& current,
                                        const QString& chosen)
{
    return vouchers::takeOverVoucher(db, context, salesTakeOverTarget(states), current, chosen);
}

vouchers::TakeOverTarget salesTakeOverTarget(const std::vector<VoucherState>& states)
{
    return {VoucherFamily::Sales, states, &takeOverChangedText};
}

vouchers::VoucherHeader takenOverSalesHeader(const Row& row, bool withRepayment)
{
    const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
    vouchers::VoucherHeader h;
    h.ywdh = text("ywdh");
    h.ywrq = QDate::fromString(text("ywrq").left(10), u"yyyy-MM-dd"_s);
    h.partner = text("khmc");
    h.partnerPinyin = text("khmc_jm");
    h.partnerWubi = text("khmc_wbjm");
    h.partnerCode = text("khdm");
    h.contact = text("lxr");
    h.phone = text("lxdh");
    h.paymentKind = text("fkfs");
    h.paymentFlag = text("fkfs_bs");
    h.invoiceKind = text("fplx");
    h.taxRate = Money::fromVariant(row.value(u"sl"_s));
    h.clerk = text("zdy");
    h.salesman = text("ywy");
    h.transport = text("ysfs");
    h.packing = text("bzfs");
    h.note = text("bz");
    // The return reason; only the return window shows it.
    h.reason = text("thyy");
    if (withRepayment) {
        const bool ticked = text("hkbs") == u"1"_s;
        h.repayment = Repayment{ticked, ticked ? QDate::fromString(text("hkrq").left(10), u"yyyy-MM-dd"_s) : QDate()};
    }
    return h;
}

}  // namespace axle::sales
