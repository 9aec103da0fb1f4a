#pragma once

// What tells the purchase voucher kinds apart: the receipt, the order inquiry,
// the inbound transfer and the return are one window and one set of rules,
// filled with the kind's row of the table below: number prefix, captions,
// rights, the kind of the line editor they open, the print titles, the issue
// variant, the audit and the take-over radios. What differs between the
// kinds is read from the row; a stored number is matched to its kind by its
// prefix (purchaseKindOf) only where nothing else names the kind, as in a
// reprint.
//
//     const PurchaseVoucherKind& kind = purchaseKindOf(ywdh);
//     print(kind.printTitles.report);

#include "common/VoucherKindParts.h"
#include "stock/LineEditKind.h"

#include <QString>

#include <optional>

#include <span>

namespace axle::purchasing {

// The rights of the window's buttons; an empty right leaves its button enabled.
struct PurchaseVoucherRights {
    QString issue;        // Btn_kd
    QString voidVoucher;  // Btn_3
    QString editLine;     // Btn_4
    QString deleteLine;   // Btn_5
    QString takeOver;     // Btn_6
    QString exportGrid;   // Btn_7
    QString partHistory;  // Btn_10
    QString supplierList = QStringLiteral("qx270");  // Btn_8
    QString dictionary = QStringLiteral("qx29");     // Btn_9
};

// How a key typed in the stock list takes its current row.
enum class StockListKeys {
    AnyCharacter,       // Enter or any character key; in catalogue mode the store goes back to the default
    EnterWithRowStore,  // Enter only, always copying the row's store
};

// What the kind's issue dialog asks for.
enum class IssueVariant {
    Priced,   // freight, write-off, what is paid now: receipt and inbound transfer
    Unpriced, // no amounts, no stock moved: the order inquiry
    Refund,   // what is refunded now: the return
};

struct PurchaseVoucherKind {
    QString prefix;             // of the business number: "RK"; the lists take the numbers holding it
    QString caption;            // of the window: "入库单"
    KindRole role;              // its place in the family: a return takes its lines from earlier purchase lines
    QString voidLogNoun;        // "作废单号为[n]的" + this: "入库单据"
    PurchaseVoucherRights rights;
    // What the line editor edits; none: the kind edits its lines in a dialog of its own.
    std::optional<stock::LineEditKind> lineEdit;
    QString lineEditCaption;    // the line editor's caption: "入库配件[修改]"
    bool commandKeys = true;    // Ctrl+N, Ctrl+S, Shift+Delete, Ctrl+E, Ctrl+D, Ctrl+Z, Ctrl+X, Ctrl+1, Ctrl+2
    bool partHistory = true;    // Btn_10 and Ctrl+R
    StockListKeys stockListKeys = StockListKeys::AnyCharacter;
    // The line entry row with its stock list, save and clear, and the New,
    // Park and Void buttons. A purchase return has none of them: its lines
    // come from its own source list and it is voided by key alone.
    bool lineEntry = true;
    QString noteCaption = QStringLiteral("备注:");
    bool clearEntryOnCancelTakeOver = false;  // cancelling a take-over also empties the line entry
    PrintTitles printTitles;
    IssueVariant issue = IssueVariant::Priced;
    KindAudit audit;
    std::vector<TakeOverChoice> takeOverChoices;  // the radios of the take-over dialog's parked list
};

// The purchase kinds: receipt, order inquiry, inbound transfer, return. The
// receipt, first, is the kind of a number that holds no other kind's prefix.
std::span<const PurchaseVoucherKind> purchaseKinds();
// The kind whose prefix the number holds, else the receipt.
const PurchaseVoucherKind& purchaseKindOf(const QString& ywdh);
// The kind whose prefix the number begins with, or null.
const PurchaseVoucherKind* purchaseKindStarting(const QString& ywdh);

// The purchase receipt.
const PurchaseVoucherKind& receiptKind();
// The order inquiry: no stock moves, fewer keys, no part history.
const PurchaseVoucherKind& orderInquiryKind();
// The inbound transfer: the receipt under its own number series, rights and codes.
const PurchaseVoucherKind& inboundTransferKind();
// The return: no line entry row, its lines from its own source list.
const PurchaseVoucherKind& returnKind();

}  // namespace axle::purchasing
