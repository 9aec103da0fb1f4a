#include "schema/Procedures.h"

#include "common/Money.h"
#include "common/TenantRows.h"
#include "schema/OpenRegistrations.h"
#include "platform/Database.h"
#include "schema/Rows.h"

namespace axle::schema {

namespace {

bool isNewRecord(const QString& id) { return id.trimmed() == QLatin1String("0"); }

qint64 recordId(const QString& id)
{
    bool ok = false;
    const qint64 value = id.trimmed().toLongLong(&ok);
    if (!ok) throw DbError(QStringLiteral("记录编号[%1]无效!").arg(id));
    return value;
}

// A typed amount as the columns store it (four places, the stored range); an
// empty text is 0.
QVariant amountFromText(const QString& text, const char* parameter)
{
    if (text.trimmed().isEmpty()) return Money().bound();
    const std::optional<Money> value = Money::parseShown(text);
    if (!value) throw DbError(QStringLiteral("参数@%1的值[%2]不是有效的数字!").arg(QLatin1String(parameter), text));
    return value->bound();
}

Binds merged(Binds first, const Binds& second)
{
    first.insert(second);
    return first;
}

// id "0" inserts fields + insertOnly, any other id updates fields of that row.
void saveRecord(Database& db, const QString& table, const QString& id, const Binds& fields, const Binds& insertOnly)
{
    if (isNewRecord(id)) {
        insertRow(db, table, merged(fields, insertOnly));
        return;
    }
    // The row was deleted meanwhile (another workstation): say so rather than
    // let the edit vanish.
    if (updateRowById(db, table, recordId(id), fields) == 0)
        throw DbError(kEditedRecordGoneText);
}

Binds creatorFields(const QString& SOFT_ZFDMC, const QString& sys_Code, const QString& sys_Name)
{
    return {{QStringLiteral("SOFT_ZFDMC"), SOFT_ZFDMC},
            {QStringLiteral("sys_Code"), sys_Code},
            {QStringLiteral("sys_Name"), sys_Name}};
}

template <class Params>
Binds creatorFields(const Params& p)
{
    return creatorFields(p.SOFT_ZFDMC, p.sys_Code, p.sys_Name);
}

// The columns customers and suppliers share.
template <class Params>
Binds sharedPartnerFields(const Params& p)
{
    return {
        {QStringLiteral("bm"), p.bm},         {QStringLiteral("mc"), p.mc},         {QStringLiteral("mc_jm"), p.mc_jm},
        {QStringLiteral("mc_wbjm"), p.mc_wbjm}, {QStringLiteral("lb"), p.lb},       {QStringLiteral("qy"), p.qy},
        {QStringLiteral("xm"), p.xm},         {QStringLiteral("yb"), p.yb},         {QStringLiteral("dz"), p.dz},
        {QStringLiteral("dh"), p.dh},         {QStringLiteral("cz"), p.cz},         {QStringLiteral("yx"), p.yx},
        {QStringLiteral("wz"), p.wz},         {QStringLiteral("yh"), p.yh},         {QStringLiteral("zh"), p.zh},
        {QStringLiteral("sh"), p.sh},         {QStringLiteral("bz"), p.bz},         {QStringLiteral("tzwl_bs"), p.tzwl_bs},
        {QStringLiteral("khgys_bs"), p.khgys_bs},
    };
}

// Makes concurrent "add the partner of this name unless there is one" steps
// of the same name run one after the other.
void serialisePartnerName(Database& db, const QString& table, const QString& SOFT_ZFDMC, const QString& name)
{
    serialiseOnKeys(db, {table + QLatin1Char('\n') + SOFT_ZFDMC + QLatin1Char('\n') + name});
}

void registerPartner(Database& db, const QString& table, const QString& MC, const QString& MC_JM,
                     const QString& MC_WBJM, const QString& SOFT_ZFDMC, const QString& sys_Code,
                     const QString& sys_Name)
{
    if (MC.trimmed().isEmpty()) return;
    const Binds values = merged({{QStringLiteral("mc"), MC}, {QStringLiteral("mc_jm"), MC_JM}, {QStringLiteral("mc_wbjm"), MC_WBJM}},
                                creatorFields(SOFT_ZFDMC, sys_Code, sys_Name));
    QStringList columns, holders;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        holders << QLatin1Char(':') + it.key();
    }
    // The check and the insert in one statement, after the name's lock.
    runInOpenTransaction(db, [&] {
        serialisePartnerName(db, table, SOFT_ZFDMC, MC);
        db.execWithNext(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE "
                                       "SOFT_ZFDMC = :SOFT_ZFDMC AND mc = :mc)")
                            .arg(table, columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
                        values);
    });
}

// khgys_bs "1": the partner of that name in the other table is marked as
// such, or added with the shared columns when the tenant has none.
template <class Params>
void keepMirrorPartner(Database& db, const QString& otherTable, const Params& p)
{
    if (p.khgys_bs != QLatin1String("1") || p.mc.trimmed().isEmpty()) return;
    serialisePartnerName(db, otherTable, p.SOFT_ZFDMC, p.mc);
    const int marked = db.execAffected(
        QStringLiteral("UPDATE %1 SET khgys_bs = '1' WHERE SOFT_ZFDMC = :tenant AND mc = :mc").arg(otherTable),
        {{QStringLiteral("tenant"), p.SOFT_ZFDMC}, {QStringLiteral("mc"), p.mc}});
    if (marked == 0) insertRow(db, otherTable, merged(sharedPartnerFields(p), creatorFields(p)));
}

}  // namespace

