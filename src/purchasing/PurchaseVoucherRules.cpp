#include "purchasing/PurchaseVoucherRules.h"

#include "purchasing/PurchaseFamily.h"
#include "common/Money.h"
#include "common/PartSearch.h"
#include "common/StockMatch.h"
#include "common/StoredRange.h"
#include "common/SystemLog.h"
#include "common/TextRoutines.h"
#include "catalogue/Dictionary.h"
#include "catalogue/Partners.h"
#include "common/VoucherStates.h"
#include "vouchers/VoucherHeaderColumns.h"
#include "purchasing/PurchaseTakeOver.h"
#include "schema/VoucherOpenLock.h"
#include "vouchers/StoreRule.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

using vouchers::voucherKey;

// A text as it is stored: never NULL, so that equal part fields compare equal.
QString stored(const QString& text) { return vouchers::storedText(text); }

// The line's amounts that the database computes: refused before anything is
// written when one could not be stored.
void refuseAmountsBeyondRange(const vouchers::LineValues& line)
{
    if (const auto refusal = lineAmountsRefusal(line)) throw vouchers::LineRefused(*refusal);
}

// The part fields the stock match compares, without its store term.
QStringList partMatchColumns(const UserContext& context)
{
    StockMatchTerms terms = requireStockMatchTerms(context.Parameters.rkppbz);
    terms.set(MatchField::ck, false);
    QStringList columns;
    for (MatchField field : kMatchFields) {
        if (terms.contains(field)) columns << matchColumn(field);
    }
    return columns;
}

// The catalogue has no part for the line a: the stock match without its store
// term, NULL and empty texts the same part field. The first field is asked for
// by plain equality, so that the catalogue's index on it serves, and the
// catalogue's NULL apart from it (one look-up each, not a walk of the
// catalogue per line).
QString catalogueLacks(const UserContext& context, const QString& lineAlias)
{
    const QStringList columns = partMatchColumns(context);
    QStringList rest{u"b.SOFT_ZFDMC = %1.SOFT_ZFDMC"_s.arg(lineAlias)};
    for (qsizetype i = 1; i < columns.size(); ++i)
        rest << u"COALESCE(b.%2, '') = COALESCE(%1.%2, '')"_s.arg(lineAlias, columns.at(i));
    const auto lacks = [&](const QString& first) -> QString {
        return u"NOT EXISTS (SELECT 1 FROM JCDA001 b WHERE "_s + first + rest.join(u" AND "_s) + u")"_s;
    };
    if (columns.isEmpty()) return lacks(QString());
    const QString& first = columns.first();
    return lacks(u"b.%2 = COALESCE(%1.%2, '') AND "_s.arg(lineAlias, first)) + u" AND "_s
         + lacks(u"b.%2 IS NULL AND COALESCE(%1.%2, '') = '' AND "_s.arg(lineAlias, first));
}

const QString kCatalogueColumns =
    u"pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, ycbm, hhm, ckjj, cksj, bz, "
    "SOFT_ZFDMC, sys_Code, sys_Name"_s;

}  // namespace

Binds purchaseHeaderBinds(const UserContext& context, const vouchers::VoucherHeader& h)
{
    Binds binds = vouchers::commonHeaderBinds(context, purchaseFamily(), h);
    binds.insert(u"gysdm"_s, stored(h.partnerCode));
    binds.insert(u"lxr"_s, stored(h.contact));
    binds.insert(u"lxdh"_s, stored(h.phone));
    binds.insert(u"zjje"_s, h.total.bound());
    return binds;
}

