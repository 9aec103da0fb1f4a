/*
 * Takes an urgent part from the typed entry to its line in XSGL002 and its fetch record in
 * XSGL003, and later stocks in or deletes that record. The two rows share the voucher number but
 * neither stores the other's id, so after saving they go separate ways: the edit works on the
 * line, the stock-in and the delete on the record. A record moves in one direction here, from not
 * stocked to stocked. Entries that break a rule are refused by exception, while the stock-in and
 * the delete report their outcome as a return value.
 */
#include "sales/UrgentParts.h"

#include "common/SearchCondition.h"
#include "common/SystemLog.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "sales/SoldLineReturns.h"
#include "stock/StockRows.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The table is built on the first call and never changed afterwards, so pointers into it stay
// valid for the rest of the run.
const std::vector<UrgentPartKind>& urgentKinds()
{
    static const std::vector<UrgentPartKind> kinds{
        {&salesKind(), u"XS_JJ_GYSMC"_s, u"销售数量:"_s, u"销售单价:"_s,
         u"[销售数量]"_s, true},
        {&quotationKind(), u"BJ_JJ_GYSMC"_s, u"报价数量:"_s, u"报价单价:"_s,
         u"[报价数量]"_s, false},
        {&outboundTransferKind(), u"DB_JJ_GYSMC"_s, u"销售数量:"_s, u"销售单价:"_s,
         u"[销售数量]"_s, false},
    };
    return kinds;
}

// The zero and the below-zero test of one quantity.
std::optional<UrgentCheck> positive(Money value, const QString& name, UrgentField field)
{
    // The name comes with its brackets and only the ending is added here: a fetched quantity of 0
    // gives "[拿货数量]不能为零!", one of -1 gives "[拿货数量]不能小于零!".
    if (value.isZero()) return UrgentCheck{name + u"不能为零!"_s, field};
    if (value < Money()) return UrgentCheck{name + u"不能小于零!"_s, field};
    return std::nullopt;
}

// The two values that pin a statement to one row of one tenant; editUrgentLine adds its own values
// to them.
Binds tenantKey(const UserContext& context, qint64 id)
{
    return {{u"tenant"_s, context.TenantCode}, {u"id"_s, id}};
}

