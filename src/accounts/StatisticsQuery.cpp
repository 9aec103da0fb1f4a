#include "accounts/StatisticsQuery.h"

#include "masterdata/SearchCondition.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

void addKind(BoundCondition& condition, const StatisticsSide& side, StatisticsKind kind)
{
    switch (kind) {
    case StatisticsKind::Own: purchasing::addVoucherKind(condition, side.ownKind); return;
    case StatisticsKind::Transfer: purchasing::addVoucherKind(condition, side.transferKind); return;
    case StatisticsKind::All: purchasing::addVoucherKind(condition, side.excludedKind, false); return;
    }
}

HistoryQuery finished(BoundCondition condition, const StatisticsSide& side, const UserContext& context,
                      HistorySourceChoice source, StatisticsKind kind, const QString& view, const QString& order)
{
    addKind(condition, side, kind);
    purchasing::addSingleCopy(condition, source, side.currentHeaders, context.TenantCode);
    return {u"SELECT * FROM "_s + view + u" WHERE "_s + condition.text + u" ORDER BY "_s + order, condition.binds};
}

}  // namespace

const StatisticsSide& salesStatisticsSide()
{
    static const StatisticsSide side{u"khmc"_s,
                                     u"XS"_s,
                                     u"DB"_s,
                                     u"BJ"_s,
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
                                     u"RK"_s,
                                     u"RD"_s,
                                     u"DH"_s,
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
    masterdata::SearchCondition fields(context.TenantCode, search.exact);
    fields.field({side.partner, side.partner + u"_jm"_s}, search.partner)
        .field({u"ywdh"_s}, search.ywdh)
        .field({u"fkfs"_s}, search.fkfs)
        .field({u"fplx"_s}, search.fplx)
        .field({u"zdy"_s}, search.zdy)
        .field({u"ywy"_s}, search.ywy)
        .dates(u"ywrq"_s, search.dates.from, search.dates.to);
    BoundCondition condition = fields.condition();
    condition.text += u" AND (rk_bs = '2' OR rk_bs = '4')"_s;
    purchasing::addStateChoice(condition, search.paymentState,
                               purchasing::paymentStateItems(side.paymentStates, side.owedColumn));
    return finished(condition, side, context, search.source, search.kind, side.headerViews.of(search.source),
                    u"id DESC"_s);
}

HistoryQuery statisticsLineQuery(const UserContext& context, const StatisticsSide& side,
                                 const StatisticsLineSearch& search)
{
    return finished(purchasing::lineFilterCondition(context, search, side.partner), side, context, search.source,
                    search.choice, side.lineViews.of(search.source), u"ywdh, id DESC"_s);
}

}  // namespace axle::accounts
