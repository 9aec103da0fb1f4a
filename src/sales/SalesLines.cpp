#include "sales/SalesLines.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/PartSearch.h"
#include "common/StockTextIndex.h"
#include "common/StoredRange.h"
#include "common/SystemLog.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "sales/SalesVoucherKind.h"
#include "sales/SoldLineReturns.h"
#include "stock/StockRows.h"


namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kNormalStore = u"ck_bs = '0'"_s;

// lower() on both sides: SQLite's LIKE ignores ASCII case, PostgreSQL's does not.
QString likeTerm(const QString& column, const QString& bind)
{
    return u"lower("_s + column + u") LIKE lower(:"_s + bind + u")"_s + likeEscape();
}

BoundCondition stockSelect(const BoundCondition& where, const QString& order)
{
    return {u"SELECT * FROM KCGL001 WHERE "_s + where.text + u" ORDER BY "_s + order + u", id"_s, where.binds};
}

BoundCondition tenantRows(const UserContext& context)
{
    return {u"SOFT_ZFDMC = :tenant"_s, {{u"tenant"_s, context.TenantCode}}};
}

// Adds "column (or any of them) contains the text" when the text is not empty.
void narrowBy(BoundCondition& condition, const QStringList& columns, const QString& bind, const QString& text)
{
    if (text.isEmpty()) return;
    QStringList terms;
    for (const QString& column : columns) terms << likeTerm(column, bind);
    condition.text += u" AND ("_s + terms.join(u" OR "_s) + u")"_s;
    condition.binds.insert(bind, containsLikePattern(text));
}

// The code or name search; the model after a "+" is placed by modelPlace.
std::optional<BoundCondition> typedSearch(const UserContext& context, Engine engine, const QString& field,
                                          const QString& text, const QString& modelPlace)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    const qsizetype plus = context.Parameters.ckcxsz == u"1"_s ? text.indexOf(u'+') : -1;
    BoundCondition condition = BuildStockPartSearchFilter(field, plus < 0 ? text : text.left(plus), context, engine);
    condition.text = kNormalStore + u" AND "_s + condition.text;
    if (plus >= 0) {
        const QString model = text.mid(plus + 1);
        condition.text += u" AND "_s + likeTerm(u"cx"_s, u"model"_s);
        condition.binds.insert(u"model"_s, placedLikePattern(model, modelPlace));
        condition.text += stockTextPrefilter(engine, {u"cx"_s}, model, u"model_fts"_s, condition.binds);
    }
    return stockSelect(condition, field);
}

StockFigures figuresOf(const Row& stock)
{
    return {Money::fromVariant(stock.value(u"sl"_s)), Money::fromVariant(stock.value(u"jhdj"_s))};
}

void enforceChecks(const UserContext& context, const SalesVoucherKind& kind, const vouchers::LineValues& line,
                   const std::optional<StockFigures>& stock)
{
    if (auto check = salesLineCheck(context.Parameters, line, stock, kind)) throw LineCheckRefused(std::move(*check));
}

// The line's amounts that the database computes, at the cost the line keeps:
// refused before anything is written when one could not be stored.
void refuseAmountsBeyondRange(const vouchers::LineValues& line, Money cost)
{
    const Money billedSl = line.billed ? line.billed->sl : Money();
    const Money billedPrice = line.billed ? line.billed->price : Money();
    if (const auto refusal = storedRangeRefusal({{productInStoredRange(line.sl, line.price), u"销售金额"_s},
                                                 {productInStoredRange(line.sl, cost), u"进货金额"_s},
                                                 {productInStoredRange(billedSl, billedPrice), u"销售金额"_s}}))
        throw SalesLineRefused(*refusal);
}

// The billing columns: what the line is billed as on a virtual line, empty on a real one.
Binds billingBinds(const vouchers::LineValues& line)
{
    const vouchers::BilledLine billed = line.billed.value_or(vouchers::BilledLine{.pjbm = u""_s, .pjmc = u""_s,
                                                                                  .cx = u""_s, .cd = u""_s});
    return {{u"ck_dd"_s, line.billed ? u"1"_s : u"0"_s},
            {u"pjbm_dd"_s, billed.pjbm},
            {u"pjmc_dd"_s, billed.pjmc},
            {u"cx_dd"_s, billed.cx},
            {u"cd_dd"_s, billed.cd},
            {u"sl_dd"_s, billed.sl.bound()},
            {u"xsdj_dd"_s, billed.price.bound()},
            {u"cx"_s, line.cx},
            {u"cd"_s, line.cd},
            {u"sl"_s, line.sl.bound()},
            {u"xsdj"_s, line.price.bound()}};
}

}  // namespace

