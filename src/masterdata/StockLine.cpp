/*
 * Reads and writes the part lines of a tenant: checks on existing stock, the insert, search and
 * delete of opening-stock rows, and the saving of an edited line to the stock or the purchase
 * table. Insert and save both take their columns from lineBinds, whose bind names are the column
 * names, so the SQL text is built from the bind keys. Each statement built here is limited to the
 * tenant code of the user context.
 */
#include "masterdata/StockLine.h"

#include "common/SystemLog.h"
#include "common/TextRoutines.h"
#include "masterdata/LineEditTargets.h"
#include "masterdata/TenantRows.h"

#include <QStringList>

namespace axle::masterdata {

using namespace Qt::StringLiterals;

namespace {

// The text part fields in column order; the note goes by its table's column.
const QStringList& partTextColumns()
{
    // The order must match the texts list in lineBinds, which pairs the two by position; a field
    // added or moved in one list only would store values under the wrong columns.
    static const QStringList columns{u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s, u"cx"_s,  u"tycx"_s,
                                     u"cd"_s,   u"dw"_s,   u"pjfl"_s,    u"gg"_s,        u"ycbm"_s, u"hhm"_s,
                                     u"ck"_s,   u"hw"_s,   u"kcsx"_s,    u"kcxx"_s};
    return columns;
}

const QStringList& priceColumns()
{
    // Paired by position with the prices list in lineBinds, so both must change together.
    static const QStringList columns{u"jhdj"_s, u"xsdj"_s, u"ycdj"_s, u"pfdj"_s, u"dbdj"_s, u"wbdj"_s};
    return columns;
}

// The part fields, cx_jm, the six prices and the note (under noteColumn) as binds.
Binds lineBinds(const PartLine& line, const QString& noteColumn)
{
    const QStringList texts{line.pjbm, line.pjmc, line.pjmc_jm, line.pjmc_wbjm, line.cx, line.tycx,
                            line.cd,   line.dw,   line.pjfl,    line.gg,        line.ycbm, line.hhm,
                            line.ck,   line.hw,   line.kcsx,    line.kcxx};
    const QList<double> prices{line.jhdj, line.xsdj, line.ycdj, line.pfdj, line.dbdj, line.wbdj};
    Binds binds;
    for (qsizetype i = 0; i < texts.size(); ++i) binds.insert(partTextColumns()[i], texts[i]);
    for (qsizetype i = 0; i < prices.size(); ++i) binds.insert(priceColumns()[i], prices[i]);
    // Derived anew from cx at each insert or save, so the initials follow an edited cx.
    binds.insert(u"cx_jm"_s, PinyinInitials(line.cx));
    binds.insert(noteColumn, line.note);
    return binds;
}

Binds tenantBinds(const UserContext& context, Binds binds = {})
{
    binds.insert(u"tenant"_s, context.TenantCode);
    return binds;
}

}  // namespace

bool hasNonOpeningStock(Database& db, const UserContext& context)
{
    // A row whose qckc_bs is null counts as non-opening stock, because COALESCE turns it into '0'.
    return db.scalar(u"SELECT COUNT(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND COALESCE(qckc_bs, '0') <> '1'"_s,
                     tenantBinds(context))
               .toLongLong() > 0;
}

bool hasSamePartInStock(Database& db, const UserContext& context, const PartLine& line)
{
    // Two parts are the same when these five fields agree, a null column counting as empty text.
    // Prices and quantity play no part, and opening rows are counted too.
    return db.scalar(u"SELECT COUNT(*) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND COALESCE(pjbm, '') = :pjbm "
                     "AND COALESCE(pjmc, '') = :pjmc AND COALESCE(cx, '') = :cx AND COALESCE(cd, '') = :cd "
                     "AND COALESCE(ck, '') = :ck"_s,
                     tenantBinds(context, {{u"pjbm"_s, line.pjbm},
                                           {u"pjmc"_s, line.pjmc},
                                           {u"cx"_s, line.cx},
                                           {u"cd"_s, line.cd},
                                           {u"ck"_s, line.ck}}))
               .toLongLong() > 0;
}

void insertOpeningStockRow(Database& db, const UserContext& context, const PartLine& line)
{
    Binds binds = lineBinds(line, u"bz"_s);
    // The keys are taken before sl, tenant and the user binds are added, since the statement names
    // those columns itself. Columns and placeholders come from the same list, so their positions
    // agree.
    QStringList columns = binds.keys();
    QStringList holders;
    for (const QString& column : columns) holders << u":"_s + column;
    columns << u"sl"_s << u"qcsl"_s;
    // One bind fills both columns: a line with quantity 5 starts with sl 5 and qcsl 5.
    holders << u":sl"_s << u":sl"_s;
    binds.insert(u"sl"_s, line.sl);
    binds.insert(u"tenant"_s, context.TenantCode);
    binds.insert(u"user_code"_s, context.CurrentUserCode);
    binds.insert(u"user_name"_s, context.CurrentUserName);
    db.exec(u"INSERT INTO KCGL001 (qckc_bs, %1, SOFT_ZFDMC, sys_Code, sys_Name) "
            "VALUES ('1', %2, :tenant, :user_code, :user_name)"_s.arg(columns.join(u", "_s), holders.join(u", "_s)),
            binds);
}

BoundCondition openingStockQuery(const UserContext& context, const OpeningStockSearch& search)
{
    // qcjhje is worked out for each row and not read from a column: a jhdj of 12.5 and a qcsl of 4
    // give 50.
    QString sql = u"SELECT KCGL001.*, jhdj * qcsl AS qcjhje FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND qckc_bs = '1'"_s;
    Binds binds = tenantBinds(context);
    const auto contains = [&](const QString& column, const QString& text) {
        // An empty field adds no test, so a search with all fields empty lists all opening rows of
        // the tenant. The column name also serves as the bind name, so each column can be passed
        // only once.
        if (text.isEmpty()) return;
        sql += u" AND %1 LIKE :%1"_s.arg(column);
        binds.insert(column, QString(u"%"_s + text + u"%"_s));
    };
    contains(u"pjbm"_s, search.pjbm);
    if (!search.pjmc.isEmpty()) {
        // The typed text may match the name or its short form, the latter in either case; both
        // tests share one bind.
        sql += u" AND (pjmc LIKE :pjmc OR UPPER(pjmc_jm) LIKE UPPER(:pjmc))"_s;
        binds.insert(u"pjmc"_s, QString(u"%"_s + search.pjmc + u"%"_s));
    }
    contains(u"cx"_s, search.cx);
    contains(u"cd"_s, search.cd);
    contains(u"ck"_s, search.ck);
    contains(u"pjfl"_s, search.pjfl);
    sql += u" ORDER BY id ASC"_s;
    return {sql, binds};
}

bool deleteOpeningStockRow(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, u"KCGL001"_s, id, u"pjmc"_s,
                                 [](const QString& name) { return QString(u"删除期初库存,配件名称为["_s + name + u"]"_s); });
}

