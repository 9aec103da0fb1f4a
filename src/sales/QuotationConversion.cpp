#include "sales/QuotationConversion.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/PartSearch.h"
#include "common/VoucherStates.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "schema/Procedures.h"
#include "schema/VoucherOpenLock.h"

#include <map>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The carry states of a quotation header (bj_bs).
const QString kNothingCarried = u"0"_s;
const QString kPartlyCarried = u"1"_s;
const QString kWhollyCarried = u"2"_s;

const QString kCarriedColumns =
    u"glkc_id, ck_dd, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, ck, hw, jhdj, xsdj, zzsl, pjbm_dd, pjmc_dd, "
    "pjmc_jm_dd, cx_dd, cx_jm_dd, cd_dd, sl_dd, xsdj_dd, pjbz, SOFT_ZFDMC, sys_Code, sys_Name"_s;

QString quotationOf(const Row& header) { return header.value(u"ywdh"_s).toString(); }

// Claims the quotation header: still booked and not wholly carried. The
// claim holds the row until the transaction ends, so a second conversion
// of the same quotation waits and then reads what this one left.
Row claimQuotation(Database& db, const UserContext& context, qint64 id)
{
    const Binds key{{u"tenant"_s, context.TenantCode}, {u"id"_s, id}, {u"whole"_s, kWhollyCarried}};
    const int claimed = db.execAffected(u"UPDATE XSGL001 SET bj_bs = COALESCE(bj_bs, '0') WHERE SOFT_ZFDMC = :tenant "
                                        "AND id = :id AND "_s + bookedCondition()
                                            + u" AND COALESCE(bj_bs, '0') <> :whole"_s,
                                        key);
    const auto rows = db.rows(u"SELECT * FROM XSGL001 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                              {{u"tenant"_s, context.TenantCode}, {u"id"_s, id}});
    if (claimed != 1 || rows.empty()) {
        const QString number = rows.empty() ? QString() : quotationOf(rows.front());
        throw ConversionRefused(u"报价单号为【"_s + number + u"】的单据己全部转入销售单或己不是报价状态,不能再转入!"_s);
    }
    return rows.front();
}

// The quotation's open-lock for the length of the conversion: refused while
// another workstation has it open.
void takeQuotationLock(Database& db, const UserContext& context, const Row& quotation)
{
    const QString number = quotationOf(quotation);
    if (schema::PR_TempTable_Out(db, number, context.TenantCode, context.WorkstationIP) == 1)
        throw ConversionRefused(VoucherOpenLock(db, context, VoucherFamily::Sales)
                                    .sourceTakenText(number, quotation.value(u"khmc"_s).toString()));
}

// Carries one quantity of one quotation line: the line claimed on its
// remainder as stored now, the sales line inserted under the sales number.
void carryLine(Database& db, const UserContext& context, const QString& sale, const QString& quotation,
               const vouchers::CarriedQuantity& q)
{
    Binds key{{u"tenant"_s, context.TenantCode}, {u"id"_s, q.lineId}, {u"quotation"_s, quotation}, {u"q"_s, q.quantity.bound()}};
    const int claimed = q.quantity < Money() ? 0
                                       : db.execAffected(u"UPDATE XSGL002 SET sl_yr = COALESCE(sl_yr, 0) + :q, sl_bc = 0 "
                                                         "WHERE SOFT_ZFDMC = :tenant AND id = :id AND ywdh = :quotation "
                                                         "AND COALESCE(sl_wr, 0) >= :q"_s,
                                                         key);
    if (claimed != 1) {
        const QString name = db.scalar(u"SELECT pjmc FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
                                       {{u"tenant"_s, context.TenantCode}, {u"id"_s, q.lineId}})
                                 .toString();
        throw ConversionRefused(u"配件【"_s + name + u"】的本次待转数不能小于零或大于未转数量,不能转入销售单!"_s);
    }
    key.insert(u"sale"_s, sale);
    // The sales line names the quotation line (glth_id) and keeps what it
    // carried (sl_yr), so that its delete or void can give that back.
    db.exec(u"INSERT INTO XSGL002 (ywdh, ywdh_bj, glth_id, sl, sl_yk, sl_kt, sl_yr, "_s + kCarriedColumns
                + u") SELECT :sale, ywdh, id, :q, :q, :q, :q, "_s + kCarriedColumns
                + u" FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
            key);
}

// The carry state of a quotation header as its lines stand: nothing carried,
// every line carried whole, or partly.
QString carryStateSql()
{
    const QString lines = u"SELECT 1 FROM XSGL002 l WHERE l.SOFT_ZFDMC = XSGL001.SOFT_ZFDMC AND l.ywdh = XSGL001.ywdh AND "_s;
    return u"CASE WHEN NOT EXISTS ("_s + lines + u"COALESCE(l.sl_yr, 0) <> 0) THEN '"_s + kNothingCarried
           + u"' WHEN EXISTS ("_s + lines + u"COALESCE(l.sl_yr, 0) <> COALESCE(l.sl, 0)) THEN '"_s + kPartlyCarried
           + u"' ELSE '"_s + kWhollyCarried + u"' END"_s;
}

// The sales header takes the quotation's customer, payment and invoice
// kinds and goes back to parked; the quotation names the sale and its
// carry state.
void markHeaders(Database& db, const UserContext& context, const QString& sale, const Row& quotation)
{
    const QString number = quotationOf(quotation);
    Binds header{{u"tenant"_s, context.TenantCode}, {u"sale"_s, sale}, {u"quotation"_s, number}};
    for (const char* column : {"khmc", "khmc_jm", "khmc_wbjm", "khdm", "lxr", "lxdh", "fkfs", "fkfs_bs", "fplx"})
        header.insert(QLatin1String(column), quotation.value(QLatin1String(column)).toString());
    header.insert(u"sl"_s, quotation.value(u"sl"_s).toDouble());
    const int sales = db.execAffected(
        u"UPDATE XSGL001 SET ywdh_bj = :quotation, rk_bs = "_s + sqlLiteral(VoucherState::Parked)
            + u", khmc = :khmc, khmc_jm = :khmc_jm, khmc_wbjm = :khmc_wbjm, khdm = :khdm, lxr = :lxr, lxdh = :lxdh, "
              "fkfs = :fkfs, fkfs_bs = :fkfs_bs, fplx = :fplx, sl = :sl WHERE SOFT_ZFDMC = :tenant AND ywdh = :sale"_s,
        header);
    if (sales != 1) throw ConversionRefused(kNoNumberText);
    db.exec(u"UPDATE XSGL001 SET ywdh_bj = :sale, bj_bs = "_s + carryStateSql()
                + u" WHERE SOFT_ZFDMC = :tenant AND id = :id"_s,
            {{u"tenant"_s, context.TenantCode}, {u"sale"_s, sale}, {u"id"_s, quotation.value(u"id"_s)}});
}

// The conversion around its carry: one transaction, the quotation claimed
// and locked first, its lock given back last.
Row convert(Database& db, const UserContext& context, const QString& sale, qint64 quotationId,
            const std::function<void(const Row& quotation)>& carry)
{
    if (sale.trimmed().isEmpty()) throw ConversionRefused(kNoNumberText);
    Row quotation;
    runInTransaction(db, [&] {
        quotation = claimQuotation(db, context, quotationId);
        takeQuotationLock(db, context, quotation);
        carry(quotation);
        markHeaders(db, context, sale, quotation);
        VoucherOpenLock(db, context, VoucherFamily::Sales).release(quotationOf(quotation));
    });
    return quotation;
}

}  // namespace

