#include "schema/TemplateMaker.h"

#include "common/StockMatch.h"
#include "schema/RightsCatalogue.h"
#include "schema/Rows.h"

#include <QDateTime>

namespace axle::schema {

namespace {

// The rows below are written by the shop's making, in the name of the
// built-in administrator.
const QString kAdminCode = QStringLiteral("admin");
const QString kAdminName = QStringLiteral("系统管理员");
const QString kClerkName = QStringLiteral("操作员");

Binds creator()
{
    return {{QStringLiteral("SOFT_ZFDMC"), kTenantCode},
            {QStringLiteral("sys_Code"), kAdminCode},
            {QStringLiteral("sys_Name"), kAdminName}};
}

// The built-in account set runs on the built-in connection (sfsy "N"); its
// connection string names the built-in database for the change of operator,
// which always connects through it.
void seedBuiltInAccountSet(Database& db)
{
    insertRow(db, QStringLiteral("FZ001"),
              {{QStringLiteral("ztm"), QStringLiteral("系统内置帐套")},
               {QStringLiteral("sjk"), kBuiltInDatabase},
               {QStringLiteral("ljc"), Database::urlFor(db.server(), kBuiltInDatabase)},
               {QStringLiteral("sj"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
               {QStringLiteral("bs"), QStringLiteral("Y")},
               {QStringLiteral("sfsy"), QStringLiteral("N")}});
}

// Both users start without a password (yhmm NULL); the first start asks for
// the administrator's. Both hold every right: the menu grants by the rights
// string alone, the administrator's included.
void seedUsers(Database& db)
{
    const auto user = [&](const QString& code, const QString& name, const QString& builtInAdmin) {
        Binds values = creator();
        values.insert(QStringLiteral("yhdm"), code);
        values.insert(QStringLiteral("yhmc"), name);
        values.insert(QStringLiteral("yhmm"), QVariant(QMetaType::fromType<QString>()));
        values.insert(QStringLiteral("cxfw"), QString(QLatin1Char('@') + kTenantCode + QLatin1Char('@')));
        values.insert(QStringLiteral("cldj"), QStringLiteral("Y"));
        values.insert(QStringLiteral("ckls"), QStringLiteral("Y"));
        values.insert(QStringLiteral("zhty"), QStringLiteral("N"));
        values.insert(QStringLiteral("nzgly"), builtInAdmin);
        values.insert(QStringLiteral("yhqx"), allRightsString());
        insertRow(db, QStringLiteral("SJWH004"), values);
    };
    user(kAdminCode, kAdminName, QStringLiteral("Y"));
    user(kBuiltInOperatorCode, kClerkName, QStringLiteral("N"));
}

// The values the parameter window offers when the tenant has no row yet.
// Columns the window shows empty (the ratios, the cost-price password and
// base) and those it does not edit stay NULL.
void seedParameters(Database& db)
{
    Binds values = creator();
    const auto set = [&](const char* column, const QString& value) { values.insert(QLatin1String(column), value); };
    // Purchase side: match by part code and name, separate row per cost,
    // post directly, focus on the supplier, search stock.
    set("rkppbz", stockMatchText({MatchField::pjbm, MatchField::pjmc}));
    set("rkjgbz", QStringLiteral("FJJRK"));
    set("rksfsh", QStringLiteral("0"));
    set("rkmrjdsz", QStringLiteral("K"));
    set("rk_dydj", QStringLiteral("0"));
    set("rk_kcsxsz", QStringLiteral("KC"));
    // Sales side.
    set("ckslsz", QStringLiteral("N"));
    set("ckjgsz", QStringLiteral("N"));
    set("ckcxsz", QStringLiteral("0"));
    set("cbjmm_bs", QStringLiteral("0"));
    set("cksfsh", QStringLiteral("0"));
    set("ckmrjdsz", QStringLiteral("K"));
    set("ck_dydj", QStringLiteral("0"));
    set("ck_jjxsz", QStringLiteral("0"));
    // Numbering, searching, printing.
    set("djbhsz", QStringLiteral("3"));
    set("bmcxsz", QStringLiteral("M"));
    set("mccxsz", QStringLiteral("M"));
    set("jqmhsz", QStringLiteral("M"));
    set("dysz", QStringLiteral("BG"));
    set("print_dydk", QStringLiteral("LPT1"));
    set("print_zzhs", QStringLiteral("15"));
    set("print_tzhs", QStringLiteral("20"));
    set("print_btdx", QStringLiteral("中号字体"));
    set("print_tz", QStringLiteral("1"));
    set("printpreview", QStringLiteral("Y"));
    insertRow(db, QStringLiteral("SJWH003"), values);
}

// The warranty and defective stores come with every shop, marked built-in by
// a non-zero bs; the dictionary window neither creates nor deletes them.
void seedBuiltInStores(Database& db)
{
    const struct {
        const char16_t* name;
        const char* kind;
    } stores[] = {{u"三包库", "SBK"}, {u"残次库", "CCK"}};
    for (const auto& store : stores) {
        Binds values = creator();
        values.insert(QStringLiteral("lx"), QStringLiteral("仓库"));
        values.insert(QStringLiteral("mc"), QString::fromUtf16(store.name));
        values.insert(QStringLiteral("bs"), QStringLiteral("1"));
        values.insert(QStringLiteral("ck_bs"), QString::fromLatin1(store.kind));
        values.insert(QStringLiteral("mc_mr"), QStringLiteral("0"));
        insertRow(db, QStringLiteral("JCDA002"), values);
    }
}

void seedStarterDictionary(Database& db)
{
    const struct {
        const char16_t* kind;
        const char16_t* name;
        const char* bs;  // nullptr: none
        const char* ck_bs;
        const char* mc_mr;
    } items[] = {
        {u"仓库", u"配件库", nullptr, "0", "1"},
        {u"付款方式", u"现金", "1", nullptr, "1"},
        {u"付款方式", u"欠款", "0", nullptr, "0"},
        {u"发票类型", u"不开发票", "0", nullptr, "1"},
        {u"发票类型", u"增值税发票", "13", nullptr, "0"},
    };
    for (const auto& item : items) {
        Binds values = creator();
        values.insert(QStringLiteral("lx"), QString::fromUtf16(item.kind));
        values.insert(QStringLiteral("mc"), QString::fromUtf16(item.name));
        if (item.bs) values.insert(QStringLiteral("bs"), QString::fromLatin1(item.bs));
        if (item.ck_bs) values.insert(QStringLiteral("ck_bs"), QString::fromLatin1(item.ck_bs));
        values.insert(QStringLiteral("mc_mr"), QString::fromLatin1(item.mc_mr));
        insertRow(db, QStringLiteral("JCDA002"), values);
    }
}

// The price columns that bulk repricing offers (FZ003), each a price of
// KCGL001 that can follow the cost price.
void seedPriceColumns(Database& db)
{
    const char* const columns[][2] = {
        {"xsdj", "销售单价"}, {"ycdj", "原厂单价"}, {"pfdj", "批发单价"}, {"dbdj", "调拨单价"}, {"wbdj", "外币单价"}};
    for (const auto& column : columns) {
        insertRow(db, QStringLiteral("FZ003"),
                  {{QStringLiteral("jgzd"), QString::fromUtf8(column[0])}, {QStringLiteral("jgmc"), QString::fromUtf8(column[1])}});
    }
}

// Ratios that give the derived prices of a line a value from its purchase price.
void seedPriceRatios(Database& db)
{
    db.exec(QStringLiteral("UPDATE SJWH003 SET bl_xsdj = :xsdj, bl_ycdj = :ycdj, bl_pfdj = :pfdj, bl_dbdj = :dbdj, "
                           "bl_wbdj = :wbdj WHERE SOFT_ZFDMC = :tenant"),
            {{QStringLiteral("xsdj"), 1.3},
             {QStringLiteral("ycdj"), 1.5},
             {QStringLiteral("pfdj"), 1.2},
             {QStringLiteral("dbdj"), 1.1},
             {QStringLiteral("wbdj"), 1.0},
             {QStringLiteral("tenant"), kTenantCode}});
}

}  // namespace

void seedStarterItems(Database& db)
{
    Transaction tx(db);
    seedStarterDictionary(db);
    seedPriceRatios(db);
    tx.commit();
}

void seedFreshShop(Database& db)
{
    Transaction tx(db);
    seedBuiltInAccountSet(db);
    seedUsers(db);
    seedParameters(db);
    seedBuiltInStores(db);
    seedPriceColumns(db);
    tx.commit();
}

}  // namespace axle::schema
