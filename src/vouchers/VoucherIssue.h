#pragma once

// The issue of a voucher of either family, window-free. One transaction:
// the header is claimed first (written only while it is in one of the
// states its move expects, so a second issue or an audit of the same
// voucher finds it moved on) and the kind's tests made, then the kind's
// posting, then the partner's registration, then every line gets the
// voucher's tax rate. A failure
// leaves everything as it was; a header not in an expected state refuses
// with IssueRefused and writes nothing.
//
//     VoucherIssueStep step{.family = VoucherFamily::Sales, .move = kSubmit, ...};
//     issueVoucher(db, context, ywdh, step);

#include "common/Money.h"
#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace axle::vouchers {

// How a voucher is issued.
enum class IssueMode {
    Direct,  // post now: rk_bs "2"
    Submit,  // wait for the finance audit: rk_bs "3"
};

// An issue refused as the voucher stands, shown as information: a voucher
// no longer in a state the issue expects (issued meanwhile, audited or
// voided), or lines that cannot be posted. Nothing is written.
class IssueRefused : public DbError {
public:
    using DbError::DbError;
};

// What an issue dialog says of the amount paid or received now: a partner
// pays the shop on a sale and on a purchase return, the shop pays on a
// purchase and on a sales return.
struct PaidNowTexts {
    QString negative;  // "本次收款不能小于零!"
    QString aboveDue;  // "本次收款不能大于应收金额!"
};
inline const PaidNowTexts kReceivedNowTexts{QStringLiteral("本次收款不能小于零!"),
                                            QStringLiteral("本次收款不能大于应收金额!")};
inline const PaidNowTexts kPaidOutNowTexts{QStringLiteral("本次付款不能小于零!"),
                                           QStringLiteral("本次付款不能大于应付金额!")};

// The refusal of the amount paid or received now, to the cent: negative
// (it would write off more than is due), or above the amount due.
std::optional<QString> paidNowRefusal(Money paid, Money due, const PaidNowTexts& texts);

// A voucher of 17 percent tax is printed on the VAT layout: its issue dialog
// ticks "增值税票", its reprint takes that layout.
inline bool ticksVatPrint(Money taxRate) { return taxRate == 17_money; }

// "业务单号为【n】的单据己开单或己不存在,您不能再开单!"
QString issueRefusedText(const QString& ywdh);

struct VoucherIssueStep {
    VoucherFamily family = VoucherFamily::Purchase;  // its header and line tables
    VoucherMove move = kIssue;  // the states the header may be claimed from, the one it is booked into
    // The header's other assignments ("a = :a, b = :b"), with their binds;
    // :tenant and :ywdh are bound by the core.
    QString assignments;
    Binds binds;
    Money taxRate{};                   // zzsl of every line
    // The kind's tests of what it read with the claim (sent ahead of it): they
    // refuse before the claim does. Empty: none.
    std::function<void()> check;
    std::function<void()> post;         // the kind's posting; empty: none
    std::function<void()> registerPartner;  // empty: none
};

// Runs the issue as above. Throws IssueRefused, or DbError from a step.
void issueVoucher(Database& db, const UserContext& context, const QString& ywdh, const VoucherIssueStep& step);

}  // namespace axle::vouchers