std::optional<BoundCondition> partCodeSearch(const UserContext& context, Engine engine, const QString& text)
{
    return typedSearch(context, engine, u"pjbm"_s, text, context.Parameters.bmcxsz);
}

std::optional<BoundCondition> partNameSearch(const UserContext& context, Engine engine, const QString& text)
{
    return typedSearch(context, engine, u"pjmc"_s, text, context.Parameters.mccxsz);
}

std::optional<BoundCondition> vehicleModelSearch(const UserContext& context, const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    BoundCondition condition = tenantRows(context);
    condition.text += u" AND "_s + kNormalStore;
    narrowBy(condition, {u"cx"_s, u"cx_jm"_s}, u"model"_s, text);
    return stockSelect(condition, u"cx"_s);
}

BoundCondition quickStockSearch(const UserContext& context, const QuickSearchTexts& texts)
{
    BoundCondition condition = tenantRows(context);
    condition.text += u" AND "_s + kNormalStore;
    narrowBy(condition, {u"pjmc"_s, u"pjmc_jm"_s}, u"name"_s, texts.pjmc);
    narrowBy(condition, {u"pjbm"_s}, u"code"_s, texts.pjbm);
    narrowBy(condition, {u"cx"_s}, u"model"_s, texts.cx);
    return stockSelect(condition, u"pjmc"_s);
}

BoundCondition partQuerySearch(const UserContext& context, const PartQueryFields& fields)
{
    BoundCondition condition = tenantRows(context);
    narrowBy(condition, {u"pjbm"_s}, u"code"_s, fields.pjbm);
    narrowBy(condition, {u"pjmc"_s, u"pjmc_jm"_s}, u"name"_s, fields.pjmc);
    narrowBy(condition, {u"ycbm"_s}, u"factory"_s, fields.ycbm);
    narrowBy(condition, {u"hhm"_s}, u"interchange"_s, fields.hhm);
    const std::pair<QString, QString> choices[] = {{u"cx"_s, fields.cx}, {u"cd"_s, fields.cd}, {u"ck"_s, fields.ck}};
    for (const auto& [column, value] : choices) {
        if (value.isEmpty()) continue;
        condition.text += u" AND "_s + column + u" = :"_s + column;
        condition.binds.insert(column, value);
    }
    return stockSelect(condition, u"pjmc"_s);
}

BoundCondition stockNamePickList(const UserContext& context, const QString& text)
{
    return {u"SELECT DISTINCT pjmc FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND ("_s + likeTerm(u"pjmc_jm"_s, u"start"_s)
                + u" OR "_s + likeTerm(u"pjmc_wbjm"_s, u"start"_s) + u" OR "_s + likeTerm(u"pjmc"_s, u"start"_s)
                + u") ORDER BY pjmc"_s,
            {{u"tenant"_s, context.TenantCode}, {u"start"_s, placedLikePattern(text, u"S"_s)}}};
}

void saveSearchDefault(Database& db, const UserContext& context, SearchDefault which, const QString& value)
{
    const QString column = which == SearchDefault::FocusField ? u"ckbmmcmr"_s : u"ckcxtjsz"_s;
    db.exec(u"UPDATE SJWH003 SET "_s + column
                + u" = :value WHERE id = (SELECT MAX(id) FROM SJWH003 WHERE SOFT_ZFDMC = :tenant)"_s,
            {{u"value"_s, value}, {u"tenant"_s, context.TenantCode}});
}

