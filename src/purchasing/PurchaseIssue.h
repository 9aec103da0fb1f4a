#pragma once

// Issue of a purchase voucher, window-free: the direct issue posts the lines
// into stock and books the header ("2"); the submit books the header for the
// finance audit ("3") and registers the supplier. Either way the lines get the
// voucher's tax rate. The issue dialogs and the tests call this.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"
#include "purchasing/ReceiptPosting.h"
#include "vouchers/VoucherIssue.h"

#include <QTime>

#include <optional>

namespace axle::purchasing {

using vouchers::IssueMode;

// The amounts the issue dialog adds to the header.
struct IssueAmounts {
    Money freight;   // yfyf
    Money paidNow;   // sfje and dsfke
    Money writeOff;  // hxje
};

// The stock posting of a purchase kind: rk_stock_js for receipts and inbound
// transfers, th_stock_js for returns.
using StockPosting = void (*)(Database& db, const UserContext& context, const QString& ywdh, Money taxRate,
                              const QString& supplierName);

// The freight, paid-now and write-off amounts of an issue choice.
IssueAmounts issueAmountsOf(const vouchers::IssueChoice& choice);

// What the issue dialog hands over: the document's choice (the button, the
// amounts, the print ticks; an order inquiry's delivery instead of money)
// with what the window-free issue and the print take from the dialog's kind.
struct PurchaseIssueChoice : vouchers::IssueChoice {
    bool carriesMoney = true;             // false: printed without freight
    StockPosting posting = rk_stock_js;   // what the direct issue posts with
};

// Issues the voucher of the header in one transaction: the header moves only
// from "1" or "3" (else IssueRefused), the direct issue posts the unposted
// lines with the kind's posting and registers the supplier, the submit
// registers the supplier through PR_KHGL002_RK; every line gets zzsl = the
// tax rate; the header is written with the time given as ywsj, the issuing user as sys_Code and
// sys_Name, and with a return's own columns when it carries them. A failure
// leaves everything as it was (DbError reaches the caller).
void issuePurchaseVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                          const IssueAmounts& amounts, IssueMode mode, const QTime& time,
                          StockPosting posting = rk_stock_js);

// Issues an order inquiry as issuePurchaseVoucher does, with its delivery
// fields in place of the money columns (never written) and without posting:
// the direct ordering ("2") moves no stock and registers no supplier, the
// submit ("3") registers the supplier through PR_KHGL002_RK.
void issueOrderInquiry(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       const vouchers::Delivery& delivery, IssueMode mode, const QTime& time);

// The issue of what the dialog chose: issueOrderInquiry with its delivery,
// else issuePurchaseVoucher with its amounts and posting.
void issuePurchaseChoice(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                         const PurchaseIssueChoice& choice, const QTime& time);

}  // namespace axle::purchasing
