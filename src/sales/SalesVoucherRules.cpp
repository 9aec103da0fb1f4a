#include "sales/SalesVoucherRules.h"

#include "sales/SalesFamily.h"
#include "common/Money.h"
#include "common/SystemLog.h"
#include "catalogue/Partners.h"
#include "common/VoucherStates.h"
#include "sales/QuotationConversion.h"
#include "sales/SalesStockDeduction.h"
#include "sales/SoldLineReturns.h"
#include "schema/VoucherOpenLock.h"
#include "stock/StockRows.h"
#include "vouchers/VoucherHeaderColumns.h"
#include <cmath>
#include <map>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

using vouchers::voucherKey;

// A text as it is stored: never NULL.
QString stored(const QString& text) { return vouchers::storedText(text); }

VoucherOpenLock salesLock(Database& db, const UserContext& context)
{
    return VoucherOpenLock(db, context, VoucherFamily::Sales);
}

}  // namespace

SalesHeaderAssignments salesHeaderAssignments(const UserContext& context, const vouchers::VoucherHeader& h)
{
    Binds binds = vouchers::commonHeaderBinds(context, salesFamily(), h);
    binds.insert(u"ysfs"_s, stored(h.transport));
    binds.insert(u"bzfs"_s, stored(h.packing));
    const QString reason = h.reason ? u", thyy = :thyy"_s : QString();
    if (h.reason) binds.insert(u"thyy"_s, stored(*h.reason));
    return {u"ywrq = :ywrq, khmc = :khmc, khmc_jm = :khmc_jm, khmc_wbjm = :khmc_wbjm, fkfs = :fkfs, fplx = :fplx, "
            "sl = :sl, fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, bz = :bz, zjje = (SELECT ROUND(COALESCE(SUM(l.xsje), 0), 4) "
            "FROM XSGL002 l WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh), ysfs = :ysfs, bzfs = :bzfs"_s + reason,
            binds};
}

void SalesHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& h, const QTime& time)
{
    SalesHeaderAssignments header = salesHeaderAssignments(context, h);
    Binds& binds = header.binds;
    binds.insert(u"ywsj"_s, time.toString(u"hh:mm:ss"_s));
    binds.insert(u"khdm"_s, stored(h.partnerCode));
    binds.insert(u"lxr"_s, stored(h.contact));
    binds.insert(u"lxdh"_s, stored(h.phone));
    QString sql = u"UPDATE XSGL001 SET rk_bs = "_s + transitionSql(afterHeaderSaved) + u", "_s + header.sql + u", ywsj = :ywsj, khdm = :khdm, lxr = :lxr, lxdh = :lxdh"_s;
    if (h.repayment) {
        // An unticked date is no date: NULL, so that no date comparison picks it up.
        sql += u", hkrq = :hkrq, hkbs = :hkbs"_s;
        binds.insert(u"hkrq"_s, h.repayment->ticked ? QVariant(h.repayment->date.toString(u"yyyy-MM-dd"_s))
                                                    : QVariant(QMetaType::fromType<QString>()));
        binds.insert(u"hkbs"_s, h.repayment->ticked ? u"1"_s : u"0"_s);
    }
    db.exec(sql + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, binds);
}

QString returnedLineDeleteText(const QString& returnYwdh) { return u"此配件己有退货单["_s + returnYwdh + u"],不能删除!"_s; }

QString returnedVoidText(const QString& returnYwdh) { return u"此单据己有退货单["_s + returnYwdh + u"],不能作废!"_s; }

LinesRelease releaseSalesLines(Database& db, const UserContext& context, const QString& ywdh,
                               std::optional<qint64> lineId, bool givesStockBack)
{
    Binds key = voucherKey(context, ywdh);
    if (lineId) key.insert(u"line"_s, *lineId);
    const QString where = u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s + (lineId ? u" AND id = :line"_s : QString());
    // The lines are held first: a return posted against one of them meanwhile
    // is either seen below or waits and then finds its sold line gone.
    std::vector<Row> held =
        db.rows(u"UPDATE XSGL002 SET rk_bs = rk_bs"_s + where + u" RETURNING pjmc, ywdh_bj, glth_id, sl_yr"_s, key);
    if (held.empty()) return {};
    if (auto returned = postedReturnOf(db, context, ywdh, lineId)) return {{}, std::move(returned)};
    if (givesStockBack) SalesStockGiveBack(db, context, ywdh, lineId);
    giveCarriedQuantitiesBack(db, context, held);
    db.exec(u"DELETE FROM XSGL002"_s + where, key);
    return {std::move(held), std::nullopt};
}

