#include "purchasing/PurchaseIssue.h"

#include "common/Money.h"
#include "common/VoucherStates.h"
#include "platform/Platform.h"
#include "purchasing/PurchaseStockMove.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

QString issueRefusedText(const QString& ywdh)
{
    return u"业务单号为【"_s + ywdh + u"】的单据己开单或己不存在,您不能再开单!"_s;
}

namespace {

// Books the header, only while it is parked or awaiting audit, with the
// kind's own columns ("name = :name, " each, bound in more); false when it is
// not parked or awaiting audit.
bool bookHeader(Database& db, const UserContext& context, const PurchaseVoucherHeader& header, IssueMode mode,
                const QString& kindColumns, const Binds& more)
{
    Binds binds{
        {u"state"_s, storedText(mode == IssueMode::Direct ? VoucherState::Posted : VoucherState::AwaitingAudit)},
        {u"ywrq"_s, header.ywrq.toString(u"yyyy-MM-dd"_s)},
        {u"ywsj"_s, Platform::instance().now().toString(u"hh:mm:ss"_s)},
        {u"gysmc"_s, header.gysmc},
        {u"gysmc_jm"_s, header.gysmc_jm},
        {u"gysmc_wbjm"_s, header.gysmc_wbjm},
        {u"gysdm"_s, header.gysdm},
        {u"lxr"_s, header.lxr},
        {u"lxdh"_s, header.lxdh},
        {u"fkfs"_s, header.fkfs},
        {u"fplx"_s, header.fplx},
        {u"sl"_s, header.taxRate},
        {u"fkfs_bs"_s, header.fkfs_bs},
        {u"zdy"_s, header.zdy},
        {u"ywy"_s, header.ywy},
        {u"bz"_s, header.bz},
        {u"zjje"_s, roundedBind(header.total)},
        {u"user_code"_s, context.CurrentUserCode},
        {u"user_name"_s, context.CurrentUserName},
        {u"tenant"_s, context.TenantCode},
        {u"ywdh"_s, header.ywdh},
    };
    binds.insert(more);
    return db.execAffected(
               u"UPDATE JHGL001 SET rk_bs = :state, ywrq = :ywrq, ywsj = :ywsj, gysmc = :gysmc, "
               "gysmc_jm = :gysmc_jm, gysmc_wbjm = :gysmc_wbjm, gysdm = :gysdm, lxr = :lxr, lxdh = :lxdh, "
               "fkfs = :fkfs, fplx = :fplx, sl = :sl, fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, bz = :bz, %1"
               "zjje = :zjje, sys_Code = :user_code, sys_Name = :user_name "
               "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs IN (%2)"_s
                   .arg(kindColumns, sqlList(kIssuable)),
               binds)
           > 0;
}

// One issue in one transaction: the header first (it claims the voucher, so a
// second issue of the same voucher finds it booked and posts nothing), then
// the direct posting (none for a kind that moves no stock) or the supplier's
// registration for the audit, then the lines' tax rate.
void issueVoucher(Database& db, const UserContext& context, const PurchaseVoucherHeader& header, IssueMode mode,
                  const QString& kindColumns, const Binds& kindBinds, StockPosting posting)
{
    runInTransaction(db, [&] {
        if (!bookHeader(db, context, header, mode, kindColumns, kindBinds))
            throw IssueRefused(issueRefusedText(header.ywdh));
        if (mode == IssueMode::Submit) registerPurchaseSupplier(db, context, header.gysmc);
        else if (posting) posting(db, context, header.ywdh, header.taxRate, header.gysmc);
        db.exec(u"UPDATE JHGL002 SET zzsl = :tax WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                {{u"tax"_s, header.taxRate}, {u"tenant"_s, context.TenantCode}, {u"ywdh"_s, header.ywdh}});
    });
}

}  // namespace

void issuePurchaseVoucher(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                          const IssueAmounts& amounts, IssueMode mode, StockPosting posting)
{
    QString columns = u"yfyf = :yfyf, sfje = :paid, dsfke = :paid, hxje = :hxje, "_s;
    // Amounts as the issue dialog shows them: to four places.
    Binds binds{{u"yfyf"_s, roundedBind(amounts.freight)},
                {u"paid"_s, roundedBind(amounts.paidNow)},
                {u"hxje"_s, roundedBind(amounts.writeOff)}};
    if (header.returnFields) {
        columns += u"ysfs = :ysfs, bzfs = :bzfs, thyy = :thyy, "_s;
        binds.insert(u"ysfs"_s, header.returnFields->ysfs);
        binds.insert(u"bzfs"_s, header.returnFields->bzfs);
        binds.insert(u"thyy"_s, header.returnFields->thyy);
    }
    issueVoucher(db, context, header, mode, columns, binds, posting);
}

void issueOrderInquiry(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                       const OrderDelivery& delivery, IssueMode mode)
{
    issueVoucher(db, context, header, mode, u"ysfs = :ysfs, bzfs = :bzfs, yjdhrq = :yjdhrq, dhdd = :dhdd, "_s,
                 {{u"ysfs"_s, delivery.ysfs},
                  {u"bzfs"_s, delivery.bzfs},
                  {u"yjdhrq"_s, delivery.yjdhrq.toString(u"yyyy-MM-dd"_s)},
                  {u"dhdd"_s, delivery.dhdd}},
                 nullptr);
}

}  // namespace axle::purchasing
