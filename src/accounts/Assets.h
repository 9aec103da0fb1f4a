#pragma once

// The register of fixed assets (ZYGL003) and the records of disposed assets
// (ZYGL004). A disposal moves an asset's number, name and model into a
// disposal record and removes the asset, both or neither. Only the
// signed-in tenant's rows are read or changed.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <optional>

namespace axle::accounts {

inline const QString kAssetTable = QStringLiteral("ZYGL003");
inline const QString kDisposalTable = QStringLiteral("ZYGL004");
inline const QString kNewestFirst = QStringLiteral("ORDER BY id DESC");

// "[资产名称]不能为空!"
extern const QString kEmptyAssetNameText;

struct AssetEntry {
    QDate rzrq;
    QString zcbh;
    QString zcmc;
    QString ggxh;
    Money gjje;
    QString ssbm;
    QString dqzk;
    QString cfwz;
    QString bz;
};

// Inserts a new asset (id 0) with the tenant and creator, or changes the
// nine columns of the tenant's asset with that id. Throws DbError when the
// asset to change is gone.
void saveAsset(Database& db, const UserContext& context, qint64 id, const AssetEntry& entry);

struct AssetDisposal {
    QDate jsrq;
    QString jsfs;
    Money sdje;
    QString bz;
};

// One transaction: removes the tenant's asset and writes its disposal record
// (number, name and model of the asset). Throws DbError, changing nothing,
// when the asset is gone or a statement fails.
void disposeAsset(Database& db, const UserContext& context, qint64 assetId, const AssetDisposal& disposal);

// Deletes the tenant's asset or disposal record and logs
// "删除资产列表中资产名称为[name]记录" / "删除资产减少中资产名称为[name]记录"
// with the action "删除"; false, logging nothing, when it is gone.
bool deleteAsset(Database& db, const UserContext& context, qint64 id);
bool deleteDisposal(Database& db, const UserContext& context, qint64 id);

}  // namespace axle::accounts