void voidSalesVoucher(Database& db, const UserContext& context, const SalesVoucherKind& kind, const QString& ywdh)
{
    runInTransaction(db, [&] {
        const Binds key = voucherKey(context, ywdh);
        // Money a settlement booked on the voucher would be lost with it.
        const QVariant settled = db.scalar(u"SELECT COALESCE(yisje, 0) - COALESCE(dsjke, 0) FROM XSGL001 "
                                           "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                                           key);
        if (settled.isValid() && !Money::fromVariant(settled).cents().isZero()) throw VoidRefused(kSettledVoidText);
        const LinesRelease lines = releaseSalesLines(db, context, ywdh, std::nullopt, kind.voidTouchesStock);
        if (lines.returnedBy) throw VoidRefused(returnedVoidText(*lines.returnedBy));
        db.exec(u"DELETE FROM XSGL001 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, key);
        WriteSystemLog(db, context, u"作废单号为["_s + ywdh + u"]的"_s + kind.voidLogNoun, u"作废"_s);
        salesLock(db, context).release(ywdh);
    });
}

void closeSalesVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       LineListState state, const QTime& time)
{
    vouchers::closeVoucherWindow(db, context, VoucherFamily::Sales, header.ywdh, state,
                                   [&] { SalesHeaderSave(db, context, header, time); });
}

BoundCondition customerSearchQuery(const UserContext& context, const QString& text)
{
    return catalogue::partnerDropDownQuery(context, catalogue::PartnerKind::Customer,
                                            u"bm, mc, mc_jm, mc_wbjm, xm, dh, tzwl_bs, xyed_bs, xyed"_s, text);
}

CustomerChoice customerChoiceFromRow(const Row& row)
{
    const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
    return {text("bm"),      text("mc"),      text("mc_jm"), text("mc_wbjm"), text("xm"), text("dh"),
            text("tzwl_bs"), text("xyed_bs"), Money::fromVariant(row.value(u"xyed"_s))};
}

std::pair<QString, Binds> customerArrearsStatement(const UserContext& context, const QString& khmc)
{
    return {
        u"SELECT COALESCE(SUM(sqje), 0) AS arrears FROM VIEW_XSGL001_TJ WHERE SOFT_ZFDMC = :tenant AND charindex('"_s
            + quotationKind().prefix + u"', ywdh) = 0 AND "_s + bookedCondition() + u" AND khmc = :khmc"_s,
        {{u"tenant"_s, context.TenantCode}, {u"khmc"_s, khmc}}};
}

Money customerArrears(Database& db, const UserContext& context, const QString& khmc)
{
    const auto [sql, binds] = customerArrearsStatement(context, khmc);
    return Money::fromVariant(db.scalar(sql, binds));
}

CustomerCheck checkCustomerPick(Database& db, const UserContext& context, const CustomerChoice& customer)
{
    if (customer.tzwl_bs == catalogue::kDealingsStoppedMark) return {.refusal = kStoppedCustomerText};
    return checkCustomer(customer, customerArrears(db, context, customer.mc));
}

CustomerCheck checkCustomer(const CustomerChoice& customer, Money arrears)
{
    CustomerCheck check;
    if (customer.tzwl_bs == catalogue::kDealingsStoppedMark) {
        check.refusal = kStoppedCustomerText;
        return check;
    }
    check.arrears = arrears;
    if (customer.xyed_bs == catalogue::kCreditLimitOnMark && arrears.cents() > customer.xyed.cents())
        check.refusal = kOverCreditText;
    return check;
}

}  // namespace axle::sales
