#include "purchasing/PurchaseIssue.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseStockMove.h"
#include "purchasing/PurchaseVoucherRules.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// One issue through the issue core: the header claimed from parked or
// awaiting audit, then the direct posting (none for a kind that moves no
// stock) or the supplier's registration for the audit, then the lines' tax rate.
void issueWith(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, IssueMode mode,
               const QTime& time, const QString& kindColumns, const Binds& kindBinds, StockPosting posting)
{
    // The header's columns as the save writes them.
    Binds binds = purchaseHeaderBinds(context, header);
    binds.insert(u"ywsj"_s, time.toString(u"hh:mm:ss"_s));
    binds.insert(u"user_code"_s, context.CurrentUserCode);
    binds.insert(u"user_name"_s, context.CurrentUserName);
    binds.insert(kindBinds);
    vouchers::VoucherIssueStep step;
    step.family = VoucherFamily::Purchase;
    step.move = mode == IssueMode::Direct ? kIssue : kSubmit;
    step.assignments = u"ywrq = :ywrq, ywsj = :ywsj, gysmc = :gysmc, gysmc_jm = :gysmc_jm, gysmc_wbjm = :gysmc_wbjm, "
                       "gysdm = :gysdm, lxr = :lxr, lxdh = :lxdh, fkfs = :fkfs, fplx = :fplx, sl = :sl, "
                       "fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, bz = :bz, %1zjje = :zjje, sys_Code = :user_code, "
                       "sys_Name = :user_name"_s.arg(kindColumns);
    step.binds = binds;
    step.taxRate = header.taxRate;
    // The supplier's initials go out with the claim: nothing before the
    // registration needs them.
    const LaterWubiInitials wubi(db, mode == IssueMode::Submit ? header.partner.trimmed() : QString());
    if (mode == IssueMode::Submit) {
        step.registerPartner = [&] { registerPurchaseSupplier(db, context, header.partner, &wubi); };
    } else if (posting) {
        step.post = [&] { posting(db, context, header.ywdh, header.taxRate, header.partner); };
    }
    vouchers::issueVoucher(db, context, header.ywdh, step);
}

}  // namespace

void issuePurchaseVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                          const IssueAmounts& amounts, IssueMode mode, const QTime& time, StockPosting posting)
{
    QString columns = u"yfyf = :yfyf, sfje = :paid, dsfke = :paid, hxje = :hxje, "_s;
    // Amounts as the issue dialog shows them: to four places.
    Binds binds{{u"yfyf"_s, amounts.freight.bound()},
                {u"paid"_s, amounts.paidNow.bound()},
                {u"hxje"_s, amounts.writeOff.bound()}};
    if (header.reason) {
        columns += u"ysfs = :ysfs, bzfs = :bzfs, thyy = :thyy, "_s;
        binds.insert(u"ysfs"_s, header.transport);
        binds.insert(u"bzfs"_s, header.packing);
        binds.insert(u"thyy"_s, *header.reason);
    }
    issueWith(db, context, header, mode, time, columns, binds, posting);
}

void issueOrderInquiry(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       const vouchers::Delivery& delivery, IssueMode mode, const QTime& time)
{
    issueWith(db, context, header, mode, time, u"ysfs = :ysfs, bzfs = :bzfs, yjdhrq = :yjdhrq, dhdd = :dhdd, "_s,
                 {{u"ysfs"_s, delivery.transport},
                  {u"bzfs"_s, delivery.packing},
                  {u"yjdhrq"_s, delivery.expected.toString(u"yyyy-MM-dd"_s)},
                  {u"dhdd"_s, delivery.place}},
                 nullptr);
}

IssueAmounts issueAmountsOf(const vouchers::IssueChoice& choice)
{
    return {.freight = choice.freight, .paidNow = choice.paid, .writeOff = choice.writeOff};
}

void issuePurchaseChoice(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                         const PurchaseIssueChoice& choice, const QTime& time)
{
    if (choice.delivery) issueOrderInquiry(db, context, header, *choice.delivery, choice.mode, time);
    else issuePurchaseVoucher(db, context, header, issueAmountsOf(choice), choice.mode, time, choice.posting);
}

}  // namespace axle::purchasing
