#pragma once

// The issue of a sales-family voucher, window-free, through the issue core:
// the amounts checked, the customer's stop and credit limit checked again,
// then one transaction that claims the header, runs the stock deduction on
// a direct issue, registers the customer (PR_KHGL001_XS) and gives every
// line the voucher's tax rate. The issue dialog returns what the user chose;
// the window calls this with it; the tests call it directly.

#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherIssue.h"

#include <QTime>

#include <optional>

namespace axle {
class LaterWubiInitials;
}

namespace axle::sales {

using vouchers::IssueMode;
using vouchers::IssueRefused;

// What the issue dialog hands over, to the cent.
struct SalesIssueAmounts {
    Money total;     // zjje: the lines' xsje
    Money discount;  // yhje
    Money freight;   // yfyf
    Money received;  // bcsk: yisje moves by it, dsjke is it
    Money writeOff;  // hxje
    Money due() const { return total - discount + freight; }
};

inline const QString kDiscountAboveTotalText = QStringLiteral("优惠金额不能大于总金额!");

// The first rule the amounts break, to the cent: discount above the total,
// then the amount received now (vouchers::paidNowRefusal).
std::optional<QString> salesIssueAmountsRefusal(const SalesIssueAmounts& amounts);

// The total of the voucher's lines (their xsje), what the issue dialog opens with.
Money salesLinesTotal(Database& db, const UserContext& context, const QString& ywdh);

// PR_KHGL001_XS for the customer with its initials computed afresh; nothing
// for an empty name.
// wubi: the name's initials looked up already (LaterWubiInitials), else now.
void registerSalesCustomer(Database& db, const UserContext& context, const QString& khmc,
                           const LaterWubiInitials* wubi = nullptr);

// Issues the voucher (IssueMode::Direct: state "2" with the stock deduction;
// Submit: "3", no stock moves). The header is claimed from any state a
// window can hold it in ("0" reserved, "1" parked, "2"/"4" booked and
// reopened, "3" awaiting audit); a voucher gone meanwhile refuses. A reopened booked
// voucher keeps what settlements booked: yisje moves by the difference of the
// new amount received and the one of its last issue (dsjke); the business
// time ywsj is the time given. Throws
// IssueRefused (amounts, customer checks, DeductionRefused) with nothing
// written, DbError on a failed statement with nothing written.
void issueSalesVoucher(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                       const vouchers::VoucherHeader& header, const SalesIssueAmounts& amounts, IssueMode mode,
                       const QTime& time);

}  // namespace axle::sales