namespace {

const QString kLineTotal =
    u"SELECT COALESCE(SUM(jhje), 0) AS total FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s;

// The header's update of a save: its total the header's, or the sum of its
// lines as stored when the update runs (to four places, as the sum is read).
std::pair<QString, Binds> receiptHeaderUpdate(const UserContext& context, const vouchers::VoucherHeader& header,
                                              std::optional<QTime> time, bool totalOfLines)
{
    Binds binds = purchaseHeaderBinds(context, header);
    QString sql = u"UPDATE JHGL001 SET rk_bs = "_s + transitionSql(afterLineSaved)
                  + u", ywrq = :ywrq, gysmc = :gysmc, gysmc_jm = :gysmc_jm, gysmc_wbjm = :gysmc_wbjm, gysdm = :gysdm, lxr = :lxr, "
                  "lxdh = :lxdh, fkfs = :fkfs, fplx = :fplx, sl = :sl, fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, "
                  "bz = :bz, zjje = "_s;
    if (totalOfLines) {
        binds.remove(u"zjje"_s);
        sql +=
            u"(SELECT ROUND(COALESCE(SUM(l.jhje), 0), 4) FROM JHGL002 l WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh)"_s;
    } else {
        sql += u":zjje"_s;
    }
    if (header.reason) {
        sql += u", ysfs = :ysfs, bzfs = :bzfs, thyy = :thyy"_s;
        binds.insert(u"ysfs"_s, stored(header.transport));
        binds.insert(u"bzfs"_s, stored(header.packing));
        binds.insert(u"thyy"_s, stored(*header.reason));
    }
    if (time) {
        sql += u", ywsj = :ywsj"_s;
        binds.insert(u"ywsj"_s, time->toString(u"hh:mm:ss"_s));
    }
    return {sql + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, binds};
}

}  // namespace

void ReceiptHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       std::optional<QTime> time)
{
    requireNotBooked(db, context, header.ywdh);
    const auto [sql, binds] = receiptHeaderUpdate(context, header, time, false);
    db.exec(sql, binds);
}

