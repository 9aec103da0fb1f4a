#include "vouchers/VoucherHistoryQuery.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/SearchCondition.h"
#include "common/VoucherStates.h"

using namespace Qt::StringLiterals;

namespace axle::vouchers {

namespace {

void add(BoundCondition& condition, const QString& text) { condition.text += u" AND "_s + text; }

}  // namespace

const QString& sourceOf(const FamilySources& sources, HistorySourceChoice source)
{
    switch (source) {
    case HistorySourceChoice::Archive: return sources.archive;
    case HistorySourceChoice::Both: return sources.both;
    case HistorySourceChoice::Current: break;
    }
    return sources.current;
}

void addVoucherKind(BoundCondition& condition, const QString& kind, bool holding)
{
    if (kind.isEmpty()) {
        add(condition, u"1 = 0"_s);
        return;
    }
    // A LIKE, not a function of the number: PostgreSQL estimates a pattern's
    // share of the rows, and took a function's test for a few rows (a year's
    // list sorted whole instead of walking its order's index).
    add(condition, (holding ? u"ywdh LIKE :kind"_s : u"ywdh NOT LIKE :kind"_s) + likeEscape());
    condition.binds.insert(u"kind"_s, QString(u'%' + likeLiteral(kind) + u'%'));
}

void addStateChoice(BoundCondition& condition, const QString& state, const QList<std::pair<QString, QString>>& items)
{
    for (const auto& [item, test] : items)
        if (state == item) add(condition, test);
}

QList<std::pair<QString, QString>> paymentStateItems(const QStringList& states, const QString& dueColumn)
{
    const QString owed = centsSql(u"sqje"_s);
    const QString due = centsSql(dueColumn);
    // By magnitude: the statistics sign a return's amounts negative.
    return {{states.value(0), owed + u" = 0"_s},
            {states.value(1), owed + u" * "_s + due + u" > 0 AND ABS("_s + owed + u") < ABS("_s + due + u")"_s},
            {states.value(2), owed + u" = "_s + due}};
}

void addSingleCopy(BoundCondition& condition, HistorySourceChoice source, const QString& currentHeaders,
                   const QString& tenantCode)
{
    if (source != HistorySourceChoice::Both) return;
    add(condition, u"(ls_bs = '0' OR ywdh NOT IN (SELECT ywdh FROM "_s + currentHeaders
                       + u" WHERE SOFT_ZFDMC = :current_tenant AND ywdh IS NOT NULL))"_s);
    condition.binds.insert(u"current_tenant"_s, tenantCode);
}

BoundCondition headerFilterCondition(const UserContext& context, const HeaderFilter& filter,
                                     std::initializer_list<std::pair<QString, QString>> more)
{
    SearchCondition fields(context.TenantCode, filter.exact);
    const QString& partner = voucherFamily(filter.family).partner;
    fields.field({partner, partner + u"_jm"_s}, filter.gysmc)
        .field({u"ywdh"_s}, filter.ywdh)
        .field({u"zdy"_s}, filter.zdy)
        .field({u"ywy"_s}, filter.ywy)
        .dates(u"ywrq"_s, filter.dates.from, filter.dates.to);
    for (const auto& [column, text] : more) fields.field({column}, text);
    BoundCondition condition = fields.condition();
    addVoucherKind(condition, filter.kind);
    return condition;
}

HistoryQuery historyHeaderQuery(const UserContext& context, const HistoryHeaderSearch& search)
{
    BoundCondition condition =
        headerFilterCondition(context, search, {{u"fkfs"_s, search.fkfs}, {u"fplx"_s, search.fplx}});
    add(condition, bookedCondition());
    const FamilyDescription& family = voucherFamily(search.family);
    addStateChoice(condition, search.paymentState, paymentStateItems(family.paymentStates, family.dueColumn));
    const QString& carry = family.carryColumn;
    addStateChoice(condition, search.takeOverState,
                   {{u"全部未入"_s, carry + u" = '0'"_s}, {u"部分转入"_s, carry + u" = '1'"_s}, {u"全部己入"_s, carry + u" = '2'"_s}});
    addSingleCopy(condition, search.source, family.header, context.TenantCode);
    return {u"SELECT * FROM "_s + sourceOf(family.historyHeaders, search.source) + u" WHERE "_s + condition.text
                + u" ORDER BY id DESC"_s,
            condition.binds};
}

BoundCondition lineFilterCondition(const UserContext& context, const HistoryLineSearch& search, const QString& partner)
{
    SearchCondition fields(context.TenantCode, search.exact);
    fields.field({u"pjbm"_s}, search.pjbm)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, search.pjmc)
        .field({u"cx"_s}, search.cx)
        .field({u"cd"_s}, search.cd)
        .field({u"ck"_s}, search.ck)
        .field({partner, partner + u"_jm"_s}, search.gysmc)
        .dates(u"ywrq"_s, search.dates.from, search.dates.to);
    return fields.condition();
}

HistoryQuery historyLineQuery(const UserContext& context, const HistoryLineSearch& search)
{
    const FamilyDescription& family = voucherFamily(search.family);
    BoundCondition condition = lineFilterCondition(context, search, family.partner);
    addVoucherKind(condition, search.kind);
    addSingleCopy(condition, search.source, family.header, context.TenantCode);
    return {u"SELECT * FROM "_s + sourceOf(family.historyLineViews, search.source) + u" WHERE "_s + condition.text
                + u" ORDER BY ywdh, id DESC"_s,
            condition.binds};
}

}  // namespace axle::vouchers
