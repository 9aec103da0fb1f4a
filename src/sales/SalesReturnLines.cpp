#include "sales/SalesReturnLines.h"

#include "common/LikePattern.h"
#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// Posted lines of booked sales (and transfers): only they took stock.
QString returnableCondition(bool transfers)
{
    QString kinds = u"ywdh LIKE '%"_s + salesKind().prefix + u"%'"_s + likeEscape();
    if (transfers) kinds += u" OR ywdh LIKE '%"_s + outboundTransferKind().prefix + u"%'"_s + likeEscape();
    return u" AND rk_bs = "_s + sqlLiteral(LineState::Posted) + u" AND rk_bs_dj IN ("_s
           + sqlLiteral(VoucherState::Posted) + u", "_s + sqlLiteral(VoucherState::Audited) + u") AND ("_s + kinds
           + u')';
}

const vouchers::ReturnLineTable& returnLines()
{
    static const vouchers::ReturnLineTable table{u"XSGL002"_s, salesFamily().historyLines, u"ywdh_bj"_s, u"xsdj"_s,
                                                 {u"glkc_id"_s, u"jhdj"_s}, &soldLineReturnable};
    return table;
}

}  // namespace

BoundCondition soldLinesQuery(const UserContext& context, const SoldLinesFilter& filter)
{
    const bool billed = filter.virtualBilling;
    const auto columns = [billed](QStringList own, const QStringList& billedColumns) {
        if (billed) own += billedColumns;
        return own;
    };
    SearchCondition search(context.TenantCode, false);
    search.field({u"khmc"_s, u"khmc_jm"_s}, filter.partner)
        .field({u"ywdh"_s}, filter.ywdh)
        .field(columns({u"pjbm"_s}, {u"pjbm_dd"_s}), filter.pjbm)
        .field(columns({u"pjmc"_s, u"pjmc_jm"_s}, {u"pjmc_dd"_s, u"pjmc_dd_jm"_s}), filter.pjmc)
        .field(columns({u"cx"_s}, {u"cx_dd"_s}), filter.cx)
        .field(columns({u"cd"_s}, {u"cd_dd"_s}), filter.cd)
        .dates(u"ywrq"_s, filter.dates.from, filter.dates.to);
    BoundCondition condition = search.condition();
    return {u"SELECT * FROM VIEW_XSGL001_JOIN_XSGL002 WHERE "_s + condition.text + returnableCondition(filter.transfers)
                + u" ORDER BY ywdh DESC, id"_s,
            condition.binds};
}

QString returnStoreQuestionText(const QString& store, const QString& storeKind)
{
    return u"您退回的仓库为["_s + store + u"],此仓库的标识为:"_s + storeKind
           + u"\r\r0-配件库 CCK-残次库 SBK-三包库\r\r您确认要退回此配件到指定的仓库吗?"_s;
}

Money soldLineReturnable(Database& db, const UserContext& context, qint64 soldId)
{
    // Current or moved to history: the return posts against the archive too.
    return Money::fromVariant(db.scalar(u"SELECT sl_kt FROM "_s + salesFamily().historyLines + u" WHERE SOFT_ZFDMC = :tenant AND id = :id"_s
                                            + returnableCondition(true),
                                        {{u"tenant"_s, context.TenantCode}, {u"id"_s, soldId}}));
}

void addSalesReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 soldId,
                        const SalesReturnEntry& entry, const QTime& time)
{
    Transaction tx(db);
    vouchers::insertReturnLine(db, context, returnLines(), header.ywdh, soldId, entry, header.taxRate);
    SalesHeaderSave(db, context, header, time);
    tx.commit();
}

void editSalesReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 lineId,
                         const SalesReturnEntry& entry, const QTime& time)
{
    Transaction tx(db);
    vouchers::updateReturnLine(db, context, returnLines(), header.ywdh, lineId, entry);
    SalesHeaderSave(db, context, header, time);
    tx.commit();
}

}  // namespace axle::sales