Money saveHeaderOverLines(Database& db, const UserContext& context, const vouchers::VoucherHeader& header)
{
    Money total;
    runInOpenTransaction(db, [&] {
        const Binds key = voucherKey(context, header.ywdh);
        const LaterRows state = db.rowsWithNext(
            u"SELECT rk_bs FROM JHGL001 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, key);
        const auto [sql, binds] = receiptHeaderUpdate(context, header, std::nullopt, true);
        db.execWithNext(sql, binds);
        const LaterRows sum = db.rowsWithNext(kLineTotal, key);
        // A booked receipt's update is undone with the refusal.
        requireNotBooked(state.rows().empty() ? QString() : state.rows().front().value(u"rk_bs"_s).toString(),
                         header.ywdh);
        total = Money::fromVariant(sum.rows().front().value(u"total"_s));
    });
    return total;
}

Money voucherLineTotal(Database& db, const UserContext& context, const QString& ywdh)
{
    // To four places as stored: on SQLite a line's 3 x 1.1 sums to 3.3000000000000003.
    return Money::fromVariant(db.scalar(kLineTotal, voucherKey(context, ywdh)));
}

std::optional<Refusal> lineEntryRefusal(const vouchers::LineValues& entry)
{
    if (entry.pjmc.trimmed().isEmpty()) return Refusal{u"[配件名称]不能为空!"_s, EntryField::PartName};
    if (const auto refusal = vouchers::storeRefusal(entry.ck)) return Refusal{*refusal, EntryField::Store};
    return std::nullopt;
}

std::optional<QString> lineAmountsRefusal(const vouchers::LineValues& line)
{
    return storedRangeRefusal({{productInStoredRange(line.sl, line.price), u"进货金额"_s},
                               {productInStoredRange(line.sl, line.xsdj), u"销售金额"_s}});
}

QString presetStore(Database& db, const UserContext& context)
{
    const auto stores = dictionaryChoices(db, context, catalogue::DictionaryKinds::Store);
    const QString preset = vouchers::defaultChoiceName(stores);
    if (!preset.isEmpty() || stores.empty()) return preset;
    return stores.front().mc;
}

void savePurchaseLineEdit(Database& db, const UserContext& context, qint64 id, const stock::PartLine& line)
{
    refuseAmountsBeyondRange({line});
    Binds binds = stock::partLineBinds(line, u"pjbz"_s);
    QStringList assignments;
    for (const QString& column : binds.keys()) assignments << column + u" = :"_s + column;
    // The typed quantity is the line's quantity, returnable and entry quantity alike.
    assignments << u"sl = :sl"_s << u"sl_yk = :sl"_s << u"sl_kt = :sl"_s;
    binds.insert(u"sl"_s, line.sl.bound());
    binds.insert(u"id"_s, id);
    binds.insert(u"tenant"_s, context.TenantCode);
    db.exec(u"UPDATE JHGL002 SET %1 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s.arg(assignments.join(u", "_s)), binds);
}

Money savePurchaseLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       const vouchers::LineValues& e)
{
    refuseAmountsBeyondRange(e);
    Transaction tx(db);
    const auto blankAs = [](const QString& text, const QString& fallback) {
        return text.trimmed().isEmpty() ? fallback : text;
    };
    // Nothing reads the answers of the line's and the catalogue's inserts:
    // they go out with the header's save.
    db.execWithNext(
        u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, "
        "hhm, ck, hw, kcsx, kcxx, sl, sl_yk, sl_kt, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, pjbz, SOFT_ZFDMC, "
        "sys_Code, sys_Name) VALUES (:ywdh, :pjbm, :pjmc, :pjmc_jm, :pjmc_wbjm, :cx, :cx_jm, :tycx, :cd, :dw, "
        ":pjfl, :gg, :ycbm, :hhm, :ck, :hw, :kcsx, :kcxx, :sl, :sl, :sl, :jhdj, :xsdj, :ycdj, :pfdj, :dbdj, "
        ":wbdj, :pjbz, :tenant, :code, :name)"_s,
        {{u"ywdh"_s, header.ywdh},
         {u"pjbm"_s, stored(e.pjbm)},
         {u"pjmc"_s, stored(e.pjmc)},
         {u"pjmc_jm"_s, stored(e.pjmc_jm)},
         {u"pjmc_wbjm"_s, stored(e.pjmc_wbjm)},
         {u"cx"_s, stored(e.cx)},
         {u"cx_jm"_s, stored(PinyinInitials(e.cx))},
         {u"tycx"_s, stored(e.tycx)},
         {u"cd"_s, stored(e.cd)},
         {u"dw"_s, stored(e.dw)},
         {u"pjfl"_s, stored(e.pjfl)},
         {u"gg"_s, stored(e.gg)},
         {u"ycbm"_s, stored(e.ycbm)},
         {u"hhm"_s, stored(e.hhm)},
         {u"ck"_s, stored(e.ck)},
         {u"hw"_s, stored(e.hw)},
         {u"kcsx"_s, blankAs(e.kcsx, u"50"_s)},
         {u"kcxx"_s, blankAs(e.kcxx, u"1"_s)},
         {u"sl"_s, e.sl.bound()},
         {u"jhdj"_s, e.price.bound()},
         {u"xsdj"_s, e.xsdj.bound()},
         {u"ycdj"_s, e.ycdj.bound()},
         {u"pfdj"_s, e.pfdj.bound()},
         {u"dbdj"_s, e.dbdj.bound()},
         {u"wbdj"_s, e.wbdj.bound()},
         {u"pjbz"_s, stored(e.note)},
         {u"tenant"_s, context.TenantCode},
         {u"code"_s, context.CurrentUserCode},
         {u"name"_s, context.CurrentUserName}});
    registerUnknownParts(db, context, header.ywdh);
    const Money total = saveHeaderOverLines(db, context, header);
    tx.commit();
    return total;
}

void registerUnknownParts(Database& db, const UserContext& context, const QString& ywdh)
{
    const QString unposted = u"%1.SOFT_ZFDMC = :tenant AND %1.ywdh = :ywdh AND %1.rk_bs = "_s + sqlLiteral(LineState::Unposted);
    // The first unposted line of each part stands for the others: one
    // grouping of the voucher's lines by the match's fields, not a search of
    // the lines per line.
    QStringList partFields;
    for (const QString& column : partMatchColumns(context)) partFields << u"COALESCE(c.%1, '')"_s.arg(column);
    const QString firsts = u"SELECT MIN(c.id) AS first_id FROM JHGL002 c WHERE "_s + unposted.arg(u"c"_s)
                           + (partFields.isEmpty() ? QString() : u" GROUP BY "_s + partFields.join(u", "_s));
    db.execWithNext(u"INSERT INTO JCDA001 ("_s + kCatalogueColumns
                + u") SELECT a.pjbm, a.pjmc, a.pjmc_jm, a.pjmc_wbjm, a.cx, a.cx_jm, a.tycx, a.cd, a.dw, a.pjfl, "
                  "a.ycbm, a.hhm, a.jhdj, a.xsdj, a.pjbz, a.SOFT_ZFDMC, a.sys_Code, a.sys_Name FROM JHGL002 a JOIN ("_s
                + firsts + u") f ON a.id = f.first_id WHERE "_s + catalogueLacks(context, u"a"_s)
                + u" ORDER BY a.id"_s,
            voucherKey(context, ywdh));
}

bool deletePurchaseLine(Database& db, const UserContext& context, const QString& ywdh, qint64 lineId)
{
    Transaction tx(db);
    Binds binds = voucherKey(context, ywdh);
    binds.insert(u"id"_s, lineId);
    const QVariant name =
        db.scalar(u"SELECT pjmc FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id"_s, binds);
    if (!name.isValid()) return false;
    db.exec(u"DELETE FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id"_s, binds);
    WriteSystemLog(db, context, u"删除单据中["_s + ywdh + u"]的配件名称为["_s + name.toString() + u"]的配件"_s,
                   u"删除"_s);
    tx.commit();
    return true;
}

void voidPurchaseVoucher(Database& db, const UserContext& context, const PurchaseVoucherKind& kind,
                         const QString& ywdh)
{
    {
        Transaction tx(db);
        const Binds key = voucherKey(context, ywdh);
        requireNotBooked(db, context, ywdh);
        returnCarriedQuantities(db, context, ywdh);
        db.exec(u"DELETE FROM JHGL001 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, key);
        db.exec(u"DELETE FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, key);
        WriteSystemLog(db, context, u"作废单号为["_s + ywdh + u"]的"_s + kind.voidLogNoun, u"作废"_s);
        tx.commit();
    }
    VoucherOpenLock(db, context, VoucherFamily::Purchase).release(ywdh);
}

void closePurchaseVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                          LineListState state, const QTime& time)
{
    vouchers::closeVoucherWindow(db, context, VoucherFamily::Purchase, header.ywdh, state,
                                   [&] { ReceiptHeaderSave(db, context, header, time); });
}


BoundCondition supplierSearchQuery(const UserContext& context, const QString& text)
{
    return catalogue::partnerDropDownQuery(context, catalogue::PartnerKind::Supplier, u"bm, mc, mc_jm, mc_wbjm, xm, dh"_s,
                                            text);
}

PartSource partSource(const UserContext& context)
{
    return context.Parameters.rk_kcsxsz == "SX"_L1 ? PartSource::Catalogue : PartSource::Stock;
}

BoundCondition partSearchQuery(const UserContext& context, Engine engine, const QString& field, const QString& text)
{
    const QString column = field == "pjbm"_L1 ? u"pjbm"_s : u"pjmc"_s;
    const bool catalogue = partSource(context) == PartSource::Catalogue;
    const BoundCondition filter = catalogue ? BuildPartSearchFilter(column, text, context)
                                            : BuildStockPartSearchFilter(column, text, context, engine);
    QString sql;
    if (catalogue) {
        sql = u"SELECT id, pjbm, pjmc, cx, tycx, cd, dw, pjfl, CAST(NULL AS TEXT) AS gg, ycbm, hhm, "
              "CAST(NULL AS TEXT) AS ck, CAST(NULL AS TEXT) AS hw, CAST(NULL AS NUMERIC) AS sl, ckjj AS jhdj, "
              "cksj AS xsdj, CAST(NULL AS NUMERIC) AS ycdj, CAST(NULL AS NUMERIC) AS pfdj, "
              "CAST(NULL AS NUMERIC) AS dbdj, CAST(NULL AS NUMERIC) AS wbdj, CAST(NULL AS TEXT) AS kcsx, "
              "CAST(NULL AS TEXT) AS kcxx, bz FROM JCDA001 WHERE "_s
            + filter.text;
    } else {
        sql = u"SELECT * FROM KCGL001 WHERE "_s + filter.text + u" AND COALESCE(ck_bs, '0') = '0'"_s;
    }
    return {sql + u" ORDER BY "_s + column + u" ASC"_s, filter.binds};
}

DerivedPrices derivedPrices(const SystemParameters& p, Money jhdj)
{
    // The ratios are the parameters as stored, not rounded to four places first.
    const auto times = [&](double ratio) { return Money::fromDouble(jhdj.toDouble() * ratio); };
    return {times(p.bl_xsdj), times(p.bl_ycdj), times(p.bl_pfdj), times(p.bl_dbdj), times(p.bl_wbdj)};
}

}  // namespace axle::purchasing