std::optional<Row> fetchRecord(Database& db, const UserContext& context, qint64 id)
{
    // With the tenant in the condition, an id that belongs to another tenant reads as no record at
    // all.
    const auto rows = db.rows(u"SELECT * FROM XSGL003 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s, tenantKey(context, id));
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

}  // namespace

const UrgentPartKind* urgentPartKindOf(const SalesVoucherKind& kind)
{
    // Kinds are matched by address, not by content: a copy of a voucher kind finds nothing, so
    // callers must pass on the very object its accessor returns.
    for (const UrgentPartKind& urgent : urgentKinds())
        if (urgent.voucherKind == &kind) return &urgent;
    return nullptr;
}

std::optional<UrgentCheck> urgentPartCheck(const UrgentPartKind& kind, const vouchers::LineValues& e)
{
    // Trimming serves the test alone: a name of blanks is refused, but an accepted name is stored
    // with whatever spaces were typed around it.
    if (e.pjmc.trimmed().isEmpty()) return UrgentCheck{kUrgentNameEmpty, UrgentField::Name};
    if (auto check = positive(e.fetched.quantity, u"[拿货数量]"_s, UrgentField::Fetched)) return check;
    if (auto check = positive(e.sl, kind.soldName, UrgentField::Sold)) return check;
    // Equal quantities pass. With 2 fetched and 3 sold the sale refuses, while the quotation and
    // the transfer accept the entry.
    if (kind.soldWithinFetched && e.sl > e.fetched.quantity) return UrgentCheck{kSoldOverFetched, UrgentField::Sold};
    return std::nullopt;
}

UrgentPartSaved saveUrgentPart(Database& db, const UserContext& context, const UrgentPartKind& kind,
                               const vouchers::VoucherHeader& voucher, const vouchers::LineValues& e)
{
    const vouchers::FetchedPart& f = e.fetched;
    // Line and record are both filed under the voucher number, so without one neither could be
    // found from its voucher. The checks run again here whatever the dialog has tested, and before
    // anything is written.
    if (voucher.ywdh.trimmed().isEmpty()) throw UrgentPartRefused(kUrgentNoNumber);
    if (const auto check = urgentPartCheck(kind, e)) throw UrgentPartRefused(check->text);
    const QString pjmc_jm = PinyinInitials(e.pjmc);
    const QString pjmc_wbjm = WubiInitials(db, e.pjmc);
    // One set of values serves both inserts, and each statement names just the ones it needs:
    // store, bin, line kind and tax rate go to the line alone, the fetched quantity, date, time,
    // fetcher and payment to the record alone.
    const Binds binds{{u"ywdh"_s, voucher.ywdh},
                      {u"pjbm"_s, e.pjbm},
                      {u"pjmc"_s, e.pjmc},
                      {u"pjmc_jm"_s, pjmc_jm},
                      {u"pjmc_wbjm"_s, pjmc_wbjm},
                      {u"cx"_s, e.cx},
                      {u"cx_jm"_s, PinyinInitials(e.cx)},
                      {u"cd"_s, e.cd},
                      {u"dw"_s, e.dw},
                      {u"ck"_s, kUrgentStore},
                      {u"hw"_s, kUrgentBin},
                      {u"ck_dd"_s, kUrgentLineKind},
                      {u"sl"_s, e.sl.bound()},
                      {u"sl_nh"_s, f.quantity.bound()},
                      {u"jhdj"_s, f.cost.bound()},
                      {u"xsdj"_s, e.price.bound()},
                      {u"zzsl"_s, voucher.taxRate.bound()},
                      {u"bz"_s, e.note},
                      {u"gysmc"_s, f.supplier},
                      {u"gysmc_jm"_s, PinyinInitials(f.supplier)},
                      {u"gysmc_wbjm"_s, WubiInitials(db, f.supplier)},
                      {u"nhrq"_s, f.date.toString(u"yyyy-MM-dd"_s)},
                      {u"nhsj"_s, f.time.toString(u"hh:mm:ss"_s)},
                      {u"nhr"_s, f.fetcher},
                      {u"fkfs"_s, f.payment},
                      {u"tenant"_s, context.TenantCode},
                      {u"user_code"_s, context.CurrentUserCode},
                      {u"user_name"_s, context.CurrentUserName}};
    UrgentPartSaved saved;
    // The line and its record stand or fall together.
    Transaction tx(db);
    // The 0 for glkc_id marks a line without a stock row. :sl fills sl, sl_yk and sl_kt, so a new
    // line of 3 starts with 3 in each of them. The note goes into pjbz here and into bz in the
    // record.
    saved.lineId =
        db.scalar(u"INSERT INTO XSGL002 (glkc_id, ck_dd, ywdh, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, ck, "
                  "hw, sl, sl_yk, sl_kt, jhdj, xsdj, zzsl, pjbz, gysmc_jj, gysmc_jj_jm, SOFT_ZFDMC, sys_Code, sys_Name) "
                  "VALUES (0, :ck_dd, :ywdh, :pjbm, :pjmc, :pjmc_jm, :pjmc_wbjm, :cx, :cx_jm, :cd, :dw, :ck, :hw, :sl, "
                  ":sl, :sl, :jhdj, :xsdj, :zzsl, :bz, :gysmc, :gysmc_jm, :tenant, :user_code, :user_name) "
                  "RETURNING id"_s,
                  binds)
            .toLongLong();
    // rk_bs is not in the column list, so the record takes the column's default, and the stock-in
    // later depends on that being the "not stocked" value.
    saved.recordId =
        db.scalar(u"INSERT INTO XSGL003 (ywdh, nhrq, nhsj, nhr, fkfs, bz, gysmc, gysmc_jm, gysmc_wbjm, pjbm, pjmc, "
                  "pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, sl_nh, jhdj, sl, xsdj, SOFT_ZFDMC, sys_Code, sys_Name) "
                  "VALUES (:ywdh, :nhrq, :nhsj, :nhr, :fkfs, :bz, :gysmc, :gysmc_jm, :gysmc_wbjm, :pjbm, :pjmc, "
                  ":pjmc_jm, :pjmc_wbjm, :cx, :cx_jm, :cd, :dw, :sl_nh, :jhdj, :sl, :xsdj, :tenant, :user_code, "
                  ":user_name) RETURNING id"_s,
                  binds)
            .toLongLong();
    tx.commit();
    return saved;
}

std::optional<UrgentCheck> urgentLineCheck(const vouchers::LineValues& e)
{
    if (e.pjmc.trimmed().isEmpty()) return UrgentCheck{kUrgentNameEmpty, UrgentField::Name};
    // There is no fetched quantity to compare with here, so even a sale line can be raised above
    // what was fetched.
    return positive(e.sl, u"[数量]"_s, UrgentField::Sold);
}

void editUrgentLine(Database& db, const UserContext& context, const QString& ywdh, qint64 lineId,
                    const vouchers::LineValues& e)
{
    if (const auto check = urgentLineCheck(e)) throw UrgentPartRefused(check->text);
    Binds binds = tenantKey(context, lineId);
    binds.insert({{u"ywdh"_s, ywdh},
                  {u"urgent"_s, kUrgentLineKind},
                  {u"pjbm"_s, e.pjbm},
                  {u"pjmc"_s, e.pjmc},
                  {u"cx"_s, e.cx},
                  {u"cd"_s, e.cd},
                  {u"dw"_s, e.dw},
                  {u"sl"_s, e.sl.bound()},
                  {u"xsdj"_s, e.price.bound()}});
    // The condition asks for tenant, voucher, id and urgent kind together, so an ordinary stock
    // line is never changed through this path, even when its id is passed. The quantity is not
    // among the assignments and goes along only as the bound :sl.
    if (const auto refusal = writeSoldLineEdit(
            db, u"pjbm = :pjbm, pjmc = :pjmc, cx = :cx, cd = :cd, dw = :dw, xsdj = :xsdj"_s,
            u"SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND id = :id AND ck_dd = :urgent"_s, binds, kUrgentLineGone))
        throw UrgentPartRefused(*refusal);
}

BoundCondition urgentRegisterQuery(const UserContext& context, const UrgentRegisterSearch& s)
{
    SearchCondition condition(context.TenantCode, s.exact);
    condition.field({u"gysmc"_s, u"gysmc_jm"_s}, s.gysmc)
        .field({u"ywdh"_s}, s.ywdh)
        .field({u"pjbm"_s}, s.pjbm)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, s.pjmc)
        .dates(u"nhrq"_s, s.from, s.to);
    BoundCondition query = condition.condition();
    // The state is appended with AND, which relies on the condition text already holding at least
    // one term. For All neither line applies and both states are listed.
    if (s.state == UrgentStockState::NotStocked) query.text += u" AND rk_bs = "_s + sqlLiteral(FetchState::Unstocked);
    if (s.state == UrgentStockState::Stocked) query.text += u" AND rk_bs = "_s + sqlLiteral(FetchState::Stocked);
    query.text = u"SELECT * FROM XSGL003 WHERE "_s + query.text + u" ORDER BY id ASC"_s;
    return query;
}