std::optional<Money> lastSalePrice(Database& db, const UserContext& context, const QString& khmc, qint64 stockId,
                                   const SalesVoucherKind& kind)
{
    if (khmc.isEmpty()) return std::nullopt;
    const QVariant price =
        db.scalar(u"SELECT l.xsdj FROM XSGL002 l JOIN XSGL001 h ON h.SOFT_ZFDMC = l.SOFT_ZFDMC AND h.ywdh = l.ywdh "
                  "WHERE l.SOFT_ZFDMC = :tenant AND charindex('"_s + kind.prefix
                      + u"', h.ywdh) > 0 AND h.rk_bs IN ("_s
                      + sqlList(kBooked)
                      + u") AND h.khmc = :khmc AND l.glkc_id = :stock ORDER BY l.id DESC LIMIT 1"_s,
                  {{u"tenant"_s, context.TenantCode}, {u"khmc"_s, khmc}, {u"stock"_s, stockId}});
    if (price.isNull()) return std::nullopt;
    return Money::fromVariant(price);
}

std::optional<LineCheck> salesLineCheck(const SystemParameters& parameters, const vouchers::LineValues& entry,
                                        const std::optional<StockFigures>& stock, const SalesVoucherKind& kind)
{
    if (entry.sl.isZero()) return LineCheck{kind.zeroQuantityText, LineField::Quantity};
    if (kind.quantityOnlyCheck) return std::nullopt;
    // A negative quantity would put stock back at the issue.
    if (entry.sl < Money()) return LineCheck{kNegativeQuantityText, LineField::Quantity};
    if (!stock) return std::nullopt;
    if (entry.sl > stock->sl) {
        if (parameters.ckslsz == u"N"_s) return LineCheck{kOverStockRefusal, LineField::Quantity};
        if (!entry.overStockConfirmed) return LineCheck{kOverStockQuestion, LineField::Quantity, true};
    }
    if (entry.price.cents() < stock->jhdj.cents()) {
        if (parameters.ckjgsz == u"N"_s) return LineCheck{kUnderCostRefusal, LineField::Price};
        if (!entry.underCostConfirmed) return LineCheck{kUnderCostQuestion, LineField::Price, true};
    }
    return std::nullopt;
}

void lineEntryHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& h)
{
    const SalesHeaderAssignments header = salesHeaderAssignments(context, h);
    // Nothing reads its answer: it goes out with the next statement.
    db.execWithNext(u"UPDATE XSGL001 SET rk_bs = "_s + transitionSql(afterLineSaved) + u", "_s + header.sql
                        + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                    header.binds);
}

AddedLine addSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                       const vouchers::VoucherHeader& header, qint64 stockId, const vouchers::LineValues& entry)
{
    std::optional<LaterRows> inserted;
    runInOpenTransaction(db, [&] {
        const std::optional<Row> stock = stock::stockRow(db, context, stockId);
        if (!stock) throw SalesLineRefused(kStockGoneText);
        const StockFigures figures = figuresOf(*stock);
        enforceChecks(context, kind, entry, figures);
        refuseAmountsBeyondRange(entry, figures.jhdj);
        const auto stockText = [&](const char* column) { return stock->value(QLatin1String(column)).toString(); };
        Binds binds = billingBinds(entry);
        binds.insert({{u"tenant"_s, context.TenantCode},
                      {u"user_code"_s, context.CurrentUserCode},
                      {u"user_name"_s, context.CurrentUserName},
                      {u"stock"_s, stockId},
                      {u"ywdh"_s, header.ywdh},
                      {u"pjbm"_s, entry.pjbm},
                      {u"pjmc"_s, entry.pjmc},
                      {u"pjmc_jm"_s, stockText("pjmc_jm")},
                      {u"pjmc_wbjm"_s, stockText("pjmc_wbjm")},
                      {u"cx_jm"_s, stockText("cx_jm")},
                      {u"dw"_s, stockText("dw")},
                      {u"ck"_s, stockText("ck")},
                      {u"hw"_s, stockText("hw")},
                      {u"jhdj"_s, figures.jhdj.bound()},
                      {u"zzsl"_s, header.taxRate.bound()},
                      {u"pjmc_jm_dd"_s, PinyinInitials(binds.value(u"pjmc_dd"_s).toString())},
                      {u"cx_jm_dd"_s, PinyinInitials(binds.value(u"cx_dd"_s).toString())},
                      {u"pjbz"_s, entry.billed ? entry.billed->note : u""_s}});
        inserted = db.rowsWithNext(
            u"INSERT INTO XSGL002 (glkc_id, ywdh, ck_dd, pjbm, pjmc, cx, cd, pjmc_jm, pjmc_wbjm, cx_jm, "
            "dw, ck, hw, sl, sl_yk, sl_kt, jhdj, xsdj, zzsl, pjbm_dd, pjmc_dd, cx_dd, cd_dd, sl_dd, xsdj_dd, "
            "pjmc_jm_dd, cx_jm_dd, pjbz, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:stock, :ywdh, :ck_dd, "
            ":pjbm, :pjmc, :cx, :cd, :pjmc_jm, :pjmc_wbjm, :cx_jm, :dw, :ck, :hw, :sl, :sl, :sl, :jhdj, "
            ":xsdj, :zzsl, :pjbm_dd, :pjmc_dd, :cx_dd, :cd_dd, :sl_dd, :xsdj_dd, :pjmc_jm_dd, :cx_jm_dd, "
            ":pjbz, :tenant, :user_code, :user_name) RETURNING id"_s,
            binds);
        lineEntryHeaderSave(db, context, header);
    });
    return AddedLine(*std::move(inserted));
}

void editSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                   const vouchers::VoucherHeader& header, qint64 lineId, const vouchers::LineValues& entry)
{
    runInOpenTransaction(db, [&] {
        Binds binds = billingBinds(entry);
        binds.insert({{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, header.ywdh}, {u"id"_s, lineId}});
        // The line with its stock row as stored now, in one statement.
        const auto line = db.rows(
            u"SELECT l.glkc_id, l.jhdj, k.id AS stock_id, k.sl AS stock_sl, k.jhdj AS stock_jhdj FROM XSGL002 l "
            "LEFT JOIN KCGL001 k ON k.id = l.glkc_id AND k.SOFT_ZFDMC = :tenant "
            "WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh AND l.id = :id"_s,
            {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, header.ywdh}, {u"id"_s, lineId}});
        if (line.empty()) throw SalesLineRefused(kLineGoneText);
        const Row& stored = line.front();
        const QVariant stockId = stored.value(u"glkc_id"_s);
        // An urgent part points at no stock row (0); any other line needs its row.
        const bool ownsRow = !stockId.isNull() && stockId.toLongLong() != 0;
        std::optional<StockFigures> figures;
        if (ownsRow && !stored.value(u"stock_id"_s).isNull())
            figures = StockFigures{Money::fromVariant(stored.value(u"stock_sl"_s)),
                                   Money::fromVariant(stored.value(u"stock_jhdj"_s))};
        if (ownsRow && !figures) throw SalesLineRefused(kStockGoneText);
        enforceChecks(context, kind, entry, figures);
        refuseAmountsBeyondRange(entry, Money::fromVariant(line.front().value(u"jhdj"_s)));
        if (const auto refusal = writeSoldLineEdit(
                db,
                u"ck_dd = :ck_dd, cx = :cx, cd = :cd, xsdj = :xsdj, pjbm_dd = :pjbm_dd, pjmc_dd = :pjmc_dd, "
                "cx_dd = :cx_dd, cd_dd = :cd_dd, sl_dd = :sl_dd, xsdj_dd = :xsdj_dd"_s,
                u"SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id"_s, binds, kLineGoneText))
            throw SalesLineRefused(*refusal);
        lineEntryHeaderSave(db, context, header);
    });
}

bool deleteSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind, const QString& ywdh,
                     qint64 lineId)
{
    return runInTransactionIf(db, [&] {
        const LinesRelease line = releaseSalesLines(db, context, ywdh, lineId, kind.movesStock);
        if (line.returnedBy) throw SalesLineRefused(returnedLineDeleteText(*line.returnedBy));
        if (line.released.empty()) return false;
        // The header's total and state follow the lines as at every line change.
        db.exec(u"UPDATE XSGL001 SET rk_bs = "_s + transitionSql(afterLineSaved)
                    + u", zjje = (SELECT COALESCE(SUM(l.xsje), 0) FROM XSGL002 l "
                      "WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh) "
                      "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
        const QString pjmc = line.released.front().value(u"pjmc"_s).toString();
        WriteSystemLog(db, context, u"删除单据中["_s + ywdh + u"]的配件名称为["_s + pjmc + u"]的配件"_s, u"删除"_s);
        return true;
    });
}

}  // namespace axle::sales
