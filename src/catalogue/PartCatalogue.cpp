/*
 * Writes parts and standard part names in two different ways. A part goes through the procedure
 * PR_JCDA001, in a transaction that first claims the version the user opened. A part name goes
 * straight to JCDA003 without a version, so of two edits to the same row the later one stands.
 * Searching only builds the condition and its binds; the caller supplies the SELECT around them.
 */
#include "catalogue/PartCatalogue.h"

#include "common/TextRoutines.h"
#include "common/SearchCondition.h"
#include "common/TenantRows.h"
#include "schema/Procedures.h"

namespace axle::catalogue {

void savePart(Database& db, const UserContext& context, const QString& editRecordId, const PartRecord& part,
              const RecordVersion& opened)
{
    schema::JCDA001Params p;
    p.id = editRecordId;
    p.pjbm = part.pjbm;
    p.pjmc = part.pjmc;
    p.pjmc_jm = part.pjmc_jm;
    p.pjmc_wbjm = part.pjmc_wbjm;
    p.cx = part.cx;
    // The model's initials are recomputed from cx at each save, while the name's initials come
    // from the record, so a correction made by hand to those is kept.
    p.cx_jm = PinyinInitials(part.cx);
    p.tycx = part.tycx;
    p.cd = part.cd;
    p.dw = part.dw;
    p.pjfl = part.pjfl;
    p.ycbm = part.ycbm;
    p.hhm = part.hhm;
    p.ckjj = part.ckjj;
    p.cksj = part.cksj;
    p.zdsj = part.zdsj;
    p.zgjj = part.zgjj;
    p.bz = part.bz;
    p.SOFT_ZFDMC = context.TenantCode;
    p.sys_Code = context.CurrentUserCode;
    p.sys_Name = context.CurrentUserName;
    Transaction tx(db);
    // The claim must come before the procedure call and inside the same transaction: when it
    // throws, neither the write nor the commit is reached.
    claimTenantRecord(db, context, opened);
    schema::PR_JCDA001(db, p);
    tx.commit();
}

BoundCondition partSearchCondition(const UserContext& context, const PartSearchFields& fields, bool exact)
{
    SearchCondition condition(context.TenantCode, exact);
    condition.field({QStringLiteral("pjbm")}, fields.pjbm)
        .field({QStringLiteral("pjmc"), QStringLiteral("pjmc_jm")}, fields.pjmc)
        .field({QStringLiteral("cx")}, fields.cx);
    return condition.condition();
}

bool deletePart(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, QStringLiteral("JCDA001"), id, QStringLiteral("pjmc"),
                                 [](const QString& name) {
                                     // The explicit QString fixes the lambda's return type. With
                                     // Qt's string builder enabled, the + chain is a temporary
                                     // expression object and not a string.
                                     return QString(QStringLiteral("删除配件资料,配件名称为[") + name + QLatin1Char(']'));
                                 });
}

namespace {

Binds creator(const UserContext& context)
{
    return {{QStringLiteral("tenant"), context.TenantCode},
            {QStringLiteral("code"), context.CurrentUserCode},
            {QStringLiteral("name"), context.CurrentUserName}};
}

}  // namespace

void addPartName(Database& db, const UserContext& context, const QString& pjmc, const QString& pjmc_jm)
{
    // The three creator values plus the two below fill the five placeholders of the INSERT.
    Binds binds = creator(context);
    binds.insert(QStringLiteral("pjmc"), pjmc);
    binds.insert(QStringLiteral("pjmc_jm"), pjmc_jm);
    db.exec(QStringLiteral("INSERT INTO JCDA003 (pjmc, pjmc_jm, SOFT_ZFDMC, sys_Code, sys_Name) "
                           "VALUES (:pjmc, :pjmc_jm, :tenant, :code, :name)"),
            binds);
}

void updatePartName(Database& db, const UserContext& context, qint64 id, const QString& pjmc,
                    const QString& pjmc_jm)
{
    // The creator columns stay as first written. An id belonging to another tenant matches no row.
    db.exec(QStringLiteral("UPDATE JCDA003 SET pjmc = :pjmc, pjmc_jm = :pjmc_jm WHERE id = :id AND SOFT_ZFDMC = :tenant"),
            {{QStringLiteral("pjmc"), pjmc},
             {QStringLiteral("pjmc_jm"), pjmc_jm},
             {QStringLiteral("id"), id},
             {QStringLiteral("tenant"), context.TenantCode}});
}

void deletePartName(Database& db, const UserContext& context, qint64 id)
{
    db.exec(QStringLiteral("DELETE FROM JCDA003 WHERE id = :id AND SOFT_ZFDMC = :tenant"),
            {{QStringLiteral("id"), id}, {QStringLiteral("tenant"), context.TenantCode}});
}

}  // namespace axle::catalogue
