#include "sales/SalesTakeOver.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "sales/SalesFamily.h"
#include "vouchers/VoucherHeaderColumns.h"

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
    // The return reason is in it; only the return window shows it.
    vouchers::VoucherHeader h = vouchers::storedHeader(salesFamily(), row);
    if (withRepayment) {
        const bool ticked = text("hkbs") == u"1"_s;
        h.repayment = Repayment{ticked, ticked ? QDate::fromString(text("hkrq").left(10), u"yyyy-MM-dd"_s) : QDate()};
    }
    return h;
}

}  // namespace axle::sales