void saveEditedLine(Database& db, const UserContext& context, const QString& target, qint64 id, const PartLine& line)
{
    // This one choice settles the note column, the quantity columns and the table, which must all
    // belong together.
    const bool purchaseLine = isPurchaseLineEditTarget(target);
    Binds binds = lineBinds(line, purchaseLine ? u"pjbz"_s : u"bz"_s);
    QStringList assignments;
    // Runs before sl, id and tenant are bound: each key present here becomes an assignment, and id
    // and tenant belong only in the WHERE part.
    for (const QString& column : binds.keys()) assignments << column + u" = :"_s + column;
    // The typed quantity is the line's quantity, returnable and entry quantity
    // alike; on a stock row its current and its opening quantity.
    const QStringList quantityColumns =
        purchaseLine ? QStringList{u"sl"_s, u"sl_yk"_s, u"sl_kt"_s} : QStringList{u"sl"_s, u"qcsl"_s};
    // A typed quantity of 5 on a purchase line sets sl, sl_yk and sl_kt to 5, whatever they held
    // before.
    for (const QString& column : quantityColumns) assignments << column + u" = :sl"_s;
    binds.insert(u"sl"_s, line.sl);
    binds.insert(u"id"_s, id);
    binds.insert(u"tenant"_s, context.TenantCode);
    db.exec(u"UPDATE %1 SET %2 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s.arg(
                purchaseLine ? u"JHGL002"_s : u"KCGL001"_s, assignments.join(u", "_s)),
            binds);
}

}  // namespace axle::masterdata
