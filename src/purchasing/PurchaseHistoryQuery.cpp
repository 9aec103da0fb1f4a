#include "purchasing/PurchaseHistoryQuery.h"

#include "masterdata/SearchCondition.h"

using namespace Qt::StringLiterals;

namespace axle::purchasing {

namespace {

QString headerSource(HistorySourceChoice source)
{
    switch (source) {
    case HistorySourceChoice::Archive: return u"JHGL004"_s;
    case HistorySourceChoice::Both: return u"VIEW_JHGL001_ALL_JHGL004"_s;
    case HistorySourceChoice::Current: break;
    }
    return u"JHGL001"_s;
}

QString lineSource(HistorySourceChoice source)
{
    switch (source) {
    case HistorySourceChoice::Archive: return u"VIEW_JHGL004_JOIN_JHGL005"_s;
    case HistorySourceChoice::Both: return u"VIEW_JHGL001_2_ALL_JHGL004_5"_s;
    case HistorySourceChoice::Current: break;
    }
    return u"VIEW_JHGL001_JOIN_JHGL002"_s;
}

void add(BoundCondition& condition, const QString& text) { condition.text += u" AND "_s + text; }

// The kind is tested as a part of the number; an empty kind lists nothing
// (the engines disagree on whether an empty text is inside every other).
void addKind(BoundCondition& condition, const QString& kind)
{
    if (kind.isEmpty()) {
        add(condition, u"1 = 0"_s);
        return;
    }
    add(condition, u"charindex(:kind, ywdh) > 0"_s);
    condition.binds.insert(u"kind"_s, kind);
}

// A fixed condition for one item of a state combo; any other text adds none.
void addState(BoundCondition& condition, const QString& state,
              std::initializer_list<std::pair<const char16_t*, const char*>> items)
{
    for (const auto& [item, test] : items)
        if (state == QStringView(item)) add(condition, QString::fromLatin1(test));
}

}  // namespace

BoundCondition headerFilterCondition(const UserContext& context, const HeaderFilter& filter,
                                     std::initializer_list<std::pair<QString, QString>> more)
{
    masterdata::SearchCondition fields(context.TenantCode, filter.exact);
    fields.field({u"gysmc"_s, u"gysmc_jm"_s}, filter.gysmc)
        .field({u"ywdh"_s}, filter.ywdh)
        .field({u"zdy"_s}, filter.zdy)
        .field({u"ywy"_s}, filter.ywy)
        .dates(u"ywrq"_s, filter.dates.from, filter.dates.to);
    for (const auto& [column, text] : more) fields.field({column}, text);
    BoundCondition condition = fields.condition();
    addKind(condition, filter.kind);
    return condition;
}

HistoryQuery historyHeaderQuery(const UserContext& context, const HistoryHeaderSearch& search)
{
    BoundCondition condition =
        headerFilterCondition(context, search, {{u"fkfs"_s, search.fkfs}, {u"fplx"_s, search.fplx}});
    add(condition, u"(rk_bs = '2' OR rk_bs = '4')"_s);
    addState(condition, search.paymentState,
             {{u"全部付清", "sqje = 0"}, {u"部分付款", "sqje > 0 AND sqje < yfje"}, {u"尚未付款", "sqje = yfje"}});
    addState(condition, search.takeOverState,
             {{u"全部未入", "dh_bs = '0'"}, {u"部分转入", "dh_bs = '1'"}, {u"全部己入", "dh_bs = '2'"}});
    return {u"SELECT * FROM "_s + headerSource(search.source) + u" WHERE "_s + condition.text + u" ORDER BY id DESC"_s,
            condition.binds};
}

HistoryQuery historyLineQuery(const UserContext& context, const HistoryLineSearch& search)
{
    masterdata::SearchCondition fields(context.TenantCode, search.exact);
    fields.field({u"pjbm"_s}, search.pjbm)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, search.pjmc)
        .field({u"cx"_s}, search.cx)
        .field({u"cd"_s}, search.cd)
        .field({u"ck"_s}, search.ck)
        .field({u"gysmc"_s, u"gysmc_jm"_s}, search.gysmc)
        .dates(u"ywrq"_s, search.dates.from, search.dates.to);
    BoundCondition condition = fields.condition();
    addKind(condition, search.kind);
    return {u"SELECT * FROM "_s + lineSource(search.source) + u" WHERE "_s + condition.text
                + u" ORDER BY ywdh, id DESC"_s,
            condition.binds};
}

}  // namespace axle::purchasing
