#pragma once

// The part catalogue JCDA001 and the standard part names JCDA003: saving,
// searching and deleting, without widgets.

#include "common/TenantRows.h"
#include "common/UserContext.h"
#include "platform/Database.h"

namespace axle::catalogue {

// The fields of the part record dialog, as typed (amounts as their texts).
struct PartRecord {
    QString pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, tycx, cd, dw, pjfl, ycbm, hhm;
    QString ckjj, cksj, zdsj, zgjj;
    QString bz;
};

// Saves the part through PR_JCDA001: editRecordId "0" adds it, any other id
// updates that row, first claiming the version it was opened with
// (RecordChanged when another workstation changed it since). The vehicle
// model's pinyin initials are computed here.
void savePart(Database& db, const UserContext& context, const QString& editRecordId, const PartRecord& part,
              const RecordVersion& opened = {});

// The part list's search fields.
struct PartSearchFields {
    QString pjbm, pjmc, cx;
};

// The tenant's parts matching the filled fields: code on pjbm, name on pjmc
// or its pinyin initials pjmc_jm, vehicle model on cx.
BoundCondition partSearchCondition(const UserContext& context, const PartSearchFields& fields, bool exact);

// Deletes the part and logs "删除配件资料,配件名称为[name]".
bool deletePart(Database& db, const UserContext& context, qint64 id);

// The part-name list. Names may repeat; the initials are stored as given.
void addPartName(Database& db, const UserContext& context, const QString& pjmc, const QString& pjmc_jm);
void updatePartName(Database& db, const UserContext& context, qint64 id, const QString& pjmc,
                    const QString& pjmc_jm);
void deletePartName(Database& db, const UserContext& context, qint64 id);

// The refusal of an empty part name.
inline const QString kPartNameEmptyText = QStringLiteral("[配件名称]不能为空!");

}  // namespace axle::catalogue
