#include "vouchers/ReturnLineParts.h"
#include "common/KeptLists.h"

#include "catalogue/Dictionary.h"
#include "common/StoredRange.h"
#include "common/TenantRows.h"
#include "vouchers/StoreRule.h"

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
    for (const Row& row : keptDictionary(db, context.TenantCode, catalogue::DictionaryKinds::Store)) {
        const QString kind = row.value(u"ck_bs"_s).toString();
        stores.push_back({row.value(u"mc"_s).toString(), kind.isEmpty() ? catalogue::kOrdinaryStore : kind});
    }
    return stores;
}

std::optional<QString> returnQuantityRefusal(Money quantity, Money returnable)
{
    if (quantity.isZero()) return u"[退货数量不能为零,请输入退货数量!"_s;
    if (quantity < Money()) return u"[退货数量不能小于零,请输入退货数量!"_s;
    if (quantity > returnable)
        return u"[退货数量:"_s + quantity.trimmedText() + u"] 大于 [可退数量:"_s + returnable.trimmedText()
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

namespace {

const QString& checkedTable(const ReturnLineTable& table)
{
    for (const QString& name : QStringList{table.lineTable, table.sourceLines, table.sourceNumberColumn, table.priceColumn}
                                   + table.carriedColumns)
        if (!isPlainIdentifier(name)) throw DbError(u"invalid return line column "_s + table.lineTable + u'.' + name);
    return table.lineTable;
}

// The entry's quantity against what the source line can return, its store,
// and its amount at the return price against the stored range.
void refuseEntry(Database& db, const UserContext& context, const ReturnLineTable& table, qint64 sourceId,
                 const ReturnLineEntry& entry)
{
    if (const auto refusal = returnQuantityRefusal(entry.sl, table.returnable(db, context, sourceId)))
        throw ReturnLineRefused(*refusal);
    if (const auto refusal = storeRefusal(entry.ck)) throw ReturnLineRefused(*refusal);
    if (!productInStoredRange(entry.sl, entry.price))
        throw ReturnLineRefused(outOfStoredRangeText(table.priceColumn == u"jhdj"_s ? u"进货金额"_s : u"销售金额"_s));
}

Binds entryBinds(const UserContext& context, const QString& returnYwdh, const ReturnLineEntry& entry)
{
    return {{u"tenant"_s, context.TenantCode},
            {u"ywdh"_s, returnYwdh},
            {u"sl"_s, entry.sl.bound()},
            {u"price"_s, entry.price.bound()},
            {u"ck"_s, entry.ck},
            {u"ck_bs"_s, entry.storeKind},
            {u"ck_dd"_s, returnStoreKind(entry.storeKind)},
            {u"pjbz"_s, entry.pjbz}};
}

}  // namespace

void insertReturnLine(Database& db, const UserContext& context, const ReturnLineTable& table, const QString& returnYwdh,
                      qint64 sourceId, const ReturnLineEntry& entry, Money taxRate)
{
    const QString& lines = checkedTable(table);
    if (sourceLineOnReturn(db, context, lines, returnYwdh, sourceId)) throw ReturnLineRefused(kSourceLineOnReturnText);
    refuseEntry(db, context, table, sourceId, entry);
    const QString copied = (QStringList{u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s, u"cx"_s, u"cx_jm"_s, u"cd"_s,
                                        u"dw"_s, u"hw"_s}
                            + table.carriedColumns)
                               .join(u", "_s);
    Binds binds = entryBinds(context, returnYwdh, entry);
    binds.insert(u"source"_s, sourceId);
    binds.insert(u"tax"_s, taxRate.bound());
    binds.insert(u"user_code"_s, context.CurrentUserCode);
    binds.insert(u"user_name"_s, context.CurrentUserName);
    // The source line is read where the returnable quantity was: current or
    // moved to history.
    const int written = db.execAffected(
        u"INSERT INTO "_s + lines + u" (glth_id, "_s + table.sourceNumberColumn + u", ck_y_th, sl_yk, "_s + copied
            + u", ywdh, ck_dd, ck, ck_bs, sl, "_s + table.priceColumn
            + u", zzsl, pjbz, SOFT_ZFDMC, sys_Code, sys_Name) SELECT id, ywdh, ck, sl, "_s + copied
            + u", :ywdh, :ck_dd, :ck, :ck_bs, :sl, :price, :tax, :pjbz, :tenant, :user_code, :user_name FROM "_s
            + table.sourceLines + u" WHERE SOFT_ZFDMC = :tenant AND id = :source"_s,
        binds);
    if (written != 1) throw ReturnLineRefused(kSourceLineGoneText);
}

void updateReturnLine(Database& db, const UserContext& context, const ReturnLineTable& table, const QString& returnYwdh,
                      qint64 lineId, const ReturnLineEntry& entry)
{
    const QString& lines = checkedTable(table);
    const QVariant source =
        db.scalar(u"SELECT glth_id FROM "_s + lines + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id"_s,
                  {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, returnYwdh}, {u"id"_s, lineId}});
    if (!source.isValid()) throw ReturnLineRefused(kEditedRecordGoneText);
    refuseEntry(db, context, table, source.toLongLong(), entry);
    Binds binds = entryBinds(context, returnYwdh, entry);
    binds.insert(u"id"_s, lineId);
    db.exec(u"UPDATE "_s + lines + u" SET sl = :sl, "_s + table.priceColumn
                + u" = :price, ck_dd = :ck_dd, ck = :ck, ck_bs = :ck_bs, pjbz = :pjbz "
                  "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id"_s,
            binds);
}

LineValues returnLineValues(qint64 source, const ReturnLineEntry& e)
{
    return {{.ck = e.ck, .note = e.pjbz, .sl = e.sl, .price = e.price}, source, e.storeKind};
}

ReturnLineEntry returnLineEntryOf(const LineValues& v)
{
    return {.sl = v.sl, .price = v.price, .ck = v.ck, .storeKind = v.storeKind, .pjbz = v.note};
}

}  // namespace axle::vouchers