BoundCondition quotationListCondition(const UserContext& context, const vouchers::TakeOverFilter& filter)
{
    BoundCondition c = vouchers::takeOverListCondition(context, u"khmc"_s, filter, sqlList(kBooked));
    c.binds.insert(u"kind"_s, containsLikePattern(quotationKind().prefix));
    c.text += u" AND COALESCE(bj_bs, '0') <> :whole"_s;
    c.binds.insert(u"whole"_s, kWhollyCarried);
    return c;
}

std::vector<Row> quotationLinesToCarry(Database& db, const UserContext& context, const QString& quotation, bool all)
{
    return db.rows(u"SELECT * FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation"_s
                       + (all ? QString() : u" AND COALESCE(sl_wr, 0) <> 0"_s) + u" ORDER BY id ASC"_s,
                   {{u"tenant"_s, context.TenantCode}, {u"quotation"_s, quotation}});
}

Row convertWholeQuotation(Database& db, const UserContext& context, const QString& sale, qint64 quotationId)
{
    return convert(db, context, sale, quotationId, [&](const Row& quotation) {
        const QString number = quotationOf(quotation);
        bool carried = false;
        for (const Row& line : quotationLinesToCarry(db, context, number, false)) {
            const Money remainder = Money::fromVariant(line.value(u"sl_wr"_s));
            if (remainder <= Money()) continue;
            carryLine(db, context, sale, number, {line.value(u"id"_s).toLongLong(), remainder});
            carried = true;
        }
        if (!carried)
            throw ConversionRefused(u"报价单号为【"_s + number + u"】的单据中的配件已经全部转入销售单!"_s);
        // Every line counts as carried whole.
        db.exec(u"UPDATE XSGL002 SET sl_yr = sl, sl_bc = 0 WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation"_s,
                {{u"tenant"_s, context.TenantCode}, {u"quotation"_s, number}});
    });
}

