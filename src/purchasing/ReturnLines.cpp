#include "purchasing/ReturnLines.h"

#include "catalogue/Dictionary.h"
#include "common/LikePattern.h"
#include "common/SearchCondition.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherRules.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

QString storeQuestionText(const QString& store, const QString& storeKind)
{
    return u"您指定的仓库为["_s + store + u"],此仓库的标识为:"_s + storeKind
           + u"\n\n0-配件库 CCK-残次库 SBK-三包库\n\n您确认要从指定的仓库中退回此配件吗?"_s;
}

std::optional<QString> sourceQueryRefusal(const QString& supplierName)
{
    if (!supplierName.trimmed().isEmpty()) return std::nullopt;
    return u"必须先填写要退货的[供应商名称]才能查询!"_s;
}

BoundCondition returnSourceQuery(const UserContext& context, const ReturnSourceFilter& filter)
{
    SearchCondition search(context.TenantCode, false);
    search.field({u"gysmc"_s, u"gysmc_jm"_s}, filter.gysmc)
        .field({u"ywdh"_s}, filter.ywdh)
        .field({u"pjbm"_s}, filter.pjbm)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, filter.pjmc)
        .field({u"cx"_s}, filter.cx)
        .field({u"cd"_s}, filter.cd)
        .dates(u"ywrq"_s, filter.dates.from, filter.dates.to);
    BoundCondition condition = search.condition();
    condition.text += (filter.transfers ? u" AND ywdh NOT LIKE '%DH%'"_s : u" AND ywdh LIKE '%RK%'"_s) + likeEscape();
    return {u"SELECT * FROM VIEW_JHGL001_JOIN_JHGL002 WHERE "_s + condition.text + u" ORDER BY ywdh DESC, id"_s,
            condition.binds};
}

Money returnableQuantity(Database& db, const UserContext& context, qint64 sourceId)
{
    // Current or moved to history: the return posts against the archive too.
    return Money::fromVariant(db.scalar(u"SELECT sl_kt FROM "_s + purchaseFamily().historyLines + u" WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                                        {{u"tenant"_s, context.TenantCode}, {u"id"_s, sourceId}}));
}

namespace {

const vouchers::ReturnLineTable& returnLines()
{
    static const vouchers::ReturnLineTable table{u"JHGL002"_s, purchaseFamily().historyLines, u"ywdh_dh"_s, u"jhdj"_s,
                                                 {u"xsdj"_s}, &returnableQuantity};
    return table;
}

}  // namespace

Money addReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 sourceId,
                     const ReturnLineEntry& entry)
{
    Transaction tx(db);
    vouchers::insertReturnLine(db, context, returnLines(), header.ywdh, sourceId, entry, header.taxRate);
    const Money total = saveHeaderOverLines(db, context, header);
    tx.commit();
    return total;
}

Money editReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 lineId,
                      const ReturnLineEntry& entry)
{
    Transaction tx(db);
    vouchers::updateReturnLine(db, context, returnLines(), header.ywdh, lineId, entry);
    const Money total = saveHeaderOverLines(db, context, header);
    tx.commit();
    return total;
}

}  // namespace axle::purchasing
