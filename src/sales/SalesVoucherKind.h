#pragma once

// What tells the sales voucher kinds apart: the sale, the quotation, the
// outbound transfer and the return are one window and one set of rules,
// filled with the kind's number prefix, caption, rights, the codes under
// which the dialogs they open hand results back, and a few switches.

#include <QString>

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
    QString prefix;      // of the business number: "XS"
    QString caption;     // of the window: "销售单"
    QString voidLogNoun = QStringLiteral("入库单据");  // "作废单号为[n]的" + this
    SalesVoucherRights rights;
    QString dictionaryCaller;   // DictionaryCallerCode: "XSD"
    QString customerAddTarget;  // CustomerAddTarget: "1"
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
};

// The sales voucher.
const SalesVoucherKind& salesKind();

}  // namespace axle::sales
