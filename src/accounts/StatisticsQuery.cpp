#include "accounts/StatisticsQuery.h"

#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseVoucherKind.h"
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
    vouchers::addSingleCopy(condition, source, side.currentHeaders, context.TenantCode);
    return {u"SELECT * FROM "_s + view + u" WHERE "_s + condition.text + u" ORDER BY "_s + order, condition.binds};
}

}  // namespace

const StatisticsSide& salesStatisticsSide()
{
    static const StatisticsSide side{u"khmc"_s,
                                     sales::salesKind().prefix,
                                     sales::outboundTransferKind().prefix,
                                     sales::quotationKind().prefix,
                                     u"ysje"_s,
                                     {u"全部结清"_s, u"部分结款"_s, u"尚未结款"_s},
                                     u"XSGL001"_s,
                                     {u"VIEW_XSGL001_TJ"_s, u"VIEW_XSGL006_TJ"_s, u"VIEW_XSGL001_ALL_XSGL006"_s},
                                     {u"VIEW_XSGL001_JOIN_XSGL002_TJ"_s, u"VIEW_XSGL006_JOIN_XSGL007_TJ"_s,
                                      u"VIEW_XSGL001_2_ALL_XSGL006_7_TJ"_s}};
    return side;
}

const StatisticsSide& receiptStatisticsSide()
{
    static const StatisticsSide side{u"gysmc"_s,
                                     purchasing::receiptKind().prefix,
                                     purchasing::inboundTransferKind().prefix,
                                     purchasing::orderInquiryKind().prefix,
                                     u"yfje"_s,
                                     {u"全部付清"_s, u"部分付款"_s, u"尚未付款"_s},
                                     u"JHGL001"_s,
                                     {u"VIEW_JHGL001_001_TJ"_s, u"VIEW_JHGL004_004_TJ"_s, u"VIEW_JHGL001_ALL_JHGL004_TJ"_s},
                                     {u"VIEW_JHGL001_JOIN_JHGL002_TJ"_s, u"VIEW_JHGL004_JOIN_JHGL005_TJ"_s,
                                      u"VIEW_JHGL001_2_ALL_JHGL004_5_TJ"_s}};
    return side;
}

HistoryQuery statisticsHeaderQuery(const UserContext& context, const StatisticsSide& side,
                                   const StatisticsHeaderSearch& search)
{
    SearchCondition fields(context.TenantCode, search.exact);
    fields.field({side.partner, side.partner + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({u"fkfs"_s}, search.fkfs)
        .field({u"fplx"_s}, search.fplx)
        .field({u"zdy"_s}, search.zdy)
        .field({u"ywy"_s}, search.ywy)
        .dates(u"ywrq"_s, search.dates.from, search.dates.to);
    BoundCondition condition = fields.condition();
    condition.text += u" AND "_s + bookedCondition();
    vouchers::addStateChoice(condition, search.paymentState,
                             vouchers::paymentStateItems(side.paymentStates, side.owedColumn));
    return finished(condition, side, context, search.source, search.kind, side.headerViews.of(search.source),
                    u"id DESC"_s);
}

HistoryQuery statisticsLineQuery(const UserContext& context, const StatisticsSide& side,
                                 const StatisticsLineSearch& search)
{
    return finished(vouchers::lineFilterCondition(context, search, side.partner), side, context, search.source,
                    search.choice, side.lineViews.of(search.source), u"ywdh, id DESC"_s);
}

}  // namespace axle::accounts
