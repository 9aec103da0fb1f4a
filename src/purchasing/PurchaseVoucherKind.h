#pragma once

// What tells the purchase voucher kinds apart: the receipt, the order inquiry
// and the inbound transfer are one window and one set of rules, filled with
// the kind's number prefix, captions, rights and the codes under which the
// dialogs they open hand results back.

#include <QString>

namespace axle::purchasing {

// The rights of the window's buttons; an empty right leaves its button enabled.
struct PurchaseVoucherRights {
    QString issue;        // Btn_kd
    QString voidVoucher;  // Btn_3
    QString editLine;     // Btn_4
    QString deleteLine;   // Btn_5
    QString takeOver;     // Btn_6
    QString exportGrid;   // Btn_7
    QString supplierList = QStringLiteral("qx270");  // Btn_8
    QString dictionary = QStringLiteral("qx29");     // Btn_9
};

// How a key typed in the stock list takes its current row.
enum class StockListKeys {
    AnyCharacter,       // Enter or any character key; in catalogue mode the store goes back to the default
    EnterWithRowStore,  // Enter only, always copying the row's store
};

struct PurchaseVoucherKind {
    QString prefix;             // of the business number: "RK"
    QString caption;            // of the window: "入库单"
    QString voidLogNoun;        // "作废单号为[n]的" + this: "入库单据"
    PurchaseVoucherRights rights;
    QString dictionaryCaller;   // DictionaryCallerCode: "RKD"
    QString supplierAddTarget;  // SupplierAddTarget: "RK"
    QString lineEditTarget;     // LineEditTarget of the line editor: "rkxg"
    QString lineEditCaption;    // the line editor's caption: "入库配件[修改]"
    QString nameTarget;         // NameTarget of the part-name lookup: "RK_ADD"
    bool commandKeys = true;    // Ctrl+N, Ctrl+S, Shift+Delete, Ctrl+E, Ctrl+D, Ctrl+Z, Ctrl+X, Ctrl+1, Ctrl+2
    bool partHistory = true;    // Btn_10 and Ctrl+R
    StockListKeys stockListKeys = StockListKeys::AnyCharacter;
    // The line entry row with its stock list, save and clear, and the New,
    // Park and Void buttons. A purchase return has none of them: its lines
    // come from its own source list and it is voided by key alone.
    bool lineEntry = true;
    QString noteCaption = QStringLiteral("备注:");
    bool clearEntryOnCancelTakeOver = false;  // cancelling a take-over also empties the line entry
};

// The purchase receipt.
const PurchaseVoucherKind& receiptKind();
// The order inquiry: no stock moves, fewer keys, no part history.
const PurchaseVoucherKind& orderInquiryKind();
// The inbound transfer: the receipt under its own number series, rights and codes.
const PurchaseVoucherKind& inboundTransferKind();

}  // namespace axle::purchasing
