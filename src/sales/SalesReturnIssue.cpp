#include "sales/SalesReturnIssue.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "sales/SalesIssue.h"
#include "sales/SalesReturnPosting.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

std::optional<QString> salesReturnAmountsRefusal(const SalesReturnAmounts& amounts)
{
    return vouchers::paidNowRefusal(amounts.paidOut, amounts.due, vouchers::kPaidOutNowTexts);
}

void issueSalesReturn(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                      const SalesReturnAmounts& amounts, vouchers::IssueMode mode, const QTime& time)
{
    if (const auto refusal = salesReturnAmountsRefusal(amounts)) throw vouchers::IssueRefused(*refusal);

    vouchers::VoucherHeader h = header;
    h.repayment.reset();  // a return has no repayment date
    SalesHeaderAssignments assigned = salesHeaderAssignments(context, h);
    Binds& binds = assigned.binds;
    const auto text = [](const QString& value) { return value.isNull() ? u""_s : value; };
    binds.insert(u"ywsj"_s, time.toString(u"hh:mm:ss"_s));
    binds.insert(u"khdm"_s, text(h.partnerCode));
    binds.insert(u"lxr"_s, text(h.contact));
    binds.insert(u"lxdh"_s, text(h.phone));
    binds.insert(u"yfyf"_s, amounts.freight.bound());
    binds.insert(u"yhje"_s, amounts.discount().bound());
    binds.insert(u"paid"_s, amounts.paidOut.bound());
    binds.insert(u"hxje"_s, amounts.writeOff.bound());
    binds.insert(u"user_code"_s, context.CurrentUserCode);
    binds.insert(u"user_name"_s, context.CurrentUserName);
    const QString lines = u"FROM XSGL002 l WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh"_s;

    vouchers::VoucherIssueStep step;
    step.family = VoucherFamily::Sales;
    step.move = mode == vouchers::IssueMode::Direct ? kReturnIssue : kReturnSubmit;
    step.assignments = assigned.sql
                       + u", ywsj = :ywsj, khdm = :khdm, lxr = :lxr, lxdh = :lxdh, yfyf = :yfyf, yhje = :yhje, "
                         "yisje = :paid, dsjke = :paid, hxje = :hxje, jhje = (SELECT COALESCE(SUM(l.jhje), 0) "_s
                       + lines + u"), zjje_dd = (SELECT COALESCE(SUM(l.xsje), 0) "_s + lines
                       + u"), sys_Code = :user_code, sys_Name = :user_name"_s;
    step.binds = binds;
    step.taxRate = h.taxRate;
    if (mode == vouchers::IssueMode::Direct) step.post = [&] { SalesReturnPosting(db, context, h.ywdh, h.taxRate); };
    // The customer's initials go out with the claim: nothing before the
    // registration needs them.
    const LaterWubiInitials wubi(db, h.partner.trimmed());
    step.registerPartner = [&] { registerSalesCustomer(db, context, h.partner, &wubi); };
    vouchers::issueVoucher(db, context, h.ywdh, step);
}

}  // namespace axle::sales