void giveCarriedQuantitiesBack(Database& db, const UserContext& context, const std::vector<Row>& lines)
{
    // Per quotation, by its number, and its lines by id: the order in which
    // a conversion claims them.
    std::map<QString, std::map<qint64, Money>> carried;
    for (const Row& line : lines) {
        const QString quotation = line.value(u"ywdh_bj"_s).toString();
        const QVariant source = line.value(u"glth_id"_s);
        const Money quantity = Money::fromVariant(line.value(u"sl_yr"_s));
        if (salesKindOf(quotation) != &quotationKind() || source.isNull() || quantity <= Money()) continue;
        carried[quotation][source.toLongLong()] += quantity;
    }
    for (const auto& [quotation, back] : carried) {
        const Binds key{{u"tenant"_s, context.TenantCode}, {u"quotation"_s, quotation}};
        db.exec(u"UPDATE XSGL001 SET bj_bs = COALESCE(bj_bs, '0') WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation"_s, key);
        for (const auto& [id, quantity] : back) {
            Binds line = key;
            line.insert({{u"id"_s, id}, {u"q"_s, quantity.bound()}});
            db.exec(u"UPDATE XSGL002 SET sl_yr = CASE WHEN COALESCE(sl_yr, 0) > :q THEN sl_yr - :q ELSE 0 END "
                    "WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation AND id = :id"_s,
                    line);
        }
        db.exec(u"UPDATE XSGL001 SET bj_bs = "_s + carryStateSql() + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation"_s,
                key);
    }
}

Row convertQuotationPart(Database& db, const UserContext& context, const QString& sale, qint64 quotationId,
                         const std::vector<vouchers::CarriedQuantity>& quantities)
{
    Money sum;
    for (const vouchers::CarriedQuantity& q : quantities) sum += q.quantity;
    if (sum.isZero()) throw ConversionRefused(kNothingToCarryText);
    return convert(db, context, sale, quotationId, [&](const Row& quotation) {
        for (const vouchers::CarriedQuantity& q : quantities) {
            if (q.quantity.isZero()) continue;
            carryLine(db, context, sale, quotationOf(quotation), q);
        }
    });
}

}  // namespace axle::sales
