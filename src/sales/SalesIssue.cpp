#include "sales/SalesIssue.h"

#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "vouchers/VoucherIssue.h"
#include "sales/SalesStockDeduction.h"
#include "schema/Procedures.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The stop and credit-limit tests of the pick, run again on the customer as
// stored now; a name that is no stored customer has nothing to test. Its
// rows and arrears are read with the next statement (the issue's claim).
class CustomerAgain {
public:
    CustomerAgain(Database& db, const UserContext& context, const QString& khmc)
        : customers_(db.rowsWithNext(u"SELECT bm, mc, mc_jm, mc_wbjm, xm, dh, tzwl_bs, xyed_bs, xyed FROM KHGL001 "
                                     "WHERE SOFT_ZFDMC = :tenant AND mc = :mc ORDER BY id"_s,
                                     {{u"tenant"_s, context.TenantCode}, {u"mc"_s, khmc}})),
          arrears_(arrearsWithNext(db, context, khmc))
    {
    }

    void check() const
    {
        for (const Row& row : customers_.rows()) {
            const CustomerChoice customer = customerChoiceFromRow(row);
            const CustomerCheck check = checkCustomer(customer, arrears());
            if (!check.refusal.isEmpty()) throw vouchers::IssueRefused(check.refusal);
        }
    }

private:
    static LaterRows arrearsWithNext(Database& db, const UserContext& context, const QString& khmc)
    {
        const auto [sql, binds] = customerArrearsStatement(context, khmc);
        return db.rowsWithNext(sql, binds);
    }
    Money arrears() const { return Money::fromVariant(arrears_.rows().front().value(u"arrears"_s)); }

    LaterRows customers_, arrears_;
};

// The posting of a kind that moves no stock: every line is marked posted.
void markAllLinesPosted(Database& db, const UserContext& context, const QString& ywdh)
{
    db.execWithNext(u"UPDATE XSGL002 SET rk_bs = "_s + sqlLiteral(LineState::Posted)
                        + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                    {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
}

}  // namespace

std::optional<QString> salesIssueAmountsRefusal(const SalesIssueAmounts& amounts)
{
    if (amounts.discount.cents() > amounts.total.cents()) return kDiscountAboveTotalText;
    return vouchers::paidNowRefusal(amounts.received, amounts.due(), vouchers::kReceivedNowTexts);
}

Money salesLinesTotal(Database& db, const UserContext& context, const QString& ywdh)
{
    return Money::fromVariant(
        db.scalar(u"SELECT COALESCE(SUM(xsje), 0) FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                  {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}}));
}

void registerSalesCustomer(Database& db, const UserContext& context, const QString& khmc, const LaterWubiInitials* wubi)
{
    const QString customer = khmc.trimmed();
    if (customer.isEmpty()) return;
    schema::PR_KHGL001_XS(db, customer, PinyinInitials(customer), wubi ? wubi->text() : WubiInitials(db, customer),
                          context.TenantCode, context.CurrentUserCode, context.CurrentUserName);
}

void issueSalesVoucher(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                       const vouchers::VoucherHeader& header, const SalesIssueAmounts& amounts, IssueMode mode,
                       const QTime& time)
{
    if (const auto refusal = salesIssueAmountsRefusal(amounts)) throw vouchers::IssueRefused(*refusal);
    std::optional<CustomerAgain> customer;
    if (kind.customerChecks) customer.emplace(db, context, header.partner);

    SalesHeaderAssignments assigned = salesHeaderAssignments(context, header);
    Binds& binds = assigned.binds;
    const auto text = [](const QString& value) { return value.isNull() ? u""_s : value; };
    binds.insert(u"ywsj"_s, time.toString(u"hh:mm:ss"_s));
    binds.insert(u"khdm"_s, text(header.partnerCode));
    binds.insert(u"lxr"_s, text(header.contact));
    binds.insert(u"lxdh"_s, text(header.phone));
    binds.insert(u"yfyf"_s, amounts.freight.bound());
    binds.insert(u"yhje"_s, amounts.discount.bound());
    binds.insert(u"user_code"_s, context.CurrentUserCode);
    binds.insert(u"user_name"_s, context.CurrentUserName);
    QString sql = assigned.sql
                  + u", ywsj = :ywsj, khdm = :khdm, lxr = :lxr, lxdh = :lxdh, yfyf = :yfyf, yhje = :yhje, "
                    "zjje_dd = (SELECT COALESCE(SUM(CASE WHEN l.ck_dd = '1' THEN l.xsje_dd ELSE l.xsje END), 0) "
                    "FROM XSGL002 l WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh), "
                    "sys_Code = :user_code, sys_Name = :user_name"_s;
    // A kind that takes no money (the quotation) leaves what was received,
    // written off and promised, and the cost total, as they are.
    if (kind.takesMoney) {
        binds.insert(u"received"_s, amounts.received.bound());
        binds.insert(u"hxje"_s, amounts.writeOff.bound());
        sql += u", yisje = COALESCE(yisje, 0) - COALESCE(dsjke, 0) + :received, dsjke = :received, hxje = :hxje, "
               "jhje = (SELECT COALESCE(SUM(l.jhje), 0) FROM XSGL002 l WHERE l.SOFT_ZFDMC = :tenant AND l.ywdh = :ywdh)"_s;
    }
    if (header.repayment && kind.takesMoney) {
        sql += u", hkrq = :hkrq, hkbs = :hkbs"_s;
        binds.insert(u"hkrq"_s, header.repayment->ticked ? QVariant(header.repayment->date.toString(u"yyyy-MM-dd"_s))
                                                         : QVariant(QMetaType::fromType<QString>()));
        binds.insert(u"hkbs"_s, header.repayment->ticked ? u"1"_s : u"0"_s);
    }

    vouchers::VoucherIssueStep step;
    step.family = VoucherFamily::Sales;
    step.move = mode == IssueMode::Direct ? kSaleIssue : kSaleSubmit;
    step.assignments = sql;
    step.binds = binds;
    step.taxRate = header.taxRate;
    if (customer) step.check = [&] { customer->check(); };
    if (mode == IssueMode::Direct && kind.movesStock)
        step.post = [&] { SalesStockDeduction(db, context, header.ywdh, header.taxRate); };
    else if (mode == IssueMode::Direct)
        step.post = [&] { markAllLinesPosted(db, context, header.ywdh); };
    // The customer's initials go out with the next statement: nothing before
    // the registration needs them.
    const LaterWubiInitials wubi(db, header.partner.trimmed());
    step.registerPartner = [&] { registerSalesCustomer(db, context, header.partner, &wubi); };
    vouchers::issueVoucher(db, context, header.ywdh, step);
}

}  // namespace axle::sales
