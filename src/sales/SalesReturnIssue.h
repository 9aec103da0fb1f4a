#pragma once

// The issue of a sales return, window-free, through the issue core: the
// refund checked, then one transaction that claims the header (from
// reserved, parked or awaiting audit: a posted return is never posted
// again), runs SalesReturnPosting on a direct issue, registers the customer
// (PR_KHGL001_XS) and gives every line the return's tax rate. The refund
// dialog returns what the user chose; the return window calls this with it.

#include "sales/SalesVoucherRules.h"

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherIssue.h"

#include <QTime>

#include <optional>

namespace axle::sales {

// What the refund dialog hands over.
struct SalesReturnAmounts {
    Money total;     // zjje: the lines' xsje
    Money freight;   // yfyf
    Money due;       // ysje as shown (it may be typed)
    Money paidOut;   // bcsk: yisje and dsjke
    Money writeOff;  // hxje
    // What makes the stored due (total less discount plus freight) the one
    // shown: a typed due stores its difference as the discount yhje.
    Money discount() const { return total + freight - due; }
};

// The refusal of the amounts: the amount paid out now (vouchers::paidNowRefusal).
std::optional<QString> salesReturnAmountsRefusal(const SalesReturnAmounts& amounts);

// Issues the return (IssueMode::Direct: state "2" with the stock-back
// posting; Submit: "3", no stock moves) with the header as the window holds
// it, the return reason included, and the business time given. Throws IssueRefused (the amounts, a header
// no longer reserved, parked or awaiting audit, ReturnRefused from the
// posting) or DbError, with nothing written.
void issueSalesReturn(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                      const SalesReturnAmounts& amounts, vouchers::IssueMode mode, const QTime& time);

}  // namespace axle::sales