UrgentStockIn stockInUrgentPart(Database& db, const UserContext& context, qint64 recordId, const QString& store)
{
    UrgentStockIn result = UrgentStockIn::Gone;
    // Each early return leaves through the lambda with the outcome set in result; the refusals
    // return before any change is made.
    runInTransaction(db, [&] {
        const std::optional<Row> record = fetchRecord(db, context, recordId);
        if (!record) return void(result = UrgentStockIn::Gone);
        // Anything but the exact "not stocked" text counts as stocked, an empty value included.
        if (record->value(u"rk_bs"_s).toString() != storedText(FetchState::Unstocked)) return void(result = UrgentStockIn::AlreadyStocked);
        // With 5 fetched and 3 sold the surplus is 2 and becomes a stock row; 3 and 3 give 0; 2
        // and 3 give -1, refused before the claim so that the record keeps its state.
        const Money surplus = Money::fromVariant(record->value(u"sl_nh"_s)) - Money::fromVariant(record->value(u"sl"_s));
        if (surplus < Money()) return void(result = UrgentStockIn::MoreSold);
        // The claim decides: of two workstations stocking in the same record
        // only the one whose change found it "not stocked" goes on.
        if (db.execAffected(u"UPDATE XSGL003 SET rk_bs = %1 WHERE SOFT_ZFDMC = :tenant AND id = :id AND rk_bs = %2"_s
                                .arg(sqlLiteral(FetchState::Stocked), sqlLiteral(FetchState::Unstocked)),
                            tenantKey(context, recordId))
            == 0)
            return void(result = UrgentStockIn::AlreadyStocked);
        const auto text = [&](const char* column) { return record->value(QLatin1String(column)).toString(); };
        // The claim has already marked the record as stocked, so with nothing left there is only
        // the outcome to set.
        if (surplus.isZero()) {
            result = UrgentStockIn::NothingLeft;
        } else {
            stock::StockRowValues row;
            row.pjbm = text("pjbm");
            row.pjmc = text("pjmc");
            row.pjmc_jm = text("pjmc_jm");
            row.pjmc_wbjm = text("pjmc_wbjm");
            row.cx = text("cx");
            row.cd = text("cd");
            row.dw = text("dw");
            row.ck = store;
            row.sl = surplus;
            // The fetch price becomes the price of the new stock row, and the selling price is
            // carried over beside it.
            row.price = Money::fromVariant(record->value(u"jhdj"_s));
            row.xsdj = Money::fromVariant(record->value(u"xsdj"_s));
            // The row belongs to whoever recorded the fetch.
            UserContext recorder = context;
            recorder.CurrentUserCode = text("sys_code");
            recorder.CurrentUserName = text("sys_name");
            stock::insertStockRow(db, recorder, row, stock::StockRowOrigin::UrgentSurplus);
            result = UrgentStockIn::Stocked;
        }
        // Logged for both outcomes that got past the claim, under the user doing the stock-in and
        // not the recorder the row is credited to.
        WriteSystemLog(db, context, u"配件名称为["_s + text("pjmc") + u"]的急件作入库处理"_s, u"急件入库"_s);
    });
    return result;
}

bool deleteUrgentRecord(Database& db, const UserContext& context, qint64 recordId)
{
    bool deleted = false;
    runInTransaction(db, [&] {
        // Read before the delete because the log line needs the name and quantities, which are
        // gone with the row.
        const std::optional<Row> record = fetchRecord(db, context, recordId);
        // The affected count decides, not the read: if another workstation removed the record in
        // between, the count is 0, nothing is logged and the caller gets false.
        deleted = record
                  && db.execAffected(u"DELETE FROM XSGL003 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                                     tenantKey(context, recordId))
                         > 0;
        if (!deleted) return;
        const auto quantity = [&](const char* column) {
            return Money::fromVariant(record->value(QLatin1String(column))).trimmedText();
        };
        WriteSystemLog(db, context,
                       u"删除急件处理中配件名称为["_s + record->value(u"pjmc"_s).toString() + u"]的配件,拿货数量为["_s
                           + quantity("sl_nh") + u"],销售数量为["_s + quantity("sl") + u"]"_s,
                       u"删除"_s);
    });
    return deleted;
}

}  // namespace axle::sales
