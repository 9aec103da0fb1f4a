#include "accounts/Assets.h"

#include "common/Money.h"
#include "common/TenantRows.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

const QString kEmptyAssetNameText = u"[资产名称]不能为空!"_s;

void saveAsset(Database& db, const UserContext& context, qint64 id, const AssetEntry& entry)
{
    Binds binds{{u"rzrq"_s, entry.rzrq.toString(u"yyyy-MM-dd"_s)},
                {u"zcbh"_s, entry.zcbh},
                {u"zcmc"_s, entry.zcmc},
                {u"ggxh"_s, entry.ggxh},
                {u"gjje"_s, entry.gjje.bound(Money::kCents)},
                {u"ssbm"_s, entry.ssbm},
                {u"dqzk"_s, entry.dqzk},
                {u"cfwz"_s, entry.cfwz},
                {u"bz"_s, entry.bz},
                {u"tenant"_s, context.TenantCode}};
    if (id == 0) {
        binds.insert(u"code"_s, context.CurrentUserCode);
        binds.insert(u"name"_s, context.CurrentUserName);
        db.exec(u"INSERT INTO ZYGL003 (rzrq, zcbh, zcmc, ggxh, gjje, ssbm, dqzk, cfwz, bz, SOFT_ZFDMC, sys_Code, "
                u"sys_Name) VALUES (:rzrq, :zcbh, :zcmc, :ggxh, :gjje, :ssbm, :dqzk, :cfwz, :bz, :tenant, :code, :name)"_s,
                binds);
        return;
    }
    binds.insert(u"id"_s, id);
    if (db.execAffected(u"UPDATE ZYGL003 SET rzrq = :rzrq, zcbh = :zcbh, zcmc = :zcmc, ggxh = :ggxh, gjje = :gjje, "
                        u"ssbm = :ssbm, dqzk = :dqzk, cfwz = :cfwz, bz = :bz WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                        binds)
        == 0)
        throw DbError(u"要修改的记录已不存在,可能已被删除!"_s);
}

void disposeAsset(Database& db, const UserContext& context, qint64 assetId, const AssetDisposal& disposal)
{
    runInTransaction(db, [&] {
        const std::optional<Row> asset = tenantRow(db, context, kAssetTable, assetId);
        // The delete claims the asset: of two workstations disposing of it at
        // once, the second finds it gone.
        if (!asset
            || db.execAffected(u"DELETE FROM ZYGL003 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                               {{u"id"_s, assetId}, {u"tenant"_s, context.TenantCode}})
                   == 0)
            throw DbError(u"要减少的资产已不存在,可能已被删除!"_s);
        db.exec(u"INSERT INTO ZYGL004 (zcbh, zcmc, ggxh, jsrq, jsfs, sdje, bz, SOFT_ZFDMC, sys_Code, sys_Name) "
                u"VALUES (:zcbh, :zcmc, :ggxh, :jsrq, :jsfs, :sdje, :bz, :tenant, :code, :name)"_s,
                {{u"zcbh"_s, asset->value(u"zcbh"_s)},
                 {u"zcmc"_s, asset->value(u"zcmc"_s)},
                 {u"ggxh"_s, asset->value(u"ggxh"_s)},
                 {u"jsrq"_s, disposal.jsrq.toString(u"yyyy-MM-dd"_s)},
                 {u"jsfs"_s, disposal.jsfs},
                 {u"sdje"_s, disposal.sdje.bound(Money::kCents)},
                 {u"bz"_s, disposal.bz},
                 {u"tenant"_s, context.TenantCode},
                 {u"code"_s, context.CurrentUserCode},
                 {u"name"_s, context.CurrentUserName}});
    });
}

bool deleteAsset(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, kAssetTable, id, u"zcmc"_s, [](const QString& name) -> QString {
        return u"删除资产列表中资产名称为["_s + name + u"]记录"_s;
    });
}

bool deleteDisposal(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, kDisposalTable, id, u"zcmc"_s, [](const QString& name) -> QString {
        return u"删除资产减少中资产名称为["_s + name + u"]记录"_s;
    });
}

}  // namespace axle::accounts
