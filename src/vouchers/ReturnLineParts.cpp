#include "vouchers/ReturnLineParts.h"

#include "catalogue/Dictionary.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString returnStoreKind(const QString& storeKind)
{
    if (storeKind == catalogue::kDefectiveStore) return u"1"_s;
    if (storeKind == catalogue::kWarrantyStore) return u"2"_s;
    return u"0"_s;
}

QString storeKindOf(Database& db, const UserContext& context, const QString& store)
{
    const QVariant kind = db.scalar(u"SELECT ck_bs FROM JCDA002 WHERE SOFT_ZFDMC = :tenant AND lx = :lx AND mc = :mc "
                                    "ORDER BY id LIMIT 1"_s,
                                    {{u"tenant"_s, context.TenantCode},
                                     {u"lx"_s, catalogue::DictionaryKinds::Store},
                                     {u"mc"_s, store}});
    const QString text = kind.toString();
    return text.isEmpty() ? catalogue::kOrdinaryStore : text;
}

std::vector<StoreChoice> returnStores(Database& db, const UserContext& context)
{
    std::vector<StoreChoice> stores;
    for (const Row& row : db.rows(u"SELECT mc, ck_bs FROM JCDA002 WHERE SOFT_ZFDMC = :tenant AND lx = :lx ORDER BY id"_s,
                                  {{u"tenant"_s, context.TenantCode}, {u"lx"_s, catalogue::DictionaryKinds::Store}})) {
        const QString kind = row.value(u"ck_bs"_s).toString();
        stores.push_back({row.value(u"mc"_s).toString(), kind.isEmpty() ? catalogue::kOrdinaryStore : kind});
    }
    return stores;
}

std::optional<QString> returnQuantityRefusal(double quantity, double returnable)
{
    if (quantity == 0) return u"[退货数量不能为零,请输入退货数量!"_s;
    if (quantity < 0) return u"[退货数量不能小于零,请输入退货数量!"_s;
    if (quantity > returnable)
        return u"[退货数量:"_s + QString::number(quantity) + u"] 大于 [可退数量:"_s + QString::number(returnable)
               + u"],不能退货!"_s;
    return std::nullopt;
}

bool sourceLineOnReturn(Database& db, const UserContext& context, const QString& lineTable, const QString& returnYwdh,
                        qint64 sourceId)
{
    if (!isPlainIdentifier(lineTable)) throw DbError(u"invalid line table "_s + lineTable);
    return db.scalar(u"SELECT count(*) FROM "_s + lineTable
                         + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND glth_id = :source"_s,
                     {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, returnYwdh}, {u"source"_s, sourceId}})
               .toInt()
           > 0;
}

}  // namespace axle::vouchers
