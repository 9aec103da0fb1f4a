#include "stock/StockLine.h"

#include "common/LikePattern.h"
#include "common/TextRoutines.h"
#include "stock/StockCorrections.h"
#include "common/TenantRows.h"

#include <QStringList>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {


Binds tenantBinds(const UserContext& context, Binds binds = {})
{
    binds.insert(u"tenant"_s, context.TenantCode);
    return binds;
}

}  // namespace

Binds partLineBinds(const PartLine& v, const QString& noteColumn)
{
    return {{u"pjbm"_s, v.pjbm}, {u"pjmc"_s, v.pjmc}, {u"pjmc_jm"_s, v.pjmc_jm}, {u"pjmc_wbjm"_s, v.pjmc_wbjm},
            {u"cx"_s, v.cx},     {u"cx_jm"_s, PinyinInitials(v.cx)}, {u"tycx"_s, v.tycx}, {u"cd"_s, v.cd},
            {u"dw"_s, v.dw},     {u"pjfl"_s, v.pjfl}, {u"gg"_s, v.gg},     {u"ycbm"_s, v.ycbm},
            {u"hhm"_s, v.hhm},   {u"ck"_s, v.ck},     {u"hw"_s, v.hw},     {u"kcsx"_s, v.kcsx},
            {u"kcxx"_s, v.kcxx}, {u"jhdj"_s, v.price.bound()}, {u"xsdj"_s, v.xsdj.bound()},
            {u"ycdj"_s, v.ycdj.bound()}, {u"pfdj"_s, v.pfdj.bound()}, {u"dbdj"_s, v.dbdj.bound()},
            {u"wbdj"_s, v.wbdj.bound()}, {noteColumn, v.note}};
}

PartLine storedPartLine(const Row& row, const QString& noteColumn)
{
    const auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
    const auto amount = [&row](const char* column) {
        return Money::fromVariant(row.value(QString::fromLatin1(column)));
    };
    return {.pjbm = text("pjbm"),
            .pjmc = text("pjmc"),
            .pjmc_jm = text("pjmc_jm"),
            .pjmc_wbjm = text("pjmc_wbjm"),
            .cx = text("cx"),
            .tycx = text("tycx"),
            .cd = text("cd"),
            .dw = text("dw"),
            .pjfl = text("pjfl"),
            .gg = text("gg"),
            .ycbm = text("ycbm"),
            .hhm = text("hhm"),
            .ck = text("ck"),
            .hw = text("hw"),
            .kcsx = text("kcsx"),
            .kcxx = text("kcxx"),
            .note = row.value(noteColumn.toLower()).toString(),
            .sl = amount("sl"),
            .price = amount("jhdj"),
            .xsdj = amount("xsdj"),
            .ycdj = amount("ycdj"),
            .pfdj = amount("pfdj"),
            .dbdj = amount("dbdj"),
            .wbdj = amount("wbdj")};
}

namespace {

const QString kNonOpeningRows =
    u"SELECT COUNT(*) AS n FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND COALESCE(qckc_bs, '0') <> '1'"_s;

bool openingClosedOut(const UserContext& context) { return context.Parameters.csh_kc == "Y"_L1; }

}  // namespace

bool hasNonOpeningStock(Database& db, const UserContext& context)
{
    return db.scalar(kNonOpeningRows, tenantBinds(context)).toLongLong() > 0;
}

bool postingEndsOpeningEntry(Database& db, const UserContext& context)
{
    return !openingClosedOut(context) && !hasNonOpeningStock(db, context);
}

void postingEndsOpeningEntry(ReadBatch& batch, const UserContext& context, bool& ends)
{
    ends = false;
    if (openingClosedOut(context)) return;
    batch.add(kNonOpeningRows, tenantBinds(context),
              [&ends](std::vector<Row> rows) { ends = rows.front().value(u"n"_s).toLongLong() == 0; });
}

bool hasSamePartInStock(Database& db, const UserContext& context, const PartLine& line)
{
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
    insertStockRow(db, context, line, StockRowOrigin::OpeningStock);
}

BoundCondition openingStockQuery(const UserContext& context, const OpeningStockSearch& search)
{
    QString sql = u"SELECT KCGL001.*, jhdj * qcsl AS qcjhje FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND qckc_bs = '1'"_s;
    Binds binds = tenantBinds(context);
    const auto contains = [&](const QString& column, const QString& text) {
        if (text.isEmpty()) return;
        sql += u" AND %1 LIKE :%1"_s.arg(column) + likeEscape();
        binds.insert(column, QString(u"%"_s + likeWithWildcards(text) + u"%"_s));
    };
    contains(u"pjbm"_s, search.pjbm);
    if (!search.pjmc.isEmpty()) {
        sql += u" AND (pjmc LIKE :pjmc%1 OR UPPER(pjmc_jm) LIKE UPPER(:pjmc)%1)"_s.arg(likeEscape());
        binds.insert(u"pjmc"_s, QString(u"%"_s + likeWithWildcards(search.pjmc) + u"%"_s));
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

}  // namespace axle::stock