int PR_TempTable_Out(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const QString& myip)
{
    return registerOpenVoucher(db, ywdh, SOFT_ZFDMC, thisProgram(myip));
}

void PR_TempTable_Del(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC)
{
    // One statement: it needs no savepoint of its own, and nothing reads its answer.
    runInOpenTransaction(db, [&] {
        db.execWithNext(QStringLiteral("DELETE FROM TempTable WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"),
                        {{QStringLiteral("ywdh"), ywdh}, {QStringLiteral("tenant"), SOFT_ZFDMC}});
    });
}

void PR_KHGL001_XS(Database& db, const QString& MC, const QString& MC_JM, const QString& MC_WBJM,
                   const QString& SOFT_ZFDMC, const QString& sys_Code, const QString& sys_Name)
{
    registerPartner(db, QStringLiteral("KHGL001"), MC, MC_JM, MC_WBJM, SOFT_ZFDMC, sys_Code, sys_Name);
}

void PR_KHGL002_RK(Database& db, const QString& MC, const QString& MC_JM, const QString& MC_WBJM,
                   const QString& SOFT_ZFDMC, const QString& sys_Code, const QString& sys_Name)
{
    registerPartner(db, QStringLiteral("KHGL002"), MC, MC_JM, MC_WBJM, SOFT_ZFDMC, sys_Code, sys_Name);
}

void PR_JCDA001(Database& db, const JCDA001Params& p)
{
    const Binds fields{
        {QStringLiteral("pjbm"), p.pjbm},
        {QStringLiteral("pjmc"), p.pjmc},
        {QStringLiteral("pjmc_jm"), p.pjmc_jm},
        {QStringLiteral("pjmc_wbjm"), p.pjmc_wbjm},
        {QStringLiteral("cx"), p.cx},
        {QStringLiteral("cx_jm"), p.cx_jm},
        {QStringLiteral("tycx"), p.tycx},
        {QStringLiteral("cd"), p.cd},
        {QStringLiteral("dw"), p.dw},
        {QStringLiteral("pjfl"), p.pjfl},
        {QStringLiteral("ycbm"), p.ycbm},
        {QStringLiteral("hhm"), p.hhm},
        {QStringLiteral("ckjj"), amountFromText(p.ckjj, "ckjj")},
        {QStringLiteral("cksj"), amountFromText(p.cksj, "cksj")},
        {QStringLiteral("zdsj"), amountFromText(p.zdsj, "zdsj")},
        {QStringLiteral("zgjj"), amountFromText(p.zgjj, "zgjj")},
        {QStringLiteral("bz"), p.bz},
    };
    Transaction tx(db);
    saveRecord(db, QStringLiteral("JCDA001"), p.id, fields, creatorFields(p));
    tx.commit();
}

void PR_KHGL001(Database& db, const KHGL001Params& p)
{
    const Binds fields = merged(sharedPartnerFields(p), {{QStringLiteral("xyed"), amountFromText(p.xyed, "xyed")},
                                                       {QStringLiteral("xyed_bs"), p.xyed_bs}});
    Binds insertOnly = creatorFields(p);
    if (isNewRecord(p.id)) insertOnly.insert(QStringLiteral("yck"), amountFromText(p.yck, "yck"));
    Transaction tx(db);
    saveRecord(db, QStringLiteral("KHGL001"), p.id, fields, insertOnly);
    keepMirrorPartner(db, QStringLiteral("KHGL002"), p);
    tx.commit();
}

void PR_KHGL002(Database& db, const KHGL002Params& p)
{
    Transaction tx(db);
    saveRecord(db, QStringLiteral("KHGL002"), p.id, sharedPartnerFields(p), creatorFields(p));
    keepMirrorPartner(db, QStringLiteral("KHGL001"), p);
    tx.commit();
}

void P_FZ002_update(Database& db, const QString& zt, const QString& workstationName, const QString& workstationIp,
                    const QString& SOFT_ZFDMC)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE FZ002 SET zt = :zt WHERE id = (SELECT max(id) FROM FZ002 WHERE SOFT_ZFDMC = :tenant "
                           "AND bs = '1' AND (c_name = :c_name OR c_ip = :c_ip))"),
            {{QStringLiteral("zt"), zt},
             {QStringLiteral("tenant"), SOFT_ZFDMC},
             {QStringLiteral("c_name"), workstationName},
             {QStringLiteral("c_ip"), workstationIp}});
    tx.commit();
}

}  // namespace axle::schema
