#pragma once

// What tells the sales voucher kinds apart: the sale, the quotation, the
// outbound transfer and the return are one window and one set of rules,
// filled with the kind's row of the table below: number prefix, caption,
// rights, a few switches, the print titles, the audit and the take-over
// radios. What differs between the kinds is read from the row; a stored
// number is matched to its kind by its prefix (salesKindOf) only where
// nothing else names the kind.

#include "common/VoucherKindParts.h"

#include <QString>

#include <span>

namespace axle::sales {

// The rights of the window's buttons and keys; an empty right (the default)
// leaves its control enabled.
struct SalesVoucherRights {
    QString issue{};       // Btn_kd
    QString urgent{};      // Btn_3
    QString takeOver{};    // Btn_2
    QString editLine{};    // Btn_4
    QString deleteLine{};  // Btn_5
    QString exportGrid{};  // Btn_7
    QString borrowIn{};    // CtrlR1
    QString lendOut{};     // CtrlC1
    QString shopPrices{};  // CtrlK1
    QString print{};       // Btn_11, on the kinds that show it
    QString customerList = QStringLiteral("qx264");  // Btn_8
    QString dictionary = QStringLiteral("qx29");     // Btn_9
};

// What the window does with the promised repayment date.
enum class RepaymentDate {
    Promised,  // picker with tick box; park, close and issue write hkrq and hkbs
    Disabled,  // picker disabled and never ticked; park leaves the columns out
    Absent,    // no picker; the columns are never written
};

struct SalesVoucherKind {
    QString prefix;      // of the business number: "XS"; the lists take the numbers holding it
    QString caption;     // of the window: "销售单"
    KindRole role;       // its place in the family: a return takes its lines from sold lines
    QString voidLogNoun;  // "作废单号为[n]的" + this: "销售单据"
    SalesVoucherRights rights;
    // The stop and credit-limit tests at the customer pick, with the arrears
    // label L_qkze.
    bool customerChecks = true;
    // Void gives posted quantities back to their stock rows and closes the
    // stock grid.
    bool voidTouchesStock = true;
    bool parkKey = true;         // Ctrl+N
    bool shopKeys = true;        // Ctrl+R, Ctrl+C, Ctrl+K and the stock refresh Ctrl+F
    bool quickSearchKey = true;  // Ctrl+Enter (the button 速查 stays)
    RepaymentDate repaymentDate = RepaymentDate::Promised;
    // The take-over loads the voucher's stored repayment date into the picker.
    bool repaymentOnTakeOver = true;
    // The issue takes the lines out of stock; without it the issue only marks
    // them posted and a deleted line gives nothing back.
    bool movesStock = true;
    // The issue takes money (received now, write-off, repayment date) and
    // books the cost total; without it those columns are left alone.
    bool takesMoney = true;
    // The amount due of the issue dialog can be typed; a typed due becomes
    // the discount, so that the stored due is the one checked.
    bool dueEditable = false;
    // The line checks: the stock and cost tests of a sale, or the zero test only.
    bool quantityOnlyCheck = false;
    QString zeroQuantityText = QStringLiteral("出库数量不能为零!");
    // The stock row's price a new line is offered at when there is no last
    // price of the kind to the customer, and the hint of that label.
    QString offeredPrice = QStringLiteral("xsdj");
    QString lastPriceHint = QStringLiteral("上次销售单价");
    PrintTitles printTitles;
    // The print shows the billed values of virtual-billing lines (ck_dd "1");
    // on a return ck_dd is the store kind and every line prints as stored.
    bool billedPrint = true;
    bool clerkOnPrint = true;  // the report gets the clerk zdy
    // The finance audit of the kind; its posting comes with the kind's issue.
    KindAudit audit;
    std::vector<TakeOverChoice> takeOverChoices;  // the radios of the take-over dialog's list
};

// The sales kinds: sale, quotation, outbound transfer, sales return.
std::span<const SalesVoucherKind> salesKinds();
// The kind whose prefix the number holds, or null.
const SalesVoucherKind* salesKindOf(const QString& ywdh);

// The sales voucher.
const SalesVoucherKind& salesKind();
// The quotation: it moves no stock, and its vouchers are not owed.
const SalesVoucherKind& quotationKind();
// The outbound transfer to a receiving party kept as a customer.
const SalesVoucherKind& outboundTransferKind();
// The sales return.
const SalesVoucherKind& salesReturnKind();

}  // namespace axle::sales
