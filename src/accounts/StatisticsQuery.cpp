#include "accounts/StatisticsQuery.h"

#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

void addKind(BoundCondition& condition, const StatisticsSide& side, StatisticsKind kind)
{
    switch (kind) {
    case StatisticsKind::Own: vouchers::addVoucherKind(condition, side.ownKind); return;
    case StatisticsKind::Transfer: vouchers::addVoucherKind(condition, side.transferKind); return;
    case StatisticsKind::All: vouchers::addVoucherKind(condition, side.excludedKind, false); return;
    }
}

HistoryQuery finished(BoundCondition condition, const StatisticsSide& side, const UserContext& context,
                      HistorySourceChoice source, StatisticsKind kind, const QString& view, const QString& order)
{
    addKind(condition, side, kind);
    vouchers::addSingleCopy(condition, source, side.family.header, context.TenantCode);
    return {u"SELECT * FROM "_s + view + u" WHERE "_s + condition.text + u" ORDER BY "_s + order, condition.binds};
}

}  // namespace

const StatisticsSide& salesStatisticsSide()
{
    static const StatisticsSide side{sales::salesFamily(), sales::salesKind().prefix,
                                     sales::outboundTransferKind().prefix, sales::quotationKind().prefix};
    return side;
}

const StatisticsSide& receiptStatisticsSide()
{
    static const StatisticsSide side{purchasing::purchaseFamily(), purchasing::receiptKind().prefix,
                                     purchasing::inboundTransferKind().prefix, purchasing::orderInquiryKind().prefix};
    return side;
}

HistoryQuery statisticsHeaderQuery(const UserContext& context, const StatisticsSide& side,
                                   const StatisticsHeaderSearch& search)
{
    SearchCondition fields(context.TenantCode, search.exact);
    fields.field({side.family.partner, side.family.partner + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({u"fkfs"_s}, search.fkfs)
        .field({u"fplx"_s}, search.fplx)
        .field({u"zdy"_s}, search.zdy)
        .field({u"ywy"_s}, search.ywy)
        .dates(u"ywrq"_s, search.dates.from, search.dates.to);
    BoundCondition condition = fields.condition();
    condition.text += u" AND "_s + bookedCondition();
    vouchers::addStateChoice(condition, search.paymentState,
                             vouchers::paymentStateItems(side.family.paymentStates, side.family.dueColumn));
    return finished(condition, side, context, search.source, search.kind, vouchers::sourceOf(side.family.statisticsHeaders, search.source),
                    u"id DESC"_s);
}

HistoryQuery statisticsLineQuery(const UserContext& context, const StatisticsSide& side,
                                 const StatisticsLineSearch& search)
{
    return finished(vouchers::lineFilterCondition(context, search, side.family.partner), side, context, search.source,
                    search.choice, vouchers::sourceOf(side.family.statisticsLines, search.source), u"ywdh, id DESC"_s);
}

}  // namespace axle::accounts
